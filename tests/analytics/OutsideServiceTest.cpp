// The outside service's events and its client's uploads.
#include "AnalyticsTestSupport.h"
#include "common/LocalHttpServer.h"

#include "analytics/Analytics.h"
#include "analytics/AnalyticsEventClient.h"
#include "analytics/KeenAnalyticsService.h"
#include "platform/Log.h"

#include <QJsonObject>

using namespace sm;
using namespace sm::test;

namespace {

using Response = LocalHttpServer::Response;

// Checks the outside service at two levels. The first two tests log through Analytics into a
// service whose porter only records, so they see the finished collection name and event map, and
// how a refusal is reported. The third test drives a real client against a local HTTP server:
// events queue up by collection, a failed upload leaves them queued, and a later upload sends them
// together in one gzip request. Uploads finish through a callback, so the test turns the event
// loop until the result is set.
const QString kProject = QStringLiteral("0123456789abcdef01234567");
const QString kWriteKey = QStringLiteral("ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789");

// Stands where the uploading client would, so a test can read the events as the service built
// them.
class RecordingPorter : public AnalyticsEventPorter {
public:
    std::optional<QString> addEvent(const QString& collection, const QVariantMap& event) override
    {
        added.push_back({collection, event});
        return refusal;
    }
    std::vector<std::pair<QString, QVariantMap>> added;
    // Unset means the event is accepted. A text is returned for each event added, and the event is
    // still recorded in added.
    std::optional<QString> refusal;
};

} // namespace

TEST(OutsideService, EventWithContextAndSessionButNoLocation)
{
    QTemporaryDir dir;
    UserDefaults settings(dir.filePath(QStringLiteral("s.conf")));
    Analytics analytics(fixtureContext(), &settings);
    auto porter = std::make_shared<RecordingPorter>();
    analytics.registerService(std::make_shared<KeenAnalyticsService>(porter));

    // Logged before beginSession on purpose: this event must come out without a session key. Its
    // own device value is a plain string, which the context's device map has to replace.
    analytics.logGenericEvent(QStringLiteral("early"), QVariantMap{{QStringLiteral("device"), QStringLiteral("mine")}});
    analytics.beginSession();
    analytics.logClearCache(nullptr, false);

    // One event per call above: index 0 is the early one, index 1 comes from beginSession and
    // index 2 is the cleared cache.
    ASSERT_EQ(porter->added.size(), 3u);
    const auto& [collection, early] = porter->added[0];
    EXPECT_EQ(collection, QStringLiteral("Generic"));
    EXPECT_EQ(early.value(QStringLiteral("event")).toString(), QStringLiteral("early"));
    EXPECT_FALSE(early.contains(QStringLiteral("session")));
    // The context wins over an equal key of the event's own.
    EXPECT_EQ(early.value(QStringLiteral("device")).toMap().value(QStringLiteral("osVersion")).toString(),
              QStringLiteral("12.0.0"));

    // Going through QJsonObject gives the keys in sorted order, so the comparison with a fixed
    // list below does not depend on how the map was filled.
    const QVariantMap clear = porter->added[2].second;
    EXPECT_EQ(QJsonObject::fromVariantMap(clear).keys(),
              (QStringList{"accepted", "application", "device", "event", "session", "source"}));
    EXPECT_EQ(clear.value(QStringLiteral("session")).toMap().value(QStringLiteral("identifier")).toString(),
              analytics.session()->identifier());
    for (const auto& [c, event] : porter->added) {
        EXPECT_FALSE(event.contains(QStringLiteral("keen")));
        EXPECT_FALSE(event.contains(QStringLiteral("ipAddress")));
    }
}

TEST(OutsideService, ARefusedEventIsAWarning)
{
    QTemporaryDir dir;
    UserDefaults settings(dir.filePath(QStringLiteral("s.conf")));
    Analytics analytics(fixtureContext(), &settings);
    auto porter = std::make_shared<RecordingPorter>();
    porter->refusal = QStringLiteral("no");
    analytics.registerService(std::make_shared<KeenAnalyticsService>(porter));
    QStringList lines;
    auto logger = std::make_shared<FunctionLogger>(
        [&](LogLevel level, const QString& m) { lines << logLevelName(level) + QLatin1Char(' ') + m; });
    Log::shared().addLogger(logger);
    analytics.logHelpOpened();
    // The logger writes to the local lines by reference, and the shared log outlives this test, so
    // the logger has to go before lines does.
    Log::shared().removeLogger(logger);
    EXPECT_TRUE(lines.contains(QStringLiteral("WARNING Error while logging keen event: no")));
}

TEST(OutsideClient, UploadsEveryQueuedEventInOneGzipRequest)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.listen());
    // Only the first request gets the 503; the second upload meets the server's normal answer.
    server.enqueue(Response::withStatus(503));
    AnalyticsEventClient client(kProject, kWriteKey, server.url().resolved(QUrl(QStringLiteral("/3.0/events"))));
    client.addEvent(QStringLiteral("Generic"), QVariantMap{{QStringLiteral("event"), QStringLiteral("a")}});
    client.addEvent(QStringLiteral("Session"), QVariantMap{{QStringLiteral("event"), QStringLiteral("begin")}});
    client.addEvent(QStringLiteral("Generic"), QVariantMap{{QStringLiteral("event"), QStringLiteral("b")}});
    // An event without a collection name is refused with a text and does not join the queue, which
    // is why the count below is 3 and not 4.
    EXPECT_TRUE(client.addEvent(QString(), {}).has_value());

    std::optional<bool> result;
    client.uploadQueuedEvents([&](bool delivered) { result = delivered; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    // A failed delivery takes nothing out of the queue: a, begin and b are all still there for the
    // next attempt.
    EXPECT_EQ(client.queuedEventCount(), 3);

    client.addEvent(QStringLiteral("Generic"), QVariantMap{{QStringLiteral("event"), QStringLiteral("c")}});
    // Without the reset the old false would still be set, and the next wait would end before the
    // second upload had answered.
    result.reset();
    client.uploadQueuedEvents([&](bool delivered) { result = delivered; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    EXPECT_EQ(client.queuedEventCount(), 0);

    ASSERT_EQ(server.requests().size(), 2);
    const auto& request = server.requests()[1];
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path, QByteArray("/3.0/events"));
    EXPECT_EQ(request.headers.value("authorization"), kWriteKey.toLatin1());
    EXPECT_EQ(request.headers.value("content-encoding"), QByteArray("gzip"));
    const QByteArray json = gunzip(request.body);
    EXPECT_FALSE(json.contains(kWriteKey.toLatin1())) << "the key travels in the header only";
    // Compared as parsed objects, so the order of keys is free, while the order inside a
    // collection counts: a, b and c stay in the order they were added although begin came between
    // a and b.
    EXPECT_EQ(QJsonDocument::fromJson(json).object(),
              QJsonDocument::fromJson(R"({"projectId":"0123456789abcdef01234567","collections":{
                  "Generic":[{"event":"a"},{"event":"b"},{"event":"c"}],"Session":[{"event":"begin"}]}})")
                  .object());
}
