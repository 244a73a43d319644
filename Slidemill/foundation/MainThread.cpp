/*
 * AssertMainThread() returns early on the main thread; elsewhere it collects the call stack,
 * builds the message from it, logs it and aborts.
 */
#include "foundation/MainThread.h"

#include "platform/Log.h"
#include "platform/MainQueue.h"

#include <QStringList>

#include <cstdlib>
#include <execinfo.h>

namespace sm {

QString callStackSymbols()
{
    void* frames[128];
    // At most 128 frames are kept, and this function's own frame is among them.
    const int count = backtrace(frames, 128);
    char** symbols = backtrace_symbols(frames, count);
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("    ") + (symbols ? QString::fromLocal8Bit(symbols[i]) : QStringLiteral("?"));
    // The symbols come as one allocated block, so a single free releases them all. When that
    // allocation failed, the lines above show "?" and freeing null does nothing.
    std::free(symbols);
    return QStringLiteral("(\n") + lines.join(QStringLiteral(",\n")) + QStringLiteral("\n)");
}

QString mainThreadAssertionMessage(const char* file, int line, const QString& callStack)
{
    // The call stack enters each text as the last argument, so a "%1" inside a symbol name is not
    // taken for a placeholder.
    const QString message = QStringLiteral("Error: Method needs to be called on the main thread. %1").arg(callStack);
    return QStringLiteral("Assertion failure: %1 in %2 on line %3:%4. %5")
        .arg(QStringLiteral("isMainThread()"), QStringLiteral("void AssertMainThread()"),
             QString::fromLocal8Bit(file))
        .arg(line)
        .arg(message);
}

void AssertMainThread()
{
    // The check and the line it reports stay on one line.
    const int line = __LINE__; if (isMainThread()) return; // NOLINT
    systemLog(mainThreadAssertionMessage(__FILE__, line, callStackSymbols()));
    std::abort();
}

} // namespace sm
