#pragma once
// Becoming another of the program's executables: the one of that name in
// the folder of the running executable (as the kernel names it, never as
// argv[0] or PATH say), with the same arguments, standard streams and
// process. Plain C++ without Qt, for the launcher.

namespace sm::app {

// Replaces this process with the named program; returns only when it
// cannot, after saying why on standard error, with the status 127.
int becomeSiblingProgram(const char* name, char** argv);

} // namespace sm::app
