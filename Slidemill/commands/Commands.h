#pragma once
// The program's commands. The first argument names one; any other first
// argument is a file to open, which is what the program does without a
// command. Commands that open windows run on a QApplication in the window
// program, which gives them their function (windowCommand); the others run
// headless on a QGuiApplication, so they never need widgets or a display.

#include "commands/ProgramChoice.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <vector>

namespace sm::app {

struct Command {
    // What the first argument says; empty for opening files, the default.
    QString name;
    QString summary;
    CommandApplication application = CommandApplication::Headless;
    // Runs with the arguments after the command's name (all of them for the
    // default); the return value is the exit status. Empty for the commands
    // that open windows: the window program runs those.
    std::function<int(const QStringList& arguments)> run;
};

// Every command, the default first.
const std::vector<Command>& commands();

// The command the arguments (without the program's name) call for: the one
// the first argument names, the default when it names none and is no option
// (or there is none), null for an unknown option.
const Command* findCommand(const QStringList& arguments);

// The arguments the command runs with.
QStringList commandArguments(const Command& command, const QStringList& arguments);

// One line per command.
void writeUsage(QTextStream& out);

} // namespace sm::app
