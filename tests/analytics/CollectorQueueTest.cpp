// The own collector's queue against a local server: when it sends, what it
// sends, and that records survive every kind of failed delivery.
#include "AnalyticsTestSupport.h"
#include "NumberedRecords.h"
#include "common/LocalHttpServer.h"

#include "analytics/Analytics.h"
#include "analytics/CollectorUploadQueue.h"
#include "analytics/DefaultAnalyticsService.h"
#include "platform/Log.h"

#include <QJsonObject>
#include <QSettings>
#include <QThread>

using namespace sm;
using namespace sm::test;

namespace {

using Response = LocalHttpServer::Response;

// Logs numbered events through a hub into an upload queue, with a local HTTP server as the
// collector, and reads back what arrived and what stayed stored. A record passes from the hub to
// its service, into the queue and its settings store, and leaves the store once a batch is
// delivered. Ten waiting records start a request, and a failed batch waits for the next ten. The
// queue works through the event loop, so the tests spin it or wait on a condition before they
// check.
struct WarningCatcher {
    QStringList warnings;
    std::mutex mutex;
    // The lambda captures this and writes to errors, which is declared further down. That works
    // because nothing can call it before the constructor body registers the logger, when all
    // members exist.
    std::shared_ptr<Logger> logger = std::make_shared<FunctionLogger>([this](LogLevel level, const QString& m) {
        std::lock_guard lock(mutex);
        if (level == LogLevel::Warning)
            warnings << m;
        if (level == LogLevel::Error)
            errors << m;
    });
    QStringList errors;
    WarningCatcher() { Log::shared().addLogger(logger); }
    // Unregisters before the members go, since the shared log would otherwise call a lambda whose
    // lists are gone.
    ~WarningCatcher() { Log::shared().removeLogger(logger); }
};

// The members depend on each other from the bottom up: the hub's service holds a raw pointer to
// the queue, and the queue is built on the settings. Destruction runs in reverse order of
// declaration, so keep this order.
class CollectorQueue : public SettingsFixture {
protected:
    void SetUp() override
    {
        // Listening comes first because start() takes the server's address for the queue. A failed
        // assertion here skips the test body.
        ASSERT_TRUE(server.listen());
        settings = std::make_unique<UserDefaults>(settingsPath());
    }

    // A hub with the collector service over a queue to the server.
    void start(int timeoutMs = CollectorUploadQueue::DefaultTransferTimeoutMs)
    {
        queue = std::make_unique<CollectorUploadQueue>(server.url(), *settings);
        queue->setTransferTimeout(timeoutMs);
        analytics = std::make_unique<Analytics>(fixtureContext(), settings.get());
        // Has to happen before the first event, as the hub refuses services after that.
        analytics->registerService(std::make_shared<DefaultAnalyticsService>(queue.get()));
    }

    // Both ends are included: log(1, 9) gives nine events, one short of a batch.
    void log(int from, int to)
    {
        for (int n = from; n <= to; ++n)
            analytics->logGenericEvent(QStringLiteral("numbered"), QVariantMap{{QStringLiteral("n"), n}});
    }

    static std::vector<int> numbers(const QJsonArray& records) { return test::recordNumbers(records); }
    static std::vector<int> range(int from, int to) { return test::numberRange(from, to); }

    LocalHttpServer server;
    std::unique_ptr<UserDefaults> settings;
    std::unique_ptr<CollectorUploadQueue> queue;
    std::unique_ptr<Analytics> analytics;
};

} // namespace

TEST_F(CollectorQueue, TheTenthEventSendsAllTenInOrder)
{
    start();
    log(1, 9);
    EXPECT_TRUE(waitUntil([&] { return CollectorUploadQueue::storedEvents(*settings).size() == 9; }));
    // An absence cannot be waited for, so a send at nine records gets 200 ms to show itself.
    spinEventLoop(200);
    EXPECT_TRUE(server.requests().isEmpty());

    // The tenth record has no properties. It therefore counts as number 0 in the list below and
    // tests the empty info object as well.
    analytics->logEvent(AnalyticsEvent(QStringLiteral("bare"), QStringLiteral("Generic")));
    ASSERT_TRUE(server.waitForRequests(1));
    const auto& request = server.requests().front();
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path, QByteArray("/events"));
    EXPECT_EQ(request.headers.value("content-type"), QByteArray("application/json"));
    EXPECT_EQ(request.headers.value("accept"), QByteArray("application/json"));
    EXPECT_EQ(request.headers.value("content-encoding"), QByteArray("gzip"));

    const QByteArray json = gunzip(request.body);
    EXPECT_FALSE(json.contains("\n")) << "compact JSON";
    EXPECT_FALSE(json.contains(": ")) << "compact JSON";
    const QJsonArray records = QJsonDocument::fromJson(json).array();
    ASSERT_EQ(records.size(), 10);
    EXPECT_EQ(numbers(records), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    const QJsonObject first = records[0].toObject();
    // QJsonObject returns its keys sorted, so this compares the set of keys and not the order in
    // which they were written.
    EXPECT_EQ(first.keys(), (QStringList{"application", "collection", "date", "device", "event", "info", "schemaVersion"}));
    EXPECT_EQ(first[QStringLiteral("schemaVersion")].toInt(), 2);
    EXPECT_EQ(first[QStringLiteral("event")].toString(), QStringLiteral("numbered"));
    EXPECT_EQ(first[QStringLiteral("collection")].toString(), QStringLiteral("Generic"));
    // The date is in seconds since the epoch; the tolerance of a minute allows for a slow run.
    EXPECT_NEAR(first[QStringLiteral("date")].toDouble(), double(QDateTime::currentSecsSinceEpoch()), 60.0);
    EXPECT_EQ(records[9][QStringLiteral("info")], QJsonValue(QJsonObject()));

    // The server has the request before the queue has the answer, so the queue is still busy for a
    // moment and its records are still stored.
    ASSERT_TRUE(waitUntil([&] { return !queue->busy(); }));
    EXPECT_EQ(queue->count(), 0);
    EXPECT_TRUE(CollectorUploadQueue::storedEvents(*settings).isEmpty());
}

TEST_F(CollectorQueue, AFailedBatchStaysInFrontAndGoesWithTheTwentiethEvent)
{
    struct Row {
        const char* name;
        std::optional<Response> response; // nothing: the collector refuses connections
    };
    const Row rows[] = {
        {"refused", std::nullopt},
        {"reset mid-answer", Response::resetMidAnswer()},
        {"500", Response::withStatus(500)},
        {"503", Response::withStatus(503)},
        {"429", Response::withStatus(429)},
        {"404", Response::withStatus(404)},
        {"400", Response::withStatus(400)},
        {"302", Response::withStatus(302)},
        {"silence past the time-out", Response::silence()},
    };
    // Each row has its own server, store file and queue, so records left by one failure cannot
    // count towards the next row's batch.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WarningCatcher log;
        LocalHttpServer collector;
        ASSERT_TRUE(collector.listen());
        // Taken while the server listens, because the refused row closes it and later needs the
        // same port again.
        const QUrl url = collector.url();
        UserDefaults store(filePath(QString::fromLatin1(row.name) + QStringLiteral(".conf")));
        if (!row.response)
            collector.close();
        else
            collector.enqueue(*row.response);
        CollectorUploadQueue rowQueue(url, store);
        // Keeps the silent row short: the request is given up after half a second, well inside the
        // ten-second wait below.
        rowQueue.setTransferTimeout(500);
        Analytics hub(fixtureContext(), &store);
        hub.registerService(std::make_shared<DefaultAnalyticsService>(&rowQueue));
        int finished = 0;
        QObject::connect(&rowQueue, &CollectorUploadQueue::batchFinished, [&](bool delivered, int) {
            // The first batch has to fail and the second to succeed: with finished at 0 delivered
            // must be false, with finished at 1 it must be true.
            EXPECT_EQ(finished == 0, !delivered);
            ++finished;
        });
        for (int n = 1; n <= 10; ++n)
            hub.logGenericEvent(QStringLiteral("numbered"), QVariantMap{{QStringLiteral("n"), n}});
        ASSERT_TRUE(waitUntil([&] { return finished == 1; }, 10000));
        EXPECT_EQ(rowQueue.count(), 10);
        EXPECT_FALSE(log.warnings.isEmpty());
        // A failed delivery may warn but not log an error, since error lines can be turned into
        // events and would feed the queue they came from.
        EXPECT_TRUE(log.errors.isEmpty());

        if (!row.response) {
            // Reopens on the old port, as the queue keeps the address it was built with.
            ASSERT_TRUE(collector.listen(url.port()));
        }
        for (int n = 11; n <= 19; ++n)
            hub.logGenericEvent(QStringLiteral("numbered"), QVariantMap{{QStringLiteral("n"), n}});
        spinEventLoop(100);
        EXPECT_EQ(finished, 1) << "nothing is sent before the twentieth record";
        hub.logGenericEvent(QStringLiteral("numbered"), QVariantMap{{QStringLiteral("n"), 20}});
        ASSERT_TRUE(waitUntil([&] { return finished == 2; }, 10000));
        const QJsonArray sent = gunzipJsonArray(collector.requests().last().body);
        // The second request carries the failed ten and the new ten together, oldest first.
        EXPECT_EQ(numbers(sent), range(1, 20));
        EXPECT_EQ(rowQueue.count(), 0);
        // Delivered once: the failed attempt (if it reached the server) and this one.
        EXPECT_EQ(collector.requests().size(), row.response ? 2 : 1);
    }
}

TEST_F(CollectorQueue, OneRequestAtATime)
{
    // The answer is held back until release(), which keeps the first request in flight while more
    // records come in.
    server.enqueue(Response::held());
    start();
    log(1, 10);
    ASSERT_TRUE(server.waitForRequests(1));
    log(11, 20);
    spinEventLoop(300);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.connectionCount(), 1);
    // Records in flight still count until they are delivered: ten sent and ten waiting.
    EXPECT_EQ(queue->count(), 20);

    server.release();
    // No further event is logged here. The end of the first request alone has to start the second,
    // because ten records are already waiting.
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(numbers(gunzipJsonArray(server.requests()[0].body)), range(1, 10));
    EXPECT_EQ(numbers(gunzipJsonArray(server.requests()[1].body)), range(11, 20));
    ASSERT_TRUE(waitUntil([&] { return !queue->busy(); }));
    EXPECT_EQ(queue->count(), 0);
}

TEST_F(CollectorQueue, AStoredValueOfAnotherTypeReadsAsEmpty)
{
    struct Row {
        const char* name;
        QVariant value;
    };
    const Row rows[] = {
        {"number", 42},
        {"map", QVariantMap{{"a", 1}}},
        {"list of strings", QStringList{"a", "b"}},
        {"JSON object text", QStringLiteral("{\"a\":1}")},
        {"broken JSON", QStringLiteral("[{\"a\":")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = filePath(QString::fromLatin1(row.name) + QStringLiteral(".conf"));
        {
            // The inner scope ends this store before another one opens the same path, so the queue
            // meets the value as a later run would.
            UserDefaults store(path);
            store.setValue(CollectorUploadQueue::QueuedEventsKey, row.value);
            store.synchronize();
        }
        UserDefaults store(path);
        EXPECT_TRUE(CollectorUploadQueue::storedEvents(store).isEmpty());
        CollectorUploadQueue rowQueue(server.url(), store);
        EXPECT_EQ(rowQueue.count(), 0);
        rowQueue.append(QJsonObject{{QStringLiteral("event"), QStringLiteral("x")}});
        // An unreadable value must not block the queue: the first append replaces it with a list
        // of one.
        EXPECT_TRUE(waitUntil([&] { return CollectorUploadQueue::storedEvents(store).size() == 1; }));
    }
}

TEST_F(CollectorQueue, KeepsTheNewestThousandAndWarnsOnce)
{
    server.close();
    WarningCatcher log;
    start(200);
    // The local log hides the fixture's log(), so the loop is written out.
    for (int n = 1; n <= 1005; ++n)
        analytics->logGenericEvent(QStringLiteral("numbered"), QVariantMap{{QStringLiteral("n"), n}});
    EXPECT_EQ(queue->count(), 1000);
    ASSERT_TRUE(waitUntil([&] { return !queue->busy(); }, 20000));
    const auto stored = CollectorUploadQueue::storedEvents(*settings);
    ASSERT_EQ(stored.size(), 1000);
    // Of 1005 records the first five are dropped, which leaves 6 to 1005.
    EXPECT_EQ(stored.front()[QStringLiteral("info")][QStringLiteral("n")].toInt(), 6);
    EXPECT_EQ(stored.back()[QStringLiteral("info")][QStringLiteral("n")].toInt(), 1005);
    // Five records are dropped but one warning is expected. The filter leaves out the warnings
    // about failed deliveries.
    EXPECT_EQ(log.warnings.filter(QStringLiteral("oldest are dropped")).size(), 1);
}

TEST_F(CollectorQueue, RecordsFromOtherThreadsAreQueuedOnTheMainThread)
{
    start();
    std::unique_ptr<QThread> thread(QThread::create([this] { log(1, 10); }));
    thread->start();
    // wait() blocks this thread without running its event loop, so records handed over to it are
    // not taken up before the next line.
    ASSERT_TRUE(thread->wait(10000));
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(numbers(gunzipJsonArray(server.requests()[0].body)), range(1, 10));
}
