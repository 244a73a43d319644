#pragma once
// What a later start of the program asks of the one already running: open
// files (or show the library), present or rehearse a file, read or set its
// selected slide, select the slide holding a character position, read or
// set the floating-window switch. It travels over the program's local
// socket as one line of JSON: {"verb", "directory", "arguments"}.
//
// The running program trusts nothing in a request: parse() accepts at most
// MaximumSize bytes, a known verb, exactly the arguments that verb takes,
// and file paths that, made absolute against the sender's working folder,
// name existing files. Anything else is refused with a reason, and nothing
// of it is ever handed to a shell.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace sm {

struct InstanceRequest {
    static constexpr qsizetype MaximumSize = 64 * 1024;

    enum class Verb {
        Open,
        Present,
        Rehearse,
        Slide,
        Position,
        FloatingWindow,
    };

    Verb verb = Verb::Open;
    // Absolute paths of existing files.
    QStringList files;
    // The slide index to select (Slide) or the character offset (Position).
    std::optional<quint64> number;
    // The switch to set (FloatingWindow); nothing reads it.
    std::optional<bool> enabled;

    bool operator==(const InstanceRequest&) const = default;

    // The command-line name of a verb ("floating-window"), and back.
    static QString verbName(Verb verb);
    static std::optional<Verb> verbNamed(const QString& name);

    // The line a sender writes (with its final newline).
    static QByteArray encode(const QString& verb, const QString& workingDirectory, const QStringList& arguments);
    // The request in the line (without its newline); nothing, with the
    // reason in *error, when anything about it is wrong.
    static std::optional<InstanceRequest> parse(const QByteArray& line, QString* error = nullptr);
};

// The running program's answer: an exit status for the sender and what it
// should print (a slide index, the switch).
struct InstanceReply {
    int status = 0;
    QString output;

    bool operator==(const InstanceReply&) const = default;

    QByteArray encode() const;
    static std::optional<InstanceReply> parse(const QByteArray& line);
};

} // namespace sm
