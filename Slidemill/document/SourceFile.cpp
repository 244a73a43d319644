/*
 * Reads a file into checked text and tells its versions apart by what stat reports. readSourceFile
 * opens the path once and makes its later checks on that descriptor, so type, size, bytes and
 * signature belong to the same file even if another is renamed over it meanwhile. Failures leave
 * through refusal with an outcome and a message; bytes and text are filled in only after the UTF-8
 * check. Comparing the result's signature with a later sourceFileSignature of the path shows
 * whether to read again.
 */
#include "document/SourceFile.h"

#include "markdown/engine/Buffer.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sm {

namespace {

// Only the last part of the path appears in messages.
QString quotedName(const QString& path)
{
    return QStringLiteral("\u201C%1\u201D").arg(QFileInfo(path).fileName());
}

SourceFileSignature signatureOf(const struct stat& status)
{
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005. Two saves within
    // the same second can thus still differ.
    return SourceFileSignature{
        static_cast<quint64>(status.st_dev),
        static_cast<quint64>(status.st_ino),
        static_cast<qint64>(status.st_size),
        static_cast<qint64>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
    };
}

SourceFileRead refusal(SourceFileRead::Outcome outcome, QString problem)
{
    // Bytes, text and signature keep their empty defaults.
    SourceFileRead read;
    read.outcome = outcome;
    read.problem = std::move(problem);
    return read;
}

// Reads run on worker threads: strerror() is not safe there.
QString errorText(int error)
{
    char buffer[256];
    // This form of strerror_r returns the text, which need not lie in the buffer, so the returned
    // pointer is used.
    return QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer));
}

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    // Also takes the -1 of a failed open, which the destructor leaves alone.
    explicit FileDescriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    ~FileDescriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    // A copy would close the same descriptor twice.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

} // namespace

std::optional<TextPosition> firstInvalidUtf8Position(const QByteArray& bytes)
{
    const auto* at = reinterpret_cast<const uint8_t*>(bytes.constData());
    const auto* end = at + bytes.size();
    // For "a", a line feed, "b" and then a bad byte, the position goes from 1:1 to 1:2, 2:1 and
    // 2:2, and 2:2 is returned.
    TextPosition position;
    while (at < end) {
        const size_t length = utf8_sequence_length(at, static_cast<size_t>(end - at));
        if (length == 0)
            return position;
        if (*at == '\n') {
            ++position.line;
            position.column = 1;
        } else {
            ++position.column;
        }
        // Steps over whole sequences, so a two-byte letter moves the column by one.
        at += length;
    }
    return std::nullopt;
}

std::optional<SourceFileSignature> sourceFileSignature(const QString& path)
{
    struct stat status { };
    // Any failure of stat gives nothing, not only a missing file.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return signatureOf(status);
}

QString sourceFileMissingMessage(const QString& path)
{
    return QStringLiteral("%1 was deleted or moved; showing the last version read").arg(quotedName(path));
}

SourceFileRead readSourceFile(const QString& path)
{
    using Outcome = SourceFileRead::Outcome;
    if (path.isEmpty())
        return refusal(Outcome::Missing, sourceFileMissingMessage(path));

    // Non-blocking, so that a FIFO put where the file was cannot hang us.
    const FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        // Saved at once, since later calls may change errno.
        const int error = errno;
        // ENOTDIR means that a folder in the path is now something else, so the file is gone as
        // well.
        if (error == ENOENT || error == ENOTDIR)
            return refusal(Outcome::Missing, sourceFileMissingMessage(path));
        return refusal(Outcome::Unreadable, QStringLiteral("%1 cannot be read: %2").arg(quotedName(path), errorText(error)));
    }

    struct stat status { };
    if (::fstat(file.get(), &status) != 0) {
        return refusal(Outcome::Unreadable,
                       QStringLiteral("%1 cannot be read: %2").arg(quotedName(path), errorText(errno)));
    }
    // Checked before the first read, so nothing is taken from a FIFO, device or folder.
    if (!S_ISREG(status.st_mode))
        return refusal(Outcome::NotRegularFile, QStringLiteral("%1 is not a regular file").arg(quotedName(path)));
    const QString tooLarge = QStringLiteral("%1 is larger than 16 MiB").arg(quotedName(path));
    if (status.st_size > kMaximumSourceFileSize)
        return refusal(Outcome::TooLarge, tooLarge);

    // The file may grow while we read: read at most one byte beyond the limit.
    QByteArray bytes;
    // The spare byte lets an unchanged file finish without growing the buffer: 100 bytes get 101,
    // and the read that reports the end still has room.
    bytes.resize(static_cast<qsizetype>(status.st_size) + 1);
    qsizetype filled = 0;
    while (true) {
        // A full buffer means the file grew. It doubles, 101 to 202, up to one byte past the
        // limit; filling that byte proves the file too large.
        if (filled == bytes.size()) {
            if (bytes.size() > kMaximumSourceFileSize)
                return refusal(Outcome::TooLarge, tooLarge);
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, kMaximumSourceFileSize + 1));
        }
        const ssize_t count = ::read(file.get(), bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (count == 0)
            break;
        if (count < 0) {
            // A signal interrupted the call before anything was read; try again.
            if (errno == EINTR)
                continue;
            return refusal(Outcome::Unreadable,
                           QStringLiteral("%1 cannot be read: %2").arg(quotedName(path), errorText(errno)));
        }
        filled += count;
    }
    bytes.truncate(filled);
    if (bytes.size() > kMaximumSourceFileSize)
        return refusal(Outcome::TooLarge, tooLarge);

    // Checked before decoding, because fromUtf8 would silently put replacement characters in place
    // of bad bytes.
    if (const auto bad = firstInvalidUtf8Position(bytes)) {
        return refusal(Outcome::NotUtf8,
                       QStringLiteral("%1 is not UTF-8 text (first bad byte at line %2, column %3); save it as UTF-8.")
                           .arg(quotedName(path))
                           .arg(bad->line)
                           .arg(bad->column));
    }

    SourceFileRead read;
    read.outcome = Outcome::Read;
    read.text = QString::fromUtf8(bytes);
    // Only the text loses the mark; read.bytes keeps what was in the file.
    if (read.text.startsWith(QChar(0xFEFF)))
        read.text.remove(0, 1);
    read.bytes = std::move(bytes);
    // The signature of what was opened, taken before reading: a save that
    // lands during the read changes what stat() says, and the next check
    // reads again.
    read.signature = signatureOf(status);
    return read;
}

} // namespace sm
