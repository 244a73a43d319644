/*
 * Checks that a KeyValueObserver calls a named method or a callback when an observed Qt property
 * signals a change, and that it stops quietly once either side is gone. Observed emits its signal
 * from the setter, and Target counts the calls that reach it, so the tests compare counts after a
 * known series of values. No event loop is turned here, so the calls must arrive before setSlide()
 * returns. Tests that expect calls keep the returned observer in a variable, because dropping it
 * ends the observation.
 */
#include "foundation/KeyValueObserver.h"

#include <QObject>
#include <gtest/gtest.h>

#include <memory>

using namespace sm;

namespace {

// Q_OBJECT inside a .cpp needs the generated .moc included at the end, or the meta-object code is
// missing at link time.
class Observed : public QObject {
    Q_OBJECT
    Q_PROPERTY(int slide READ slide WRITE setSlide NOTIFY slideChanged)
    Q_PROPERTY(int fixed READ fixed CONSTANT)
public:
    int slide() const { return m_slide; }
    void setSlide(int s)
    {
        // An equal value emits nothing, so tests need distinct values: from 0, setting 1 and then
        // 2 gives two signals.
        if (s == m_slide)
            return;
        m_slide = s;
        emit slideChanged();
    }
    int fixed() const { return 1; }
signals:
    void slideChanged();

private:
    int m_slide = 0;
};

class Target : public QObject {
    Q_OBJECT
public:
    int first = 0;
    int second = 0;
    // Q_INVOKABLE lets the method be found by its name in the meta-object, as a slot such as
    // other() already can.
    Q_INVOKABLE void update() { ++first; }
public slots:
    void other() { ++second; }
};

} // namespace

TEST(KeyValueObserver, CallsAfterEveryChangeNotAtCreation)
{
    Observed object;
    Target target;
    auto observer = KeyValueObserver::observerWithObject(&object, QStringLiteral("slide"), &target, "update");
    EXPECT_TRUE(observer->isObserving());
    EXPECT_EQ(target.first, 0);
    object.setSlide(1);
    object.setSlide(2);
    EXPECT_EQ(target.first, 2);
    EXPECT_EQ(observer->observedObject(), &object);
    EXPECT_EQ(observer->target(), &target);
    EXPECT_EQ(observer->keyPath(), QStringLiteral("slide"));
}

TEST(KeyValueObserver, InitialCallOnceThenEveryChange)
{
    Observed object;
    Target target;
    auto observer = KeyValueObserver::initialCallObserverWithObject(&object, QStringLiteral("slide"), &target, "update");
    EXPECT_EQ(target.first, 1);
    object.setSlide(5);
    EXPECT_EQ(target.first, 2);
}

TEST(KeyValueObserver, GoneOrUnrespondingTargetIsANoOp)
{
    Observed object;
    auto target = std::make_unique<Target>();
    auto observer = KeyValueObserver::observerWithObject(&object, QStringLiteral("slide"), target.get(), "update");
    target.reset();
    object.setSlide(1); // must not crash

    Target other;
    auto missing = KeyValueObserver::observerWithObject(&object, QStringLiteral("slide"), &other, "noSuchMethod");
    // The first observer is still alive here as well, so this change reaches one with a dead
    // target and one with an unknown method name.
    object.setSlide(2);
    EXPECT_EQ(other.first, 0);
    EXPECT_EQ(other.second, 0);
}

TEST(KeyValueObserver, DroppingTheObserverStopsCallsAtOnce)
{
    Observed object;
    Target target;
    auto observer = KeyValueObserver::observerWithObject(&object, QStringLiteral("slide"), &target, "update");
    object.setSlide(1);
    observer.reset();
    object.setSlide(2);
    EXPECT_EQ(target.first, 1);
}

TEST(KeyValueObserver, TwoObserversEachCallTheirOwnMethodOncePerChange)
{
    Observed object;
    Target target;
    auto a = KeyValueObserver::observerWithObject(&object, QStringLiteral("slide"), &target, "update");
    auto b = KeyValueObserver::observerWithObject(&object, QStringLiteral("slide"), &target, "other");
    object.setSlide(1);
    EXPECT_EQ(target.first, 1);
    EXPECT_EQ(target.second, 1);
}

TEST(KeyValueObserver, CallbackFormAndAGoneObservedObject)
{
    auto object = std::make_unique<Observed>();
    Target owner;
    int calls = 0;
    // The counter is captured by reference and outlives the observer. The owner takes the place
    // the target has in the other form.
    auto observer = KeyValueObserver::observerWithObject(object.get(), QStringLiteral("slide"), &owner, [&] { ++calls; });
    object->setSlide(3);
    EXPECT_EQ(calls, 1);
    object.reset(); // the observed object goes first: the observer stays harmless
    EXPECT_EQ(observer->observedObject(), nullptr);
    observer.reset();
    EXPECT_EQ(calls, 1);
}

TEST(KeyValueObserver, PropertiesWithoutChangeSignalCannotBeObserved)
{
    Observed object;
    Target target;
    // A CONSTANT property has no NOTIFY signal, and "nothing" is no property at all. Both calls
    // still return an observer, so callers have to ask isObserving().
    EXPECT_FALSE(KeyValueObserver::observerWithObject(&object, QStringLiteral("fixed"), &target, "update")->isObserving());
    EXPECT_FALSE(KeyValueObserver::observerWithObject(&object, QStringLiteral("nothing"), &target, "update")->isObserving());
}

#include "KeyValueObserverTest.moc"
