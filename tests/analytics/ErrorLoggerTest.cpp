// Error lines become scrubbed error events; nothing else does.
#include "AnalyticsTestSupport.h"
#include "common/LocalHttpServer.h"

#include "analytics/Analytics.h"
#include "analytics/CollectorUploadQueue.h"
#include "analytics/DefaultAnalyticsService.h"
#include "analytics/ErrorMessageScrubber.h"
#include "analytics/KeenLogwrightLogger.h"
#include "platform/Log.h"

using namespace sm;
using namespace sm::test;

namespace {

// Attaches the error logger to the process-wide log and watches which events reach the hub's
// services. A line logged anywhere goes through the shared log to the logger, which turns errors
// into events with paths and addresses replaced. A recording service keeps the events for
// checking. One test calls the scrubber directly, and another makes uploads fail to show that the
// queue's own messages do not come back as events.
class ErrorLogger : public SettingsFixture {
protected:
    void SetUp() override
    {
        settings = std::make_unique<UserDefaults>(settingsPath());
        analytics = std::make_unique<Analytics>(fixtureContext(), settings.get());
        logger = std::make_shared<KeenLogwrightLogger>(*analytics);
        Log::shared().addLogger(logger);
    }
    // The log outlives the test. Without this, lines from later tests would still reach a logger
    // whose hub is gone.
    void TearDown() override { Log::shared().removeLogger(logger); }

    std::unique_ptr<UserDefaults> settings;
    std::unique_ptr<Analytics> analytics;
    std::shared_ptr<KeenLogwrightLogger> logger;
};

} // namespace

TEST_F(ErrorLogger, OneErrorLineGivesOneScrubbedEvent)
{
    auto recorder = std::make_shared<RecordingService>();
    analytics->registerService(recorder);
    // The expected line is the one right below, so nothing may be put between these two
    // statements.
    const int line = __LINE__ + 1;
    logError(QStringLiteral("Cannot read /home/a/talk.md: denied"));
    logWarning(QStringLiteral("just a warning"));
    logDebug(QStringLiteral("a debug line"));
    // Read without waiting: the event is recorded before logError() returns.
    const auto events = recorder->taken();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event.collection(), QStringLiteral("Error"));
    EXPECT_EQ(events[0].event.name(), QStringLiteral("generic"));
    const QVariantMap properties = *events[0].event.properties();
    EXPECT_EQ(properties.value(QStringLiteral("message")).toString(), QStringLiteral("Cannot read <path>: denied"));
    const QVariantMap location = properties.value(QStringLiteral("location")).toMap();
    // The bare file name is expected, without the directories that __FILE__ may contain.
    EXPECT_EQ(location.value(QStringLiteral("file")).toString(), QStringLiteral("ErrorLoggerTest.cpp"));
    EXPECT_EQ(location.value(QStringLiteral("line")).toInt(), line);
}

TEST(ErrorMessageScrubbing, PathsAndURLs)
{
    // A bare path ends at a space, colon or bracket, while a quoted one runs to its closing quote
    // and may contain spaces. A slash inside a word or number, as in "and/or" or "3/4", does not
    // start a path.
    const std::pair<const char*, const char*> rows[] = {
        {"/home/a/talk.md", "<path>"},
        {"Cannot read /home/a/talk.md: denied", "Cannot read <path>: denied"},
        {"Error reading \"/home/a/My Talk.md\" now", "Error reading \"<path>\" now"},
        {"file '~/talks/a b.md' missing", "file '<path>' missing"},
        {"see ~/x.md", "see <path>"},
        {"fetch https://example.com/a?b=c failed", "fetch <url> failed"},
        {"open file:///home/a/t.md", "open <url>"},
        {"(/tmp/x)", "(<path>)"},
        {"3/4 of slides, and/or more", "3/4 of slides, and/or more"},
        {"no place named here", "no place named here"},
        {"line 3: unexpected '}'", "line 3: unexpected '}'"},
    };
    for (const auto& [input, expected] : rows)
        EXPECT_EQ(ErrorMessageScrubber::scrubbed(QString::fromUtf8(input)), QString::fromUtf8(expected)) << input;
}

TEST_F(ErrorLogger, AFailingUploadGivesNoErrorEvent)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.listen());
    // Set as the default so that any repeated request would fail too.
    server.setDefaultResponse(LocalHttpServer::Response::withStatus(500));
    CollectorUploadQueue queue(server.url(), *settings);
    auto recorder = std::make_shared<RecordingService>();
    analytics->registerService(std::make_shared<DefaultAnalyticsService>(&queue));
    analytics->registerService(recorder);
    int finished = 0;
    QObject::connect(&queue, &CollectorUploadQueue::batchFinished, [&](bool, int) { ++finished; });
    // Ten events fill one batch, which starts the upload.
    for (int n = 0; n < 10; ++n)
        analytics->logGenericEvent(QStringLiteral("n"));
    ASSERT_TRUE(waitUntil([&] { return finished == 1; }));
    // If the failure were logged as an error, the logger would turn it into an event for the same
    // queue, and each failed upload would add to the next.
    for (const auto& logged : recorder->taken())
        EXPECT_NE(logged.event.collection(), QStringLiteral("Error"));
}
