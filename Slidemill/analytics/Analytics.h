#pragma once
// The hub every usage event passes through: it hands each event, with the
// current session and the context provider, to every registered service in
// registration order. Without a registered service an event goes nowhere;
// services are registered only when the build configures them.
//
// Events may be logged from any thread (error events come from wherever the
// error was written). Services are registered at start-up, before the first
// event; a registration after it is refused, so the list never changes while
// another thread reads it.

#include "analytics/AnalyticsContextProvider.h"
#include "analytics/AnalyticsEvent.h"
#include "analytics/AnalyticsService.h"
#include "analytics/AnalyticsSession.h"
#include "analytics/PresentationAnalyticsFactory.h"
#include "analytics/SourceNamesProvider.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QObject;

namespace sm {

class AnalyticsPresentation;
class UserDefaults;

class Analytics {
public:
    using Clock = std::function<QDateTime()>;

    // The install flag is kept in the given settings (the standard ones when
    // none); the clock dates sessions and durations (the system clock when none).
    explicit Analytics(std::shared_ptr<const AnalyticsContextProvider> contextProvider = nullptr,
                       UserDefaults* settings = nullptr, Clock clock = nullptr);
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Appends a service; false (and a warning) once an event has been logged.
    bool registerService(std::shared_ptr<AnalyticsService> service);
    std::size_t serviceCount() const;

    void logEvent(const AnalyticsEvent& event);

    // A new session starting now, then "begin" in "Session".
    void beginSession();
    // "end" in "Session" with "duration" (seconds), then no session. Nothing
    // without a session.
    void endSession();
    std::shared_ptr<const AnalyticsSession> session() const { return m_session.load(); }

    const AnalyticsContextProvider& contextProvider() const { return *m_contextProvider; }
    const PresentationAnalyticsFactory& presentationAnalyicsFactory() const { return m_presentationFactory; }
    const SourceNamesProvider& sourceNamesProvider() const { return m_sourceNamesProvider; }

    // The settings key of the install flag (any stored value counts as set).
    static inline const QString InstallKey = QStringLiteral("SlidemillAnalyticsInstallKey");

    // One operation per kind of event. Senders are the objects a command
    // came from (nothing when called by the program itself).
    void logAppLaunched();
    void logNewDocument(const QObject* sender);
    void logOpenDocument(const QObject* sender);
    void logHelpOpened();
    void logClearCache(const QObject* sender, bool accepted);
    void logVisitSlidemillWebsite();
    void logVisitSlidemillTutorialsWebsite();
    void logDisplayAboutWindow();
    void logWindowEnteredFullscreen(const QObject* sender);

    void logExportOfPresentation(const AnalyticsPresentation& presentation, bool printBuildSteps,
                                 bool includePresenterNotes, ExportType exportType);
    void logExportCancelled();

    // mode: presenting or rehearsing; startDate: when presenting began.
    void logPresentationStarted(const AnalyticsPresentation& presentation, PresentationMode mode);
    void logPresentationFinished(const AnalyticsPresentation& presentation, PresentationMode mode, const QDateTime& startDate);
    void logFlippedDisplaysForPresentation(const AnalyticsPresentation& presentation, PresentationMode mode);
    // blackScreenShown: whether the black screen shows at the time of the call.
    void logBlackscreenEnabledForPresentation(const AnalyticsPresentation& presentation, PresentationMode mode,
                                              bool blackScreenShown);

    void logOpenPreferences();
    void logEditorChooserSelectedEditor(const QString& name);
    void logEditorChooserCancelled();

    void logCopySlideEventForPresentation(const AnalyticsPresentation& presentation, const QObject* sender);
    void logExportEventForPresentation(const AnalyticsPresentation& presentation, const QObject* sender);
    void logShowInFileManagerEventForPresentation(const AnalyticsPresentation& presentation, const QObject* sender);
    void logEditEventForPresentation(const AnalyticsPresentation& presentation, const QObject* sender);
    void logSlideWindowOpenedForPresentation(const AnalyticsPresentation& presentation);

    void logLibraryWindowOpened(qint64 numberOfRecents);
    void logOpenFromRecents(const QUrl& fileURL, bool isExamplePresentation, const QObject* sender);

    void logPresentationAtURLDidUpdate(const QUrl& fileURL);

    void logGenericError(const QString& message, const QString& fileName, quint64 line);

    // One building operation per collection.
    void logGenericEvent(const QString& name, std::optional<QVariantMap> properties = std::nullopt);
    void logExportEvent(const QString& name, std::optional<QVariantMap> properties = std::nullopt);
    void logPresentationEvent(const QString& name, std::optional<QVariantMap> properties = std::nullopt);
    void logEditorChooserEvent(const QString& name, std::optional<QVariantMap> properties = std::nullopt);
    void logSlideWindowEvent(const QString& name, std::optional<QVariantMap> properties = std::nullopt);
    void logLibraryWindowEvent(const QString& name, std::optional<QVariantMap> properties = std::nullopt);
    void logErrorEvent(const QString& name, std::optional<QVariantMap> properties = std::nullopt);

private:
    QString sourceName(const QObject* sender) const;
    void logSlideWindowEventForPresentation(const QString& name, const AnalyticsPresentation& presentation,
                                            const QObject* sender);
    UserDefaults& settings() const;

    std::shared_ptr<const AnalyticsContextProvider> m_contextProvider;
    UserDefaults* m_settings;
    Clock m_clock;
    PresentationAnalyticsFactory m_presentationFactory;
    SourceNamesProvider m_sourceNamesProvider;

    mutable std::mutex m_registrationMutex;
    std::atomic<bool> m_registrationClosed{false};
    std::vector<std::shared_ptr<AnalyticsService>> m_services;
    std::atomic<std::shared_ptr<const AnalyticsSession>> m_session;
};

} // namespace sm
