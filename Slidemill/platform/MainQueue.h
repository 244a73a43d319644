#pragma once
// Hand-off of work to the main thread (the application object's thread),
// and a check of which thread we are on.

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <functional>
#include <utility>

namespace sm {

inline bool isMainThread()
{
    const auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Runs the function on the main thread at the next turn of its event loop.
inline void dispatchAsyncMain(std::function<void()> work)
{
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

// Runs the function on the main thread and waits for it; runs it at once
// when already there.
inline void dispatchSyncMain(const std::function<void()>& work)
{
    if (isMainThread()) {
        work();
        return;
    }
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, work, Qt::BlockingQueuedConnection);
}

} // namespace sm
