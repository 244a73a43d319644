#pragma once
// What starting a desktop entry on one file runs: its "Exec" value split
// into a program and its arguments by the desktop entry format's quoting
// rules, with the file codes (%f %F %u %U) replaced by the file's path and
// "%%" by "%"; the other codes are dropped. The file always stays one
// argument, whatever its name holds, and nothing goes through a shell.

#include "foundation/DesktopEntry.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sm {

// The program first, then its arguments. Nothing for an empty command, an
// unclosed quote or a program named by the file. A command without a file code gets the file as its
// last argument, so that the program always opens it.
std::optional<QStringList> commandLineForExec(const QString& exec, const QString& filePath);

struct LaunchCommand {
    QString program;
    QStringList arguments;
    // Empty: the caller's.
    QString workingFolder;

    friend bool operator==(const LaunchCommand&, const LaunchCommand&) = default;
};

// The terminal that runs the entries that want one.
inline constexpr char TerminalEmulatorProgram[] = "x-terminal-emulator";

// The command for the entry and the file: a terminal program runs inside
// "x-terminal-emulator -e". Nothing, with the reason, when the command is
// malformed or a wanted terminal is not installed.
std::optional<LaunchCommand> launchCommandForEntry(const DesktopEntry& entry, const QString& filePath, QString* error = nullptr);

// Starts the entry on the file, detached from this program. False, with
// the reason, when it could not be started.
bool launchDesktopEntry(const DesktopEntry& entry, const QString& filePath, QString* error = nullptr);

} // namespace sm
