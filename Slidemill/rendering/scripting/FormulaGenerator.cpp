#include "rendering/scripting/FormulaGenerator.h"

#include "platform/Log.h"
#include "rendering/scripting/ScriptCompilerMessages.h"

#include <QJSValue>
#include <QMetaObject>
#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace sm {

// Two threads: the engine's, which runs the jobs, and the watchdog's, which
// interrupts a job that outlives the limit. Answers are posted to a context
// object that lives on the main thread.
class FormulaGenerator::Worker {
public:
    Worker(QString folder, std::chrono::milliseconds timeLimit)
        : m_folder(std::move(folder))
        , m_timeLimit(timeLimit)
        , m_context(std::make_unique<QObject>())
        , m_loaded(m_loadedPromise.get_future().share())
    {
        m_engineThread = std::thread([this] { engineMain(); });
        m_watchdogThread = std::thread([this] { watchdogMain(); });
    }

    ~Worker()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
            if (m_engine)
                m_engine->setInterrupted(true);
        }
        m_wake.notify_all();
        m_engineThread.join();
        m_watchdogThread.join();
    }

    // The work runs on the engine's thread; its answer, made there, is then
    // handed to the main thread.
    void queue(std::function<std::function<void()>(MathJaxTypesetter&)> work)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(work));
        }
        m_wake.notify_all();
    }

    void setTimeLimit(std::chrono::milliseconds limit)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_timeLimit = limit;
        }
        m_wake.notify_all();
    }

    std::chrono::milliseconds timeLimit() const
    {
        const std::lock_guard lock(m_mutex);
        return m_timeLimit;
    }

    bool waitUntilLoaded() const { return m_loaded.get(); }

private:
    void engineMain()
    {
        MathJaxTypesetter typesetter(m_folder);
        {
            const std::lock_guard lock(m_mutex);
            m_engine = &typesetter.engine();
            if (m_stopping)
                typesetter.engine().setInterrupted(true);
        }
        m_loadedPromise.set_value(typesetter.load());

        for (;;) {
            std::function<std::function<void()>(MathJaxTypesetter&)> work;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
                if (m_stopping)
                    break;
                work = std::move(m_jobs.front());
                m_jobs.pop_front();
                m_running = true;
                m_runningSince = std::chrono::steady_clock::now();
                ++m_jobNumber;
            }
            m_wake.notify_all();
            std::function<void()> answer = work(typesetter);
            {
                const std::lock_guard lock(m_mutex);
                m_running = false;
                // An interrupted engine refuses every later script until
                // it is enabled again.
                if (!m_stopping)
                    typesetter.engine().setInterrupted(false);
            }
            m_wake.notify_all();
            QMetaObject::invokeMethod(m_context.get(), std::move(answer), Qt::QueuedConnection);
        }
        const std::lock_guard lock(m_mutex);
        m_engine = nullptr;
    }

    void watchdogMain()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            if (!m_running || !m_engine) {
                m_wake.wait(lock);
                continue;
            }
            const std::uint64_t job = m_jobNumber;
            const auto deadline = m_runningSince + m_timeLimit;
            const bool moved = m_wake.wait_until(lock, deadline, [&] {
                return m_stopping || !m_running || m_jobNumber != job || m_runningSince + m_timeLimit != deadline;
            });
            if (moved)
                continue;
            m_engine->setInterrupted(true);
            // Wait for this job to end before watching the next.
            m_wake.wait(lock, [&] { return m_stopping || !m_running || m_jobNumber != job; });
        }
    }

    const QString m_folder;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::chrono::milliseconds m_timeLimit;
    std::unique_ptr<QObject> m_context;
    std::promise<bool> m_loadedPromise;
    std::shared_future<bool> m_loaded;
    std::deque<std::function<std::function<void()>(MathJaxTypesetter&)>> m_jobs;
    QJSEngine* m_engine = nullptr;
    bool m_stopping = false;
    bool m_running = false;
    std::uint64_t m_jobNumber = 0;
    std::chrono::steady_clock::time_point m_runningSince;
    std::thread m_engineThread;
    std::thread m_watchdogThread;
};

FormulaGenerator::FormulaGenerator(QString folder, std::chrono::milliseconds timeLimit)
{
    silenceScriptCompilerMessages();
    m_worker = std::make_unique<Worker>(std::move(folder), timeLimit);
}

FormulaGenerator::~FormulaGenerator() = default;

FormulaGenerator& FormulaGenerator::shared()
{
    static FormulaGenerator generator;
    return generator;
}

void FormulaGenerator::generateFormula(const Formula& formula, Handler handler)
{
    if (formula.tex.size() > maximumFormulaLength) {
        logError(QStringLiteral("Formulas: a formula of %1 characters is too long to typeset").arg(formula.tex.size()));
        m_worker->queue([handler = std::move(handler)](MathJaxTypesetter&) -> std::function<void()> {
            return [handler] { handler(std::nullopt); };
        });
        return;
    }
    m_worker->queue([formula, handler = std::move(handler)](MathJaxTypesetter& typesetter) -> std::function<void()> {
        std::optional<TypesetFormula> result = typesetter.typeset(formula.tex, formula.color);
        return [handler, result = std::move(result)] { handler(result); };
    });
}

void FormulaGenerator::evaluateJavaScript(const QString& script, std::function<void(std::optional<QString>)> handler)
{
    m_worker->queue([script, handler = std::move(handler)](MathJaxTypesetter& typesetter) -> std::function<void()> {
        QJSEngine& engine = typesetter.engine();
        const QJSValue value = engine.evaluate(script);
        std::optional<QString> result;
        if (engine.isInterrupted())
            logError(QStringLiteral("Formulas: a script was interrupted: it took too long"));
        else if (value.isError())
            logError(QStringLiteral("Formulas: a script failed: %1").arg(value.toString()));
        else
            result = value.toString();
        return [handler, result = std::move(result)] { handler(result); };
    });
}

void FormulaGenerator::setTimeLimit(std::chrono::milliseconds timeLimit) { m_worker->setTimeLimit(timeLimit); }

std::chrono::milliseconds FormulaGenerator::timeLimit() const { return m_worker->timeLimit(); }

bool FormulaGenerator::waitUntilLoaded() const { return m_worker->waitUntilLoaded(); }

} // namespace sm
