// The hub: registration order and its closing, sessions, durations.
#include "AnalyticsTestSupport.h"

#include "analytics/Analytics.h"

#include <QJsonObject>
#include <QThread>

using namespace sm;
using namespace sm::test;

namespace {

// Records which service saw an event, into a shared list.
class OrderService : public AnalyticsService {
public:
    // The list is kept by reference so that several services can write to one shared order. It has
    // to outlive them, so the test declares it before the hub.
    OrderService(QString name, std::vector<QString>& seen) : m_name(std::move(name)), m_seen(seen) {}
    void logEvent(const AnalyticsEvent& event, const std::shared_ptr<const AnalyticsSession>&,
                  const AnalyticsContextProvider&) override
    {
        m_seen.push_back(m_name + QLatin1Char(':') + event.name());
    }

private:
    QString m_name;
    std::vector<QString>& m_seen;
};

// Gives each test a fresh settings store and a clock that stands still. The clock matters just to
// the hub that is handed a function reading it; the others are built without one.
class Hub : public SettingsFixture {
protected:
    void SetUp() override { settings = std::make_unique<UserDefaults>(settingsPath()); }
    std::unique_ptr<UserDefaults> settings;
    QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
};

} // namespace

TEST_F(Hub, ServicesInRegistrationOrderAndNoRegistrationAfterTheFirstEvent)
{
    std::vector<QString> seen;
    Analytics analytics(fixtureContext(), settings.get());
    EXPECT_TRUE(analytics.registerService(std::make_shared<OrderService>(QStringLiteral("outside"), seen)));
    EXPECT_TRUE(analytics.registerService(std::make_shared<OrderService>(QStringLiteral("collector"), seen)));
    analytics.logGenericEvent(QStringLiteral("one"));
    analytics.logGenericEvent(QStringLiteral("two"));
    // One event goes through both services before the next event starts.
    EXPECT_EQ(seen, (std::vector<QString>{"outside:one", "collector:one", "outside:two", "collector:two"}));

    // The first event closed the registration: the call returns false and the late service sees
    // nothing afterwards.
    EXPECT_FALSE(analytics.registerService(std::make_shared<OrderService>(QStringLiteral("late"), seen)));
    seen.clear();
    analytics.logGenericEvent(QStringLiteral("three"));
    EXPECT_EQ(seen, (std::vector<QString>{"outside:three", "collector:three"}));
}

TEST_F(Hub, NoPropertiesReachEveryService)
{
    Analytics analytics(fixtureContext(), settings.get());
    auto a = std::make_shared<RecordingService>();
    auto b = std::make_shared<RecordingService>();
    analytics.registerService(a);
    analytics.registerService(b);
    analytics.logEvent(AnalyticsEvent(QStringLiteral("bare"), QStringLiteral("Generic")));
    for (auto* service : {a.get(), b.get()}) {
        const auto events = service->taken();
        ASSERT_EQ(events.size(), 1u);
        // Absent properties stay absent and do not turn into an empty map on the way.
        EXPECT_FALSE(events[0].event.properties());
    }
}

TEST_F(Hub, SessionsBeginEndAndDuration)
{
    // The hub calls this function when it needs the time, so changing now moves its clock without
    // any waiting.
    Analytics analytics(fixtureContext(), settings.get(), [this] { return now; });
    auto recorder = std::make_shared<RecordingService>();
    analytics.registerService(recorder);

    analytics.logGenericEvent(QStringLiteral("early"));
    // Ending without a session does nothing.
    analytics.endSession();
    analytics.beginSession();
    const auto session = analytics.session();
    ASSERT_TRUE(session);
    // A UUID without braces: 32 hex digits and 4 hyphens.
    EXPECT_EQ(session->identifier().size(), 36);
    EXPECT_EQ(session->identifier(), session->identifier().toUpper());
    now = now.addMSecs(125'500);
    analytics.endSession();
    EXPECT_FALSE(analytics.session());
    // The session is already over, so this adds no event and the total below stays at three.
    analytics.endSession();

    const auto events = recorder->taken();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].event.name(), QStringLiteral("early"));
    EXPECT_FALSE(events[0].session);
    EXPECT_EQ(events[1].event.name(), QStringLiteral("begin"));
    EXPECT_EQ(events[1].event.collection(), QStringLiteral("Session"));
    EXPECT_FALSE(events[1].event.properties());
    // The begin event already belongs to the session it opens, so the session has to be set before
    // the event is logged.
    EXPECT_EQ(events[1].session, session);
    EXPECT_EQ(events[2].event.name(), QStringLiteral("end"));
    EXPECT_EQ(events[2].event.collection(), QStringLiteral("Session"));
    // The clock moved by 125,500 ms, and the duration is given in seconds with its fraction.
    EXPECT_DOUBLE_EQ(events[2].event.properties()->value(QStringLiteral("duration")).toDouble(), 125.5);
    // The end event still carries the session, although the hub has none once endSession()
    // returns.
    EXPECT_EQ(events[2].session, session);
}

TEST_F(Hub, EventsFromOtherThreadsSeeTheSession)
{
    Analytics analytics(fixtureContext(), settings.get());
    auto recorder = std::make_shared<RecordingService>();
    analytics.registerService(recorder);
    analytics.beginSession();
    std::unique_ptr<QThread> threads[4];
    for (auto& thread : threads) {
        thread.reset(QThread::create([&analytics] {
            for (int i = 0; i < 200; ++i)
                analytics.logGenericError(QStringLiteral("e"), QStringLiteral("f.cpp"), 1);
        }));
        thread->start();
    }
    // Swaps sessions while the four threads log, so that reading and replacing the session
    // overlap.
    for (int i = 0; i < 50; ++i) {
        analytics.endSession();
        analytics.beginSession();
    }
    // The threads use the hub by reference, so they must finish before it goes out of scope and
    // before the events are counted.
    for (auto& thread : threads)
        ASSERT_TRUE(thread->wait(10000));
    // One event from the first beginSession(), 4 × 200 errors, and 50 rounds of an end and a begin
    // make 901. No event loop runs before the count, so the services were called on the logging
    // threads themselves.
    EXPECT_EQ(recorder->taken().size(), 1u + 800u + 100u);
}
