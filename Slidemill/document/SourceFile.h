#pragma once
// Reading the presentation's Markdown file. The file belongs to the person's
// editor: it is opened read-only, and only when it is a regular file of
// UTF-8 text of a sensible size. Anything else is refused with a message
// that says what is wrong with it, so the window can show it and keep the
// last good version on screen.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace sm {

// Beyond this the Markdown engine would drop the rest without a word.
inline constexpr qint64 kMaximumSourceFileSize = 16 * 1024 * 1024;

// What tells one version of a file from another: a save that replaces the
// file (a rename over it) changes the inode, one that writes in place the
// size or the modification time.
struct SourceFileSignature {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modificationTimeNs = 0;

    friend bool operator==(const SourceFileSignature&, const SourceFileSignature&) = default;
};

// The signature of what is at the path now (following links), or nothing
// when nothing is there.
std::optional<SourceFileSignature> sourceFileSignature(const QString& path);

struct SourceFileRead {
    enum class Outcome { Read,
                         Missing,
                         NotRegularFile,
                         TooLarge,
                         NotUtf8,
                         Unreadable };

    Outcome outcome = Outcome::Missing;
    QByteArray bytes;              // what was read; Read only
    QString text;                  // the bytes decoded, without a leading byte-order mark; Read only
    SourceFileSignature signature; // of the file that was opened; Read only
    QString problem;               // the message for the person; empty when Read

    bool isRead() const { return outcome == Outcome::Read; }
};

// Never blocks on a FIFO or device and never writes to the file.
SourceFileRead readSourceFile(const QString& path);

// "“talk.md” was deleted or moved; showing the last version read"
QString sourceFileMissingMessage(const QString& path);

// Where the first byte that is not UTF-8 lies: 1-based line, and column in
// characters. Nothing when all of it is UTF-8.
struct TextPosition {
    int line = 1;
    int column = 1;

    friend bool operator==(const TextPosition&, const TextPosition&) = default;
};
std::optional<TextPosition> firstInvalidUtf8Position(const QByteArray& bytes);

} // namespace sm
