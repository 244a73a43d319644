#pragma once
// A crash leaves a note in a local file and nowhere else: the signal, the
// time and the call stack are appended to "crash.log" in the program's
// state folder ($XDG_STATE_HOME/Slidemill, else ~/.local/state/Slidemill),
// then the signal takes its usual course. Nothing is uploaded.

#include <QString>

namespace sm::CrashLog {

QString defaultPath();
// Installs the handlers for the fatal signals; false when the log cannot be
// opened (the handlers are then not installed).
bool install(const QString& path = defaultPath());

} // namespace sm::CrashLog
