#pragma once
// The commands that start the program's windows or talk to the running
// program: opening files (the default), present, rehearse, slide, position
// and floating-window. Each first hands its request to a running program
// (which then does the work) and exits with the status it answers; without
// one, opening files, present and rehearse start the program, while the
// others say that no program is running and exit 1.

#include <QStringList>

namespace sm::app {

// [FILE...]: the files in slides windows, or the library window.
int openFilesCommand(const QStringList& arguments);
// present FILE, rehearse FILE.
int presentCommand(const QStringList& arguments);
int rehearseCommand(const QStringList& arguments);
// slide FILE [INDEX], position FILE OFFSET, floating-window [on|off].
int slideCommand(const QStringList& arguments);
int positionCommand(const QStringList& arguments);
int floatingWindowCommand(const QStringList& arguments);

} // namespace sm::app
