#pragma once
// One script engine on a thread of its own: script engines are not
// thread-safe, and scripts are asked for from the document's reading thread
// as well as from the main thread. The thread makes its host (the engine and
// its scripts) and loads it when started, then runs the jobs one at a time
// in the order they came.
//
// A watchdog interrupts a job that runs longer than the time limit; the job
// sees the engine interrupted and ends, and the next job runs with the
// engine enabled again. Stopping interrupts the running job and drops the
// waiting ones: a waiting caller gets its fallback, a queued job no answer.

#include "rendering/scripting/ScriptHost.h"

#include <QObject>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace sm {

class ScriptEngineThread {
public:
    using HostFactory = std::function<std::unique_ptr<ScriptHost>()>;
    using Job = std::function<void(ScriptHost&)>;

    // Made on the main thread, whose event loop gets the queued jobs' answers.
    ScriptEngineThread(HostFactory makeHost, std::chrono::milliseconds timeLimit);
    ~ScriptEngineThread();
    ScriptEngineThread(const ScriptEngineThread&) = delete;
    ScriptEngineThread& operator=(const ScriptEngineThread&) = delete;

    // Starts the thread, which loads the host, unless started or stopped.
    void start();
    // Interrupts the running job, drops the others and ends the threads.
    // Later jobs are dropped; a never-started host counts as not loaded.
    void stop();
    // Starts the thread and blocks until the host is loaded; true when it
    // loaded without an error.
    bool waitUntilLoaded();

    void setTimeLimit(std::chrono::milliseconds limit);
    std::chrono::milliseconds timeLimit() const;

    // Runs the work on the thread and waits for its result; the fallback
    // once stopped.
    template <class T>
    T call(std::function<T(ScriptHost&)> work, T fallback)
    {
        auto promise = std::make_shared<std::promise<T>>();
        std::future<T> future = promise->get_future();
        if (!post([promise, work = std::move(work)](ScriptHost& host) { promise->set_value(work(host)); }))
            return fallback;
        try {
            return future.get();
        } catch (const std::future_error&) {
            // Dropped unrun because the thread stopped.
            return fallback;
        }
    }

    // Runs the work on the thread; the answer it makes there then runs on
    // the main thread, after the answers of every earlier job.
    void queue(std::function<std::function<void()>(ScriptHost&)> work);

private:
    // False once stopped: the job is dropped.
    bool post(Job job);
    void engineMain();
    void watchdogMain();

    const HostFactory m_makeHost;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::chrono::milliseconds m_timeLimit;
    std::unique_ptr<QObject> m_answerContext;
    std::promise<bool> m_loadedPromise;
    std::shared_future<bool> m_loaded;
    std::deque<Job> m_jobs;
    QJSEngine* m_engine = nullptr;
    bool m_started = false;
    bool m_stopping = false;
    bool m_running = false;
    std::uint64_t m_jobNumber = 0;
    std::chrono::steady_clock::time_point m_runningSince;
    std::thread m_engineThread;
    std::thread m_watchdogThread;
};

} // namespace sm
