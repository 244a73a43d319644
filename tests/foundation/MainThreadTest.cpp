/*
 * Checks that the main-thread assertion lets the main thread pass and ends the process on another
 * one, with the message and call stack in a fixed text form.
 */
#include "foundation/MainThread.h"

#include <gtest/gtest.h>

#include <thread>

using namespace sm;

TEST(MainThread, ReturnsOnTheMainThread)
{
    AssertMainThread();
    SUCCEED();
}

TEST(MainThread, MessageFormat)
{
    EXPECT_EQ(mainThreadAssertionMessage("/src/MainThread.cpp", 42, QStringLiteral("(\n    frame\n)")),
              QStringLiteral("Assertion failure: isMainThread() in void AssertMainThread() on line "
                             "/src/MainThread.cpp:42. Error: Method needs to be called on the main thread. "
                             "(\n    frame\n)"));
    // The stack's frames differ from run to run, so just the opening and closing lines are
    // compared.
    const QString stack = callStackSymbols();
    EXPECT_TRUE(stack.startsWith(QStringLiteral("(\n    ")));
    EXPECT_TRUE(stack.endsWith(QStringLiteral("\n)")));
}

TEST(MainThreadDeathTest, StopsTheProgramOnAnotherThread)
{
    // The threadsafe style runs the test binary afresh for the dying statement instead of carrying
    // on from a bare fork, which matters because the statement starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            std::thread worker([] { AssertMainThread(); });
            worker.join();
        },
        "Assertion failure: isMainThread\\(\\) in void AssertMainThread\\(\\) on line "
        ".*MainThread\\.cpp:[0-9]+\\. Error: Method needs to be called on the main thread\\. \\(");
}
