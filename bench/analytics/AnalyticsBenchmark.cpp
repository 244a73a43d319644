// logPresentationAtURLDidUpdate runs on every save of a presentation, so it
// is part of the save-to-pixels budget. With the collector configured and
// 999 records queued, the event makes the 1,000th record: the queue is
// handed to the settings writer and a batch falls due. Goal: median under
// 2 ms on the main thread (the file itself is written on a worker thread). The collector address is a closed local port, so the
// batch fails at once and stays queued; between runs the queue is put back
// to 999 records (not timed).
#include "analytics/Analytics.h"
#include "analytics/CollectorUploadQueue.h"
#include "analytics/DefaultAnalyticsService.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTcpServer>

#include <benchmark/benchmark.h>

namespace {

QUrl closedLocalPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

void waitWhileInFlight(const sm::CollectorUploadQueue& queue)
{
    QDeadlineTimer deadline(5000);
    while (queue.busy() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_PresentationUpdateWith999Queued(benchmark::State& state)
{
    QTemporaryDir dir;
    sm::UserDefaults settings(dir.filePath(QStringLiteral("Slidemill.conf")));
    const QString talk = dir.filePath(QStringLiteral("talk.md"));
    QFile(talk).open(QIODevice::WriteOnly);
    const QUrl url = QUrl::fromLocalFile(talk);

    // 999 records as the program makes them.
    QString stored;
    {
        sm::UserDefaults scratch(dir.filePath(QStringLiteral("scratch.conf")));
        sm::CollectorUploadQueue filler(closedLocalPort(), scratch);
        sm::Analytics hub(nullptr, &scratch);
        hub.registerService(std::make_shared<sm::DefaultAnalyticsService>(&filler));
        for (int i = 0; i < 999; ++i) {
            hub.logPresentationAtURLDidUpdate(url);
            waitWhileInFlight(filler);
        }
        stored = scratch.value(sm::CollectorUploadQueue::QueuedEventsKey).toString();
    }

    for (auto _ : state) {
        state.PauseTiming();
        settings.setValue(sm::CollectorUploadQueue::QueuedEventsKey, stored);
        settings.synchronize();
        auto queue = std::make_unique<sm::CollectorUploadQueue>(closedLocalPort(), settings);
        sm::Analytics analytics(nullptr, &settings);
        analytics.registerService(std::make_shared<sm::DefaultAnalyticsService>(queue.get()));
        state.ResumeTiming();

        analytics.logPresentationAtURLDidUpdate(url);

        state.PauseTiming();
        if (queue->count() != 1000)
            state.SkipWithError("the record was not queued");
        waitWhileInFlight(*queue);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PresentationUpdateWith999Queued)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
