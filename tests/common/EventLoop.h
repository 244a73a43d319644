#pragma once
// Waiting in tests: turn the event loop until what the test waits for has
// happened, never sleep for a fixed time and hope.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

#include <functional>

namespace sm::test {

// Turns the event loop until the condition holds or the time is up; says
// whether it holds. Between turns it yields a millisecond so that worker
// threads the condition waits for get the processor.
inline bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10'000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// Turns the event loop for that long, to show that something does not
// happen (or to let a timer of known length run out).
inline void spinEventLoop(int milliseconds)
{
    waitUntil([] { return false; }, milliseconds);
}

} // namespace sm::test
