#pragma once
// The commands that start the program's windows: opening files (the
// default), present and rehearse. Each first hands its request to a running
// program (which then does the work) and exits with the status it answers;
// without one, this process becomes the program.

#include "commands/Commands.h"

#include <QStringList>

namespace sm::app {

// [FILE...]: the files in slides windows, or the library window.
int openFilesCommand(const QStringList& arguments);
// present FILE, rehearse FILE.
int presentCommand(const QStringList& arguments);
int rehearseCommand(const QStringList& arguments);

// The function that runs one of the table's commands that open windows.
std::function<int(const QStringList& arguments)> windowCommand(const Command& command);

} // namespace sm::app
