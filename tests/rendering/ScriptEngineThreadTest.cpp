/*
 * Runs scripts on a ScriptEngineThread through a minimal host and checks where jobs run, in which
 * order they answer, and what callers get when a job hangs or the thread is stopped. A queued job
 * runs on the engine thread and returns a second function, which is delivered on the main thread
 * through its event loop. A call instead blocks for its result and takes a fallback for when there
 * is none. The factory passed to the constructor supplies the host, so each test chooses whether
 * loading succeeds.
 */
#include "rendering/scripting/ScriptEngineThread.h"
#include "FormulaTestSupport.h"

#include <QThread>

#include <gtest/gtest.h>

namespace sm::test {
namespace {

// A bare engine whose load says what it was told to.
class BareHost : public ScriptHost {
public:
    explicit BareHost(bool loads)
        : m_loads(loads)
    {
    }
    QJSEngine& engine() override { return m_engine; }
    bool load() override { return m_loads; }

private:
    bool m_loads;
    QJSEngine m_engine;
};

// Hands over a way to make the host and not a finished one, so the QJSEngine inside can be created
// on the thread that uses it.
ScriptEngineThread::HostFactory bareHost(bool loads = true)
{
    return [loads]() -> std::unique_ptr<ScriptHost> { return std::make_unique<BareHost>(loads); };
}

// Gives no value both for a script that was interrupted and for one that ended in an error;
// otherwise the result as text, so 6*7 gives "42".
std::optional<QString> evaluated(ScriptHost& host, const QString& script)
{
    const QJSValue value = host.engine().evaluate(script);
    if (host.engine().isInterrupted() || value.isError())
        return std::nullopt;
    return value.toString();
}

TEST(ScriptEngineThreadTest, JobsRunOnTheEngineThreadAndAnswerOnTheMainThreadInOrder)
{
    ScriptEngineThread thread(bareHost(), std::chrono::milliseconds(5000));
    QThread* const main = QThread::currentThread();
    std::vector<int> answers;
    // Both flags start true and are only ever combined with "and", so a single job on the wrong
    // thread leaves them false.
    bool answeredOnMain = true;
    bool ranElsewhere = true;
    for (int i = 0; i < 3; ++i)
        thread.queue([&, i](ScriptHost&) -> std::function<void()> {
            ranElsewhere = ranElsewhere && QThread::currentThread() != main;
            return [&, i] {
                answeredOnMain = answeredOnMain && QThread::currentThread() == main;
                answers.push_back(i);
            };
        });
    // A waiting call between them runs after the queued ones before it.
    EXPECT_EQ(thread.call<std::optional<QString>>([](ScriptHost& host) { return evaluated(host, QStringLiteral("6*7")); }, std::nullopt),
              QStringLiteral("42"));
    // The call above returns once the queued jobs have run, but their answers still need the main
    // thread's event loop, which this wait turns.
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(answeredOnMain);
    EXPECT_TRUE(ranElsewhere);
    EXPECT_TRUE(thread.waitUntilLoaded());
}

TEST(ScriptEngineThreadTest, TheWatchdogInterruptsAnEndlessJobAndTheNextOneRuns)
{
    ScriptEngineThread thread(bareHost(), std::chrono::milliseconds(200));
    const auto endless = [](ScriptHost& host) { return evaluated(host, QStringLiteral("for (;;) {}")); };
    // The interrupted job itself returns no value, so the differing fallback text proves that its
    // own result came back.
    EXPECT_EQ(thread.call<std::optional<QString>>(endless, QStringLiteral("fallback")), std::nullopt);
    // Also shows that the interruption is cleared between jobs: were it still set, evaluated would
    // give no value here.
    EXPECT_EQ(thread.call<std::optional<QString>>([](ScriptHost& host) { return evaluated(host, QStringLiteral("1+1")); }, std::nullopt),
              QStringLiteral("2"));
}

TEST(ScriptEngineThreadTest, AStoppedThreadAnswersWithTheFallback)
{
    ScriptEngineThread failing(bareHost(false), std::chrono::milliseconds(5000));
    EXPECT_FALSE(failing.waitUntilLoaded());

    ScriptEngineThread neverStarted(bareHost(), std::chrono::milliseconds(5000));
    neverStarted.stop();
    EXPECT_FALSE(neverStarted.waitUntilLoaded());
    // The job would return 1, so -1 can only be the fallback.
    EXPECT_EQ(neverStarted.call<int>([](ScriptHost&) { return 1; }, -1), -1);
    bool answered = false;
    neverStarted.queue([&](ScriptHost&) -> std::function<void()> { return [&] { answered = true; }; });
    // A wrongly posted answer would be delivered here and set the flag.
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
}

} // namespace
} // namespace sm::test
