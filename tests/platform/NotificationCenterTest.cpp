/*
 * Posts notifications and checks who receives them, on which thread, and when an observation ends.
 * An observer is called only while its Observation lives, so the tests keep each one in a
 * variable.
 */
#include "platform/NotificationCenter.h"
#include "common/EventLoop.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>

using namespace sm;

TEST(NotificationCenter, DeliversByNameAndObject)
{
    NotificationCenter center;
    // Only the addresses matter; they tell one sender from another.
    int sender = 0, other = 0;
    QStringList seen;
    auto any = center.addObserver(QStringLiteral("Changed"), nullptr,
                                  [&](const Notification& n) { seen << "any:" + n.userInfo.value("k").toString(); });
    auto mine = center.addObserver(QStringLiteral("Changed"), &sender,
                                   [&](const Notification&) { seen << QStringLiteral("mine"); });

    center.post(QStringLiteral("Changed"), &sender, {{QStringLiteral("k"), QStringLiteral("v")}});
    center.post(QStringLiteral("Changed"), &other);
    center.post(QStringLiteral("Unrelated"), &sender);
    // The first post reaches both observers, in the order they were added. The second has another
    // sender and no user info, which leaves "any:".
    EXPECT_EQ(seen, (QStringList{"any:v", "mine", "any:"}));

    mine.reset();
    // Assigning an empty Observation ends the old one just as reset does.
    any = Observation();
    seen.clear();
    center.post(QStringLiteral("Changed"), &sender);
    EXPECT_TRUE(seen.isEmpty()) << "ended observations receive nothing";
}

TEST(NotificationCenter, PostsFromOtherThreadsArriveOnTheMainThread)
{
    NotificationCenter center;
    QThread* deliveredOn = nullptr;
    auto observation = center.addObserver(QStringLiteral("Progress"), nullptr,
                                          [&](const Notification&) { deliveredOn = QThread::currentThread(); });
    std::thread worker([&] { center.post(QStringLiteral("Progress")); });
    worker.join();
    // The post has finished, but this thread has not yet run its event loop.
    EXPECT_EQ(deliveredOn, nullptr) << "not synchronous from another thread";

    sm::test::waitUntil([&] { return deliveredOn != nullptr; }, 5000);
    EXPECT_EQ(deliveredOn, QCoreApplication::instance()->thread());
}

TEST(NotificationCenter, HandlerMayEndAnotherObservation)
{
    NotificationCenter center;
    // Declared before the first handler, which captures it by reference.
    Observation second;
    int secondCalls = 0;
    auto first = center.addObserver(QStringLiteral("N"), nullptr, [&](const Notification&) { second.reset(); });
    second = center.addObserver(QStringLiteral("N"), nullptr, [&](const Notification&) { ++secondCalls; });
    center.post(QStringLiteral("N"));
    // The first handler ends the second observation during the post, so it must be skipped.
    EXPECT_EQ(secondCalls, 0);
}
