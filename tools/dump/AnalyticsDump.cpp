/*
 * Replays a fixed series of usage operations on a throwaway analytics object and returns the
 * collector records they produce as JSON, along with which services are configured and the device
 * identifier. An in-memory service turns each event into a record as it arrives, and a sample
 * presentation supplies fixed answers about the deck. The service is registered before the session
 * begins, so that it is in place for the whole series, and its records are read after the session
 * has ended. Clock, start date and settings file are the dump's own.
 */
#include "AnalyticsDump.h"

#include "analytics/Analytics.h"
#include "analytics/AnalyticsPresentation.h"
#include "analytics/AnalyticsServices.h"
#include "analytics/DefaultAnalyticsService.h"
#include "foundation/RezovadorIdeConfiguration.h"
#include "platform/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTextStream>

#include <mutex>

namespace sm::dump {

namespace {

// Collects the record the collector would make of each event, dated 0 so
// that two dumps compare.
class SampleRecords : public AnalyticsService {
public:
    // Builds the record with the default service's own static function, so the dump shows that
    // format, but only appends it to the array. The session is ignored because the event and the
    // context are all the record needs.
    void logEvent(const AnalyticsEvent& event, const std::shared_ptr<const AnalyticsSession>&,
                  const AnalyticsContextProvider& contextProvider) override
    {
        std::lock_guard lock(m_mutex);
        m_records.append(DefaultAnalyticsService::recordFromEvent(event, contextProvider, 0.0));
    }
    // Hands out a copy taken under the lock, so an event logged later does not alter what the
    // caller holds.
    QJsonArray records() const
    {
        std::lock_guard lock(m_mutex);
        return m_records;
    }

private:
    // Mutable because records() is const and still has to lock it.
    mutable std::mutex m_mutex;
    QJsonArray m_records;
};

// Fixed answers keep the records independent of a real deck; the empty URL stands for a
// presentation without a file.
class SamplePresentation : public AnalyticsPresentation {
public:
    std::optional<QString> analyticsThemeIdentifier() const override { return QStringLiteral("zurich"); }
    std::optional<QString> analyticsColorSchemeIdentifier() const override { return QStringLiteral("scheme3"); }
    qint64 analyticsAspectRatio() const override { return 0; }
    QUrl analyticsFileURL() const override { return {}; }
};

} // namespace

QJsonObject analyticsDump()
{
    const RezovadorIdeConfiguration configuration;
    const auto services = AnalyticsServiceSettings::fromConfiguration(configuration);
    const QJsonObject configured{
        {QStringLiteral("outsideService"), services.keenConfigured()},
        {QStringLiteral("collector"), services.collectorConfigured()},
        {QStringLiteral("crashReports"), !configuration.hockeyappAppIdentifier().isEmpty()},
    };

    // Private settings, so the install flag of the user's own stays untouched.
    QTemporaryDir scratch;
    // The temporary folder is declared before the settings, and these before the analytics object
    // that points to them. Destruction runs in reverse, so each outlives what uses it.
    UserDefaults settings(scratch.filePath(QStringLiteral("dump.conf")));
    // The clock stands still at second 0, the same moment as the start time passed to the finished
    // presentation below, so a duration taken between the two is 0.
    Analytics analytics(nullptr, &settings, [] { return QDateTime::fromSecsSinceEpoch(0, Qt::UTC); });
    // Kept as a shared pointer here as well, because the records are fetched from it after the
    // last operation.
    auto samples = std::make_shared<SampleRecords>();
    analytics.registerService(samples);

    const SamplePresentation presentation;
    const QUrl file;
    const QDateTime started = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    analytics.beginSession();
    analytics.logAppLaunched();
    analytics.logNewDocument(nullptr);
    analytics.logOpenDocument(nullptr);
    analytics.logHelpOpened();
    analytics.logClearCache(nullptr, true);
    analytics.logVisitSlidemillWebsite();
    analytics.logVisitSlidemillTutorialsWebsite();
    analytics.logDisplayAboutWindow();
    analytics.logWindowEnteredFullscreen(nullptr);
    analytics.logExportOfPresentation(presentation, true, true, ExportType::PDF);
    analytics.logExportCancelled();
    analytics.logPresentationStarted(presentation, PresentationMode::Presenting);
    analytics.logPresentationFinished(presentation, PresentationMode::Rehearsing, started);
    analytics.logFlippedDisplaysForPresentation(presentation, PresentationMode::Presenting);
    analytics.logBlackscreenEnabledForPresentation(presentation, PresentationMode::Presenting, true);
    analytics.logOpenPreferences();
    analytics.logEditorChooserSelectedEditor(QStringLiteral("editor"));
    analytics.logEditorChooserCancelled();
    analytics.logCopySlideEventForPresentation(presentation, nullptr);
    analytics.logExportEventForPresentation(presentation, nullptr);
    analytics.logShowInFileManagerEventForPresentation(presentation, nullptr);
    analytics.logEditEventForPresentation(presentation, nullptr);
    analytics.logSlideWindowOpenedForPresentation(presentation);
    analytics.logLibraryWindowOpened(3);
    analytics.logOpenFromRecents(file, false, nullptr);
    analytics.logPresentationAtURLDidUpdate(file);
    analytics.logGenericError(QStringLiteral("Cannot read <path>"), QStringLiteral("Reader.cpp"), 42);
    analytics.endSession();

    // Reading the records only now includes whatever ending the session logs.
    return {
        {QStringLiteral("configured"), configured},
        {QStringLiteral("deviceId"), analytics.contextProvider().deviceIdentifier()},
        {QStringLiteral("records"), samples->records()},
    };
}

int runAnalyticsDump(const QStringList& args)
{
    if (!args.isEmpty()) {
        QTextStream(stderr) << "slidemill-dump analytics takes no arguments\n";
        return 2;
    }
    QTextStream(stdout) << QJsonDocument(analyticsDump()).toJson(QJsonDocument::Indented);
    return 0;
}

} // namespace sm::dump
