/*
 * Runs a script host on a thread of its own, one job at a time in the order posted, while a second
 * thread interrupts a job that outlasts the time limit. One mutex guards the queue, the flags and
 * the engine pointer, and one condition variable wakes both threads. Posting a job or waiting for
 * the load starts them; once stopped, the object cannot be started again.
 */
#include "rendering/scripting/ScriptEngineThread.h"

#include <QMetaObject>

namespace sm {

ScriptEngineThread::ScriptEngineThread(HostFactory makeHost, std::chrono::milliseconds timeLimit)
    : m_makeHost(std::move(makeHost))
    , m_timeLimit(timeLimit)
    , m_answerContext(std::make_unique<QObject>())
    , m_loaded(m_loadedPromise.get_future().share())
{
}

ScriptEngineThread::~ScriptEngineThread()
{
    stop();
}

void ScriptEngineThread::start()
{
    const std::lock_guard lock(m_mutex);
    if (m_started || m_stopping)
        return;
    m_started = true;
    m_engineThread = std::thread([this] { engineMain(); });
    m_watchdogThread = std::thread([this] { watchdogMain(); });
}

void ScriptEngineThread::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
        m_stopping = true;
        if (m_engine)
            m_engine->setInterrupted(true);
        // Never started: nothing will ever load.
        if (!m_started)
            m_loadedPromise.set_value(false);
    }
    m_wake.notify_all();
    // Must not be reached on either of the two threads, since a thread cannot join itself.
    if (m_engineThread.joinable())
        m_engineThread.join();
    if (m_watchdogThread.joinable())
        m_watchdogThread.join();
}

bool ScriptEngineThread::waitUntilLoaded()
{
    start();
    return m_loaded.get();
}

void ScriptEngineThread::setTimeLimit(std::chrono::milliseconds limit)
{
    {
        const std::lock_guard lock(m_mutex);
        m_timeLimit = limit;
    }
    // Wakes the watchdog, which works out a new deadline even for the job already running.
    m_wake.notify_all();
}

std::chrono::milliseconds ScriptEngineThread::timeLimit() const
{
    const std::lock_guard lock(m_mutex);
    return m_timeLimit;
}

bool ScriptEngineThread::post(Job job)
{
    start();
    {
        const std::lock_guard lock(m_mutex);
        if (m_stopping)
            return false;
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_all();
    return true;
}

void ScriptEngineThread::queue(std::function<std::function<void()>(ScriptHost&)> work)
{
    QObject* context = m_answerContext.get();
    // The work runs on the engine thread; the function it returns is queued to the thread the
    // context object belongs to, which needs an event loop to run it.
    post([context, work = std::move(work)](ScriptHost& host) {
        QMetaObject::invokeMethod(context, work(host), Qt::QueuedConnection);
    });
}

void ScriptEngineThread::engineMain()
{
    const std::unique_ptr<ScriptHost> host = m_makeHost();
    {
        const std::lock_guard lock(m_mutex);
        m_engine = &host->engine();
        // A stop that came before the engine existed had nothing to interrupt, so it is made up
        // for here.
        if (m_stopping)
            m_engine->setInterrupted(true);
    }
    // No job is marked as running yet, so the watchdog's time limit does not apply to loading.
    m_loadedPromise.set_value(host->load());

    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
            // Jobs still waiting are dropped without being run.
            if (m_stopping)
                break;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_running = true;
            m_runningSince = std::chrono::steady_clock::now();
            ++m_jobNumber;
        }
        m_wake.notify_all();
        job(*host);
        {
            const std::lock_guard lock(m_mutex);
            m_running = false;
            // An interrupted engine refuses every later script until it is
            // enabled again.
            if (!m_stopping)
                m_engine->setInterrupted(false);
        }
        m_wake.notify_all();
    }
    const std::lock_guard lock(m_mutex);
    m_jobs.clear();
    // Cleared under the lock before the host is destroyed on leaving, so no other thread reaches
    // an engine that is gone.
    m_engine = nullptr;
}

void ScriptEngineThread::watchdogMain()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (!m_running || !m_engine) {
            m_wake.wait(lock);
            continue;
        }
        const std::uint64_t job = m_jobNumber;
        // A job begun at second 10 with a limit of 2 seconds is due at 12. Raising the limit to 5
        // makes the condition below true, and the next round waits until 15.
        const auto deadline = m_runningSince + m_timeLimit;
        const bool moved = m_wake.wait_until(lock, deadline, [&] {
            return m_stopping || !m_running || m_jobNumber != job || m_runningSince + m_timeLimit != deadline;
        });
        if (moved)
            continue;
        // The mutex is held here and the same job is still running, so the interruption cannot hit
        // the next one.
        m_engine->setInterrupted(true);
        // Wait for this job to end before watching the next.
        m_wake.wait(lock, [&] { return m_stopping || !m_running || m_jobNumber != job; });
    }
}

} // namespace sm
