// Which services start-up creates: nothing unless the build configures it,
// and then nothing leaves the process but the keyed device identifier.
#include "AnalyticsTestSupport.h"
#include "common/LocalHttpServer.h"

#include "analytics/Analytics.h"
#include "analytics/AnalyticsEventClient.h"
#include "analytics/AnalyticsServices.h"
#include "analytics/CollectorUploadQueue.h"
#include "analytics/KeenLogwrightLogger.h"
#include "foundation/RezovadorIdeConfiguration.h"
#include "platform/Log.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QProcess>

using namespace sm;
using namespace sm::test;

namespace {

// Registers the analytics services from different settings and checks which objects come back,
// what they store and what they send. Registration returns the event client, the collector queue
// and the error logger, each null when not created, and the logger also sits in the shared log
// until it is removed. Requests are counted by an access manager in one test and received by a
// local server in another, where the bodies are unpacked and searched for the machine identifier.
// Configurations without a complete service must leave the network and the settings file
// untouched.
class CountingAccessManager : public QNetworkAccessManager {
public:
    int requests = 0;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override
    {
        // QNetworkAccessManager's get, post and its other request calls come through this virtual
        // function, so one counter covers them.
        ++requests;
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

class ServicesRegistration : public SettingsFixture {
protected:
    void TearDown() override
    {
        // The shared log outlives the test, so a logger left in it would go on receiving the lines
        // of later tests.
        if (registered.errorLogger)
            Log::shared().removeLogger(registered.errorLogger);
    }
    RegisteredAnalytics registered;
};

} // namespace

TEST_F(ServicesRegistration, ADefaultBuildSendsAndStoresNothing)
{
    UserDefaults settings(settingsPath());
    Analytics analytics(fixtureContext(), &settings);
    CountingAccessManager network;
    // Settings built with their defaults name no project, key or address, so no service can be
    // complete.
    registered = AnalyticsServices::registerConfiguredServices(analytics, AnalyticsServiceSettings{}, settings, &network);
    EXPECT_EQ(analytics.serviceCount(), 0u);
    EXPECT_FALSE(registered.eventClient);
    EXPECT_FALSE(registered.collectorQueue);
    EXPECT_FALSE(registered.errorLogger);

    analytics.beginSession();
    analytics.logAppLaunched();
    // A collector queue would send after ten events, so 1000 would show both requests and stored
    // records if a queue existed.
    for (int n = 0; n < 1000; ++n)
        analytics.logPresentationAtURLDidUpdate(QUrl::fromLocalFile(filePath(QStringLiteral("t.md"))));
    // With an error logger in place this line would turn into an analytics event.
    logError(QStringLiteral("an error line"));
    analytics.endSession();
    // Gives anything posted to the event loop time to run; counting at once would miss a request
    // that starts late.
    spinEventLoop(100);
    EXPECT_EQ(network.requests, 0);
    EXPECT_FALSE(settings.hasStoredValue(CollectorUploadQueue::QueuedEventsKey));
    EXPECT_FALSE(settings.hasStoredValue(Analytics::InstallKey));
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

TEST_F(ServicesRegistration, TheBuildsOwnConfigurationDecides)
{
    UserDefaults settings(settingsPath());
    RezovadorIdeConfiguration configuration(settings);
    Analytics analytics(fixtureContext(), &settings);
    registered = AnalyticsServices::registerConfiguredServices(analytics, configuration);
    // The expected values come from the configuration itself, so the test holds for builds with
    // and without configured services.
    EXPECT_EQ(analytics.serviceCount() > 0, configuration.analyticsEnabled());
    EXPECT_EQ(bool(registered.eventClient), configuration.keenServiceConfigured());
    EXPECT_EQ(bool(registered.collectorQueue), configuration.collectorConfigured());
}

TEST_F(ServicesRegistration, EachServiceOnlyWithAllItsSettings)
{
    // The .invalid domain is reserved and never resolves, so no real host can be reached by
    // mistake.
    const QUrl https(QStringLiteral("https://collector.invalid"));
    struct Row {
        const char* name;
        AnalyticsServiceSettings services;
        bool client, queue;
    };
    const Row rows[] = {
        {"project only", {QStringLiteral("p"), {}, {}, {}}, false, false},
        {"project and key, no address", {QStringLiteral("p"), QStringLiteral("K"), {}, {}}, false, false},
        {"outside service", {QStringLiteral("p"), QStringLiteral("K"), https, {}}, true, false},
        {"collector", {{}, {}, {}, https}, false, true},
        {"both", {QStringLiteral("p"), QStringLiteral("K"), https, https}, true, true},
        {"plain http elsewhere", {{}, {}, {}, QUrl(QStringLiteral("http://collector.invalid"))}, false, false},
        {"plain http to this machine", {{}, {}, {}, QUrl(QStringLiteral("http://127.0.0.1:9"))}, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row has a settings file of its own, so nothing one row stores can influence the
        // next.
        UserDefaults settings(filePath(QString::fromLatin1(row.name)));
        Analytics analytics(fixtureContext(), &settings);
        RegisteredAnalytics r = AnalyticsServices::registerConfiguredServices(analytics, row.services, settings);
        EXPECT_EQ(bool(r.eventClient), row.client);
        EXPECT_EQ(bool(r.collectorQueue), row.queue);
        // The error logger comes with either service, and there is one logger even when both
        // exist.
        EXPECT_EQ(bool(r.errorLogger), row.client || row.queue);
        EXPECT_EQ(analytics.serviceCount(), std::size_t(row.client) + std::size_t(row.queue));
        // TearDown knows only the fixture's own member, so a row has to take its logger out of the
        // shared log itself.
        if (r.errorLogger)
            Log::shared().removeLogger(r.errorLogger);
        // No owner is passed to the registration here. The objects are deleted inside the row,
        // before the settings and the analytics made for it go.
        delete r.eventClient;
        delete r.collectorQueue;
    }
}

TEST_F(ServicesRegistration, TheMachineIdNeverLeavesTheProcess)
{
    const QByteArray machineId = "00112233445566778899aabbccddeeff";
    const QString machineIdPath = filePath(QStringLiteral("machine-id"));
    {
        // The inner block closes the file and so flushes it before Analytics is given its path.
        QFile file(machineIdPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(machineId + "\n");
    }
    LocalHttpServer server;
    ASSERT_TRUE(server.listen());
    UserDefaults settings(settingsPath());
    Analytics analytics(fixtureContext({machineIdPath}), &settings);
    registered = AnalyticsServices::registerConfiguredServices(
        analytics,
        {QStringLiteral("p"), QStringLiteral("K"), server.url().resolved(QUrl(QStringLiteral("/outside"))), server.url()},
        settings);
    ASSERT_TRUE(registered.eventClient && registered.collectorQueue);
    analytics.beginSession();
    // The session's start and nine events make ten, enough for the collector queue to send without
    // being told to.
    for (int n = 0; n < 9; ++n)
        analytics.logGenericEvent(QStringLiteral("n"));
    ASSERT_TRUE(waitUntil([&] { return !registered.collectorQueue->busy(); }));
    // The file is read raw below, so pending values have to be written out first.
    ASSERT_TRUE(settings.synchronize());
    QFile stored(settingsPath());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray settingsFile = stored.readAll();
    EXPECT_TRUE(settingsFile.contains("queuedEvents"));
    EXPECT_FALSE(settingsFile.contains(machineId));

    registered.eventClient->uploadQueuedEvents();
    // One request is the collector's batch, the other the upload just started for the outside
    // service.
    ASSERT_TRUE(server.waitForRequests(2));
    const QString deviceId = analytics.contextProvider().deviceIdentifier();
    // The machine identifier is also 32 characters long, so the length alone would not tell the
    // two apart; the searches below do.
    EXPECT_EQ(deviceId.size(), 32);
    for (const auto& request : server.requests()) {
        // A search in the compressed bytes would find nothing and let the checks for absent texts
        // pass for the wrong reason.
        const QByteArray body = gunzip(request.body);
        // Finding the device identifier also proves that the body was unpacked and carries the
        // context, which gives the absences checked next their meaning.
        EXPECT_TRUE(body.contains(deviceId.toLatin1())) << request.path.constData();
        EXPECT_FALSE(body.contains(machineId)) << request.path.constData();
        EXPECT_FALSE(body.contains("keen")) << request.path.constData();
        EXPECT_FALSE(body.contains("ipAddress")) << request.path.constData();
    }
}
