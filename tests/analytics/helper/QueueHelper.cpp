// Logs numbered events through the configured analytics services, waits
// for a request in flight to end, prints what happened and exits:
//   analytics-queue-helper SETTINGS COLLECTOR_URL COUNT FIRST
// COLLECTOR_URL "-" configures no service (a default build). A full disk is
// simulated by a file-size limit; the signal that limit raises is ignored so
// that writes fail the way they do on a full disk.
#include "analytics/Analytics.h"
#include "analytics/AnalyticsServices.h"
#include "analytics/CollectorUploadQueue.h"
#include "analytics/KeenLogwrightLogger.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTextStream>

#include <atomic>
#include <csignal>

namespace {

class ErrorEventCounter : public sm::AnalyticsService {
public:
    void logEvent(const sm::AnalyticsEvent& event, const std::shared_ptr<const sm::AnalyticsSession>&,
                  const sm::AnalyticsContextProvider&) override
    {
        if (event.collection() == QLatin1String("Error"))
            ++count;
    }
    std::atomic<int> count{0};
};

} // namespace

int main(int argc, char** argv)
{
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    sm::Log::shared().addLogger(std::make_shared<sm::ConsoleLogger>(sm::LogLevel::Warning));

    sm::UserDefaults settings(args[1]);
    // Owns the services' objects; goes before the settings they write.
    QObject owner;
    sm::Analytics analytics(nullptr, &settings);
    sm::AnalyticsServiceSettings services;
    if (args[2] != QLatin1String("-"))
        services.collectorURL = QUrl(args[2]);
    const sm::RegisteredAnalytics registered =
        sm::AnalyticsServices::registerConfiguredServices(analytics, services, settings, nullptr, &owner);
    auto errors = std::make_shared<ErrorEventCounter>();
    analytics.registerService(errors);

    const int count = args[3].toInt();
    const int first = args[4].toInt();
    for (int i = 0; i < count; ++i)
        analytics.logGenericEvent(QStringLiteral("helperEvent"), QVariantMap{{QStringLiteral("n"), first + i}});

    if (auto* queue = registered.collectorQueue) {
        QDeadlineTimer deadline(10000);
        while (queue->busy() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if (registered.errorLogger)
        sm::Log::shared().removeLogger(registered.errorLogger);
    QTextStream(stdout) << "errorEvents=" << errors->count.load()
                        << " queued=" << (registered.collectorQueue ? registered.collectorQueue->count() : -1) << "\n";
    return 0;
}
