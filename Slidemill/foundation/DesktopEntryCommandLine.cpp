/*
 * Turns a desktop entry and a file into a program with arguments and starts it detached.
 * commandLineForExec splits the command and fills in the path in a single pass,
 * launchCommandForEntry adds the working folder and, if wanted, the terminal, and
 * launchDesktopEntry runs the result. A failure travels up as nothing or false, with its reason in
 * error when the caller passed one.
 */
#include "foundation/DesktopEntryCommandLine.h"

#include <QProcess>
#include <QStandardPaths>

namespace sm {

std::optional<QStringList> commandLineForExec(const QString& exec, const QString& filePath)
{
    QStringList arguments;
    QString current;
    // Whether the argument being read exists: quotes alone make an empty
    // one, a dropped code alone makes none.
    bool hasArgument = false;
    bool inQuotes = false;
    bool usedFile = false;
    bool programUsesFile = false;
    const auto finishArgument = [&] {
        // While the list is empty this is the program, so usedFile can only have been set by a
        // code within it.
        if (hasArgument && arguments.isEmpty())
            programUsesFile = usedFile;
        if (hasArgument)
            arguments << current;
        current.clear();
        hasArgument = false;
    };
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        // The next character is taken literally, inside quotes or out: \" does not toggle quoting,
        // and \%f stays the text "%f".
        if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
            current += exec[++i];
            hasArgument = true;
        } else if (c == QLatin1Char('"')) {
            // Quotes do not end an argument: a"b c"d gives the single argument "ab cd".
            inQuotes = !inQuotes;
            hasArgument = true;
        } else if (!inQuotes && (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))) {
            finishArgument();
        } else if (c == QLatin1Char('%') && i + 1 < exec.size()) {
            const QChar code = exec[++i];
            switch (code.unicode()) {
            case '%':
                current += QLatin1Char('%');
                hasArgument = true;
                break;
            case 'f':
            case 'F':
            case 'u':
            case 'U':
                // The path is added as text and not scanned again, so its blanks, quotes and
                // percent signs split nothing: --open=%f with "/tmp/a b" gives "--open=/tmp/a b".
                current += filePath;
                hasArgument = true;
                usedFile = true;
                break;
            // hasArgument is left alone, so in "app %i %f" the %i leaves no empty argument behind.
            default:
                // %i, %c, %k and the deprecated codes give nothing here.
                break;
            }
        } else {
            current += c;
            hasArgument = true;
        }
    }
    if (inQuotes)
        return std::nullopt;
    // The last argument has no blank after it to finish it.
    finishArgument();
    // The file is never the program that runs.
    if (arguments.isEmpty() || arguments.front().isEmpty() || programUsesFile)
        return std::nullopt;
    // "app -n" becomes "app", "-n" and the path.
    if (!usedFile)
        arguments << filePath;
    return arguments;
}

std::optional<LaunchCommand> launchCommandForEntry(const DesktopEntry& entry, const QString& filePath, QString* error)
{
    std::optional<QStringList> commandLine = commandLineForExec(entry.exec, filePath);
    if (!commandLine) {
        if (error)
            *error = QStringLiteral("the command of %1 cannot be read: \"%2\"").arg(entry.id, entry.exec);
        return std::nullopt;
    }
    LaunchCommand command;
    command.workingFolder = entry.path;
    if (entry.terminal) {
        // Looked up before anything starts, so a missing terminal gets a reason of its own.
        const QString terminal = QStandardPaths::findExecutable(QString::fromLatin1(TerminalEmulatorProgram));
        if (terminal.isEmpty()) {
            if (error)
                *error = QStringLiteral("%1 runs in a terminal, and %2 is not installed").arg(entry.id, QString::fromLatin1(TerminalEmulatorProgram));
            return std::nullopt;
        }
        command.program = terminal;
        // The whole command line follows "-e", its program included.
        command.arguments = QStringList{QStringLiteral("-e")} + *commandLine;
        return command;
    }
    // takeFirst also removes the program from the list, so that the next line copies only the
    // arguments.
    command.program = commandLine->takeFirst();
    command.arguments = *commandLine;
    return command;
}

bool launchDesktopEntry(const DesktopEntry& entry, const QString& filePath, QString* error)
{
    const std::optional<LaunchCommand> command = launchCommandForEntry(entry, filePath, error);
    if (!command)
        return false;
    // Success means that the process was started; how it ends is not seen here.
    if (!QProcess::startDetached(command->program, command->arguments, command->workingFolder)) {
        if (error)
            *error = QStringLiteral("%1 could not be started").arg(command->program);
        return false;
    }
    return true;
}

} // namespace sm
