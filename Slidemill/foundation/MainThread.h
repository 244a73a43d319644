#pragma once
// The check that main-thread-only entries make first thing.

#include <QString>

namespace sm {

// Returns at once on the main thread (the application object's thread).
// Anywhere else it writes
//   "Assertion failure: isMainThread() in void AssertMainThread() on
//    line <file>:<line>. Error: Method needs to be called on the main thread.
//    (<call stack>)"
// to the system log and aborts the process. Also aborts when there is no
// application object, since then no thread is the main one.
void AssertMainThread();

// The log line AssertMainThread() writes, made from its parts (for tests).
QString mainThreadAssertionMessage(const char* file, int line, const QString& callStack);

// The calling thread's call stack, one symbolised frame per line, in the
// form of a list's text: "(\n    frame,\n    frame\n)".
QString callStackSymbols();

} // namespace sm
