// What survives the end of a process: records queued before an exit, a
// kill during a request, and writes that fail on a full disk.
#include "AnalyticsTestSupport.h"
#include "NumberedRecords.h"
#include "common/LocalHttpServer.h"

#include "analytics/CollectorUploadQueue.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

using namespace sm;
using namespace sm::test;

namespace {

using Response = LocalHttpServer::Response;

// Runs the queue helper as a separate process on one settings file and compares what reaches a
// local server with what remains in that file. Each run logs count numbered events starting at
// first, so the numbers show which records were kept, sent or lost. The server lives in the test's
// own process and answers only while the event loop turns, so the tests wait for the helper by
// turning that loop. Later runs in a test build on the file left by earlier ones, so the order of
// the runs matters.
class Restart : public SettingsFixture {
protected:
    void SetUp() override { ASSERT_TRUE(server.listen()); }

    // Starts the helper; the event loop turns while it runs, so the server answers.
    std::unique_ptr<QProcess> startHelper(int count, int first, const QString& collector = {},
                                          const QStringList& prefix = {})
    {
        auto process = std::make_unique<QProcess>();
        // The first argument becomes the program. With a prefix of prlimit and --fsize=N, prlimit
        // is started and the helper is its first command word; with no prefix the helper itself is
        // started.
        QStringList args = prefix;
        args << QStringLiteral(ANALYTICS_QUEUE_HELPER) << settingsPath()
             << (collector.isEmpty() ? server.url().toString() : collector) << QString::number(count)
             << QString::number(first);
        process->start(args.takeFirst(), args);
        EXPECT_TRUE(process->waitForStarted(5000));
        return process;
    }

    QString runHelper(int count, int first, const QStringList& prefix = {}, QString* errors = nullptr)
    {
        auto process = startHelper(count, first, {}, prefix);
        // QProcess::waitForFinished would block this thread and the server with it, and a helper
        // waiting for its answer would then wait until its own deadline.
        EXPECT_TRUE(waitUntil([&] { return process->state() == QProcess::NotRunning; }, 20000));
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        // The message is evaluated only when the check fails, so on success the error output is
        // still unread for the caller below.
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
        if (errors)
            *errors = QString::fromUtf8(process->readAllStandardError());
        return QString::fromUtf8(process->readAllStandardOutput()).trimmed();
    }

    static std::vector<int> numbers(const QJsonArray& records) { return test::recordNumbers(records); }
    static std::vector<int> range(int from, int to) { return test::numberRange(from, to); }
    std::vector<int> stored() const
    {
        // A new UserDefaults on the same path shows what the helper left on disk, not what some
        // process still holds in memory.
        UserDefaults settings(settingsPath());
        std::vector<int> out;
        for (const QJsonObject& record : CollectorUploadQueue::storedEvents(settings))
            out.push_back(record[QStringLiteral("info")][QStringLiteral("n")].toInt());
        return out;
    }

    LocalHttpServer server;
};

} // namespace

TEST_F(Restart, NineRecordsWaitForTheNextRun)
{
    // Ten records make the queue send. Nine stay in the file, and the single record of the next
    // run, number 10, completes the batch.
    EXPECT_EQ(runHelper(9, 1), QStringLiteral("errorEvents=0 queued=9"));
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(runHelper(1, 10), QStringLiteral("errorEvents=0 queued=0"));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(numbers(gunzipJsonArray(server.requests()[0].body)), range(1, 10));
    EXPECT_TRUE(stored().empty());
}

TEST_F(Restart, AKillDuringARequestLosesNothing)
{
    // The request arrives but gets no answer, so the helper is certainly in the middle of it when
    // it is killed.
    server.enqueue(Response::held());
    auto process = startHelper(10, 1);
    ASSERT_TRUE(server.waitForRequests(1, 10000));
    process->kill();
    ASSERT_TRUE(process->waitForFinished(5000));
    server.release();
    // The records must stay on disk until the answer is in; dropping them when the request starts
    // would leave this list empty.
    EXPECT_EQ(stored(), range(1, 10));

    // The ten stored records and the ten new ones go out together, so the second request holds 1
    // to 20.
    EXPECT_EQ(runHelper(10, 11), QStringLiteral("errorEvents=0 queued=0"));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(numbers(gunzipJsonArray(server.requests()[1].body)), range(1, 20));
}

TEST_F(Restart, AFullDiskKeepsTheOldFileAndTheRecordsInMemory)
{
    if (QStandardPaths::findExecutable(QStringLiteral("prlimit")).isEmpty())
        GTEST_SKIP() << "prlimit is not installed";
    EXPECT_EQ(runHelper(5, 1), QStringLiteral("errorEvents=0 queued=5"));
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The limit is exactly the size of the file with five records, so a file that holds more
    // records than that cannot be written in full.
    const QStringList limit{QStringLiteral("prlimit"), QStringLiteral("--fsize=%1").arg(before.size())};

    // Writes fail; nothing is sent yet; the file keeps its old content.
    QString errors;
    // Five records read from the file and four new ones, 6 to 9, make nine, one short of a batch.
    EXPECT_EQ(runHelper(4, 6, limit, &errors), QStringLiteral("errorEvents=0 queued=9"));
    EXPECT_TRUE(errors.contains(QStringLiteral("could not be written"))) << errors.toStdString();
    // The failed write has to be reported as a warning. An error line could itself become an event
    // and add to the queue that cannot be written.
    EXPECT_FALSE(errors.contains(QStringLiteral("ERROR"))) << errors.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    QSettings parsed(settingsPath(), QSettings::IniFormat);
    EXPECT_EQ(parsed.status(), QSettings::NoError);
    EXPECT_EQ(stored(), range(1, 5));

    // The tenth record sends every record, the unwritten ones from memory.
    EXPECT_EQ(runHelper(5, 6, limit, &errors), QStringLiteral("errorEvents=0 queued=0"));
    // Records 6 to 9 of the previous run ended with its process, so this run logs 6 to 10 again.
    // With 1 to 5 from the file that makes ten, and one request carries them.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(numbers(gunzipJsonArray(server.requests()[0].body)), range(1, 10));
}

TEST_F(Restart, ADefaultBuildOpensNoInternetSocket)
{
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
        GTEST_SKIP() << "strace is not installed";
    const QString trace = filePath(QStringLiteral("trace"));
    auto process = std::make_unique<QProcess>();
    // The -f switch follows threads and child processes as well, so a socket opened on a network
    // thread would also be in the trace. The collector "-" sets up no service, and 1000 events are
    // far more than a batch.
    process->start(QStringLiteral("strace"), {QStringLiteral("-f"), QStringLiteral("-e"), QStringLiteral("trace=socket,connect"),
                                              QStringLiteral("-o"), trace, QStringLiteral(ANALYTICS_QUEUE_HELPER),
                                              settingsPath(), QStringLiteral("-"), QStringLiteral("1000"),
                                              QStringLiteral("1")});
    ASSERT_TRUE(process->waitForFinished(30000));
    // Some environments, such as restricted containers, forbid ptrace; strace then fails before
    // the helper has shown anything.
    if (process->exitCode() != 0 && process->readAllStandardError().contains("ptrace"))
        GTEST_SKIP() << "tracing is not permitted here";
    // The -1 is what the helper prints when there is no collector queue, as distinct from an empty
    // queue, which prints 0.
    EXPECT_EQ(QString::fromUtf8(process->readAllStandardOutput()).trimmed(), QStringLiteral("errorEvents=0 queued=-1"));
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray calls = file.readAll();
    // The text also matches AF_INET6. Local sockets, AF_UNIX, are allowed.
    EXPECT_FALSE(calls.contains("AF_INET")) << calls.constData();
    EXPECT_FALSE(QFile::exists(settingsPath()));
}
