/*
 * Appends a note about a fatal signal to a log file that is opened in advance. install opens the
 * file and then sets the handlers, which share its descriptor through logDescriptor; the handler
 * writes the time, signal and stack, then lets the signal end the process.
 */
#include "app/CrashLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace sm::CrashLog {

namespace {

int logDescriptor = -1;

// Writes straight to the descriptor, without buffering, and needs zero-terminated text. The result
// is dropped, as a handler could do nothing about a failure.
void writeText(const char* text) { (void)!::write(logDescriptor, text, std::strlen(text)); }

// Only async-signal-safe calls from here on.
void handleFatalSignal(int signalNumber)
{
    if (logDescriptor >= 0) {
        char line[96];
        const long now = long(std::time(nullptr));
        // No formatting functions in a handler: the number is written by hand.
        char digits[24];
        int length = 0;
        long value = now;
        // Digits come out last first, so 1234 is stored as 4, 3, 2, 1 and the loop below copies it
        // backwards.
        do {
            digits[length++] = char('0' + value % 10);
            value /= 10;
        } while (value > 0 && length < 23);
        int at = 0;
        for (const char* prefix = "Slidemill crashed at "; *prefix; ++prefix)
            line[at++] = *prefix;
        while (length > 0)
            line[at++] = digits[--length];
        line[at] = 0;
        writeText(line);
        writeText(" (seconds since 1970) on signal ");
        writeText(sigabbrev_np(signalNumber) ? sigabbrev_np(signalNumber) : "?");
        writeText("\n");
        void* frames[64];
        const int count = backtrace(frames, 64);
        backtrace_symbols_fd(frames, count, logDescriptor);
        writeText("\n");
    }
    // Without this reset the raised signal would run the handler again instead of ending the
    // process.
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

} // namespace

QString defaultPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value counts as unset.
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir(state).filePath(QStringLiteral("Slidemill/crash.log"));
}

bool install(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Appending keeps earlier notes, and programs started from this one do not inherit the
    // descriptor.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    // The old log is closed only once the new one is open, so a failed second call leaves the
    // first in use.
    if (logDescriptor >= 0)
        ::close(logDescriptor);
    logDescriptor = descriptor;
    // The first backtrace loads the unwinder; not inside a handler.
    void* warmUp[1];
    backtrace(warmUp, 1);
    for (int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(signalNumber, handleFatalSignal);
    return true;
}

} // namespace sm::CrashLog
