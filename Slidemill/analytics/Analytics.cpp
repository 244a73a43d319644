/*
 * Turns calls about program actions into events with a name, a collection and optional properties,
 * and delivers them synchronously on the calling thread. The specific methods assemble a property
 * map and hand it to a helper that fixes the collection, and the helpers end in logEvent, which
 * loops over the services and writes a debug line. The first pass through logEvent also closes
 * registration, so services have to be registered before anything is logged, including
 * beginSession and logAppLaunched. Session, clock and settings are shared state: the clock dates
 * both sessions and durations, and the settings only remember that the install was reported.
 */
#include "analytics/Analytics.h"

#include "analytics/AnalyticsPresentation.h"
#include "foundation/Services.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>

namespace sm {

namespace {

// These texts are sent as the event's collection, so changing one puts later events in a different
// collection from earlier ones.
const QString kGeneric = QStringLiteral("Generic");
const QString kExport = QStringLiteral("Export");
const QString kPresentation = QStringLiteral("Presentation");
const QString kPreferences = QStringLiteral("Preferences");
const QString kSlideWindow = QStringLiteral("SlideWindow");
const QString kLibraryWindow = QStringLiteral("LibraryWindow");
const QString kPresentationUpdate = QStringLiteral("PresentationUpdate");
const QString kError = QStringLiteral("Error");
const QString kSession = QStringLiteral("Session");

// Keeps missing properties apart from an empty map in the log: no value gives "(none)", an empty
// map gives "{}".
QString describe(const std::optional<QVariantMap>& properties)
{
    if (!properties)
        return QStringLiteral("(none)");
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(*properties)).toJson(QJsonDocument::Compact));
}

// Keeps the milliseconds as a fraction, so 1500 ms gives 1.5. The result is negative when to lies
// before from, for instance after the system clock was set back.
double secondsBetween(const QDateTime& from, const QDateTime& to) { return double(from.msecsTo(to)) / 1000.0; }

} // namespace

// Null or empty arguments are replaced here, so the other methods can use the context provider and
// the clock without a check. The settings pointer is kept as given and not owned: the object
// behind it must outlive this one.
Analytics::Analytics(std::shared_ptr<const AnalyticsContextProvider> contextProvider, UserDefaults* settings,
                     Clock clock)
    : m_contextProvider(contextProvider ? std::move(contextProvider)
                                        : std::make_shared<const AnalyticsContextProvider>())
    , m_settings(settings)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
}

// Made with the default arguments: standard context, standard settings and the system clock in
// UTC.
Analytics& Services::analytics()
{
    return made(m_analytics, [] { return std::make_shared<Analytics>(); });
}

// The fallback is looked up at each call and not in the constructor, so the standard settings are
// not touched until they are needed.
UserDefaults& Analytics::settings() const { return m_settings ? *m_settings : UserDefaults::standard(); }

bool Analytics::registerService(std::shared_ptr<AnalyticsService> service)
{
    // The flag is tested and the service appended under one lock. Otherwise logEvent could close
    // the list between the two steps and then read the vector while it grows.
    std::lock_guard lock(m_registrationMutex);
    if (m_registrationClosed.load()) {
        logWarning(QStringLiteral("Analytics: a service registered after the first event is ignored"));
        return false;
    }
    // Has to be non-null, because logEvent calls through the entries without a check.
    m_services.push_back(std::move(service));
    return true;
}

std::size_t Analytics::serviceCount() const
{
    std::lock_guard lock(m_registrationMutex);
    return m_services.size();
}

void Analytics::logEvent(const AnalyticsEvent& event)
{
    // After the first event this is one atomic load and no lock. Closing takes the mutex so that a
    // registration in progress finishes its append first; the release store paired with this
    // acquire load lets other threads see the completed list. The lock ends with this block,
    // before any service runs, so a service may itself call serviceCount or logEvent without a
    // deadlock.
    if (!m_registrationClosed.load(std::memory_order_acquire)) {
        std::lock_guard lock(m_registrationMutex);
        m_registrationClosed.store(true, std::memory_order_release);
    }
    // From here on the list never changes, so it is read without the lock.
    const auto session = m_session.load();
    // The session was loaded once above, so all services get the same one for this event even if
    // another thread begins or ends a session during the loop.
    for (const auto& service : m_services)
        service->logEvent(event, session, *m_contextProvider);
    // The three texts go into one arg call, which replaces all markers in a single pass. With
    // chained calls, a "%2" inside an event name would be taken for a marker.
    logDebug(QStringLiteral("Logging analytics event %1 to collection %2 with properties %3")
                 .arg(event.name(), event.collection(), describe(event.properties())));
}

void Analytics::beginSession()
{
    // Stored before the event is logged, so that "begin" already carries the new session. A
    // session still running is replaced without an "end" event.
    m_session.store(std::make_shared<const AnalyticsSession>(m_clock()));
    logEvent(AnalyticsEvent(QStringLiteral("begin"), kSession));
}

void Analytics::endSession()
{
    const auto session = m_session.load();
    if (!session)
        return;
    // A session started at 10:00:00.000 and ended at 10:01:30.500 reports 90.5.
    const double duration = secondsBetween(session->startDate(), m_clock());
    logEvent(AnalyticsEvent(QStringLiteral("end"), kSession, QVariantMap{{QStringLiteral("duration"), duration}}));
    // Cleared only after the event, because logEvent reads m_session and "end" should still carry
    // the session it closes.
    m_session.store(nullptr);
}

QString Analytics::sourceName(const QObject* sender) const { return m_sourceNamesProvider.sourceNameForSender(sender); }

// Properties left out stay absent in the event and do not become an empty map; the other
// collection helpers below do the same.
void Analytics::logGenericEvent(const QString& name, std::optional<QVariantMap> properties)
{
    logEvent(AnalyticsEvent(name, kGeneric, std::move(properties)));
}
void Analytics::logExportEvent(const QString& name, std::optional<QVariantMap> properties)
{
    logEvent(AnalyticsEvent(name, kExport, std::move(properties)));
}
void Analytics::logPresentationEvent(const QString& name, std::optional<QVariantMap> properties)
{
    logEvent(AnalyticsEvent(name, kPresentation, std::move(properties)));
}
// Shares the "Preferences" collection with logOpenPreferences, so the event name alone tells the
// two sources apart.
void Analytics::logEditorChooserEvent(const QString& name, std::optional<QVariantMap> properties)
{
    logEvent(AnalyticsEvent(name, kPreferences, std::move(properties)));
}
void Analytics::logSlideWindowEvent(const QString& name, std::optional<QVariantMap> properties)
{
    logEvent(AnalyticsEvent(name, kSlideWindow, std::move(properties)));
}
void Analytics::logLibraryWindowEvent(const QString& name, std::optional<QVariantMap> properties)
{
    logEvent(AnalyticsEvent(name, kLibraryWindow, std::move(properties)));
}
void Analytics::logErrorEvent(const QString& name, std::optional<QVariantMap> properties)
{
    logEvent(AnalyticsEvent(name, kError, std::move(properties)));
}

void Analytics::logAppLaunched()
{
    // Without a service nothing is reported, so the installation stays
    // unreported too (and nothing is stored).
    if (serviceCount() == 0)
        return;
    UserDefaults& store = settings();
    // Only the presence of the key counts: a stored false also suppresses the event.
    if (store.hasStoredValue(InstallKey))
        return;
    // Logged before the flag is stored. If the program stops between the two steps, the install is
    // reported again at the next launch instead of being lost.
    logGenericEvent(QStringLiteral("appInstall"));
    store.setValue(InstallKey, true);
    if (!store.synchronize())
        logWarning(QStringLiteral("Analytics: the install flag could not be stored"));
}

void Analytics::logNewDocument(const QObject* sender)
{
    logGenericEvent(QStringLiteral("openDocument"), QVariantMap{{QStringLiteral("source"), sourceName(sender)}});
}

void Analytics::logOpenDocument(const QObject* sender)
{
    logGenericEvent(QStringLiteral("openDocument"), QVariantMap{{QStringLiteral("source"), sourceName(sender)}});
}

void Analytics::logHelpOpened() { logGenericEvent(QStringLiteral("openHelpbook")); }

// Logged for both answers; "accepted" tells whether the user went through with it.
void Analytics::logClearCache(const QObject* sender, bool accepted)
{
    logGenericEvent(QStringLiteral("clearCache"), QVariantMap{{QStringLiteral("source"), sourceName(sender)},
                                                              {QStringLiteral("accepted"), accepted}});
}

void Analytics::logVisitSlidemillWebsite() { logGenericEvent(QStringLiteral("visitWebsite")); }
void Analytics::logVisitSlidemillTutorialsWebsite() { logGenericEvent(QStringLiteral("visitTutorials")); }
void Analytics::logDisplayAboutWindow() { logGenericEvent(QStringLiteral("openAbout")); }

void Analytics::logWindowEnteredFullscreen(const QObject* sender)
{
    logGenericEvent(QStringLiteral("windowEnteredFullscreen"),
                    QVariantMap{{QStringLiteral("source"), sourceName(sender)}});
}

void Analytics::logExportOfPresentation(const AnalyticsPresentation& presentation, bool printBuildSteps,
                                        bool includePresenterNotes, ExportType exportType)
{
    // The choices form a map of their own, sent under the single key "options", with the
    // presentation's details nested one level deeper.
    const QVariantMap options{
        {QStringLiteral("printBuildSteps"), printBuildSteps},
        {QStringLiteral("includePresenterNotes"), includePresenterNotes},
        {QStringLiteral("type"), m_presentationFactory.exportTypeStringFromExportType(exportType)},
        {QStringLiteral("presentation"), m_presentationFactory.analyticsInfoFromPresentation(presentation)},
    };
    logExportEvent(QStringLiteral("export"), QVariantMap{{QStringLiteral("options"), options}});
}

void Analytics::logExportCancelled() { logExportEvent(QStringLiteral("exportCancelled")); }

// Sends the same properties as logPresentationFinished apart from "duration", so the two events
// can be compared.
void Analytics::logPresentationStarted(const AnalyticsPresentation& presentation, PresentationMode mode)
{
    logPresentationEvent(QStringLiteral("presentationStarted"),
                         m_presentationFactory.presentationPropertiesFromPresentation(presentation, mode));
}

void Analytics::logPresentationFinished(const AnalyticsPresentation& presentation, PresentationMode mode,
                                        const QDateTime& startDate)
{
    QVariantMap properties = m_presentationFactory.presentationPropertiesFromPresentation(presentation, mode);
    // Measured from the caller's start date and not from the session. That date should come from
    // the same time source as m_clock, or the difference means little. An entry already named
    // "duration" would be overwritten.
    properties.insert(QStringLiteral("duration"), secondsBetween(startDate, m_clock()));
    logPresentationEvent(QStringLiteral("presentationFinished"), properties);
}

void Analytics::logFlippedDisplaysForPresentation(const AnalyticsPresentation& presentation, PresentationMode mode)
{
    logPresentationEvent(QStringLiteral("displaysFlipped"),
                         m_presentationFactory.presentationPropertiesFromPresentation(presentation, mode));
}

void Analytics::logBlackscreenEnabledForPresentation(const AnalyticsPresentation& presentation, PresentationMode mode,
                                                     bool blackScreenShown)
{
    // The flag selects the event name and is not sent as a property: true gives
    // "blackscreenEnabled", false "blackscreenDisabled".
    logPresentationEvent(blackScreenShown ? QStringLiteral("blackscreenEnabled") : QStringLiteral("blackscreenDisabled"),
                         m_presentationFactory.presentationPropertiesFromPresentation(presentation, mode));
}

void Analytics::logOpenPreferences() { logEditorChooserEvent(QStringLiteral("open")); }

void Analytics::logEditorChooserSelectedEditor(const QString& name)
{
    logEditorChooserEvent(QStringLiteral("selectedEditor"), QVariantMap{{QStringLiteral("editor"), name}});
}

void Analytics::logEditorChooserCancelled() { logEditorChooserEvent(QStringLiteral("cancelled")); }

// Common path of the copy, export, reveal and edit commands, which differ only in the event name;
// a change to the properties here affects all four.
void Analytics::logSlideWindowEventForPresentation(const QString& name, const AnalyticsPresentation& presentation,
                                                   const QObject* sender)
{
    logSlideWindowEvent(name, QVariantMap{
                                  {QStringLiteral("source"), sourceName(sender)},
                                  {QStringLiteral("presentation"),
                                   m_presentationFactory.analyticsInfoFromPresentation(presentation)},
                              });
}

void Analytics::logCopySlideEventForPresentation(const AnalyticsPresentation& presentation, const QObject* sender)
{
    logSlideWindowEventForPresentation(QStringLiteral("copy"), presentation, sender);
}
// Records that the command was chosen in the slide window, so it lands in "SlideWindow". The
// export itself, with its options, is reported by logExportOfPresentation in "Export".
void Analytics::logExportEventForPresentation(const AnalyticsPresentation& presentation, const QObject* sender)
{
    logSlideWindowEventForPresentation(QStringLiteral("export"), presentation, sender);
}
void Analytics::logShowInFileManagerEventForPresentation(const AnalyticsPresentation& presentation, const QObject* sender)
{
    logSlideWindowEventForPresentation(QStringLiteral("reveal"), presentation, sender);
}
void Analytics::logEditEventForPresentation(const AnalyticsPresentation& presentation, const QObject* sender)
{
    logSlideWindowEventForPresentation(QStringLiteral("edit"), presentation, sender);
}

// Has no sender and therefore no "source", which is why it bypasses the shared helper above.
void Analytics::logSlideWindowOpenedForPresentation(const AnalyticsPresentation& presentation)
{
    logSlideWindowEvent(QStringLiteral("windowOpened"),
                        QVariantMap{{QStringLiteral("presentation"),
                                     m_presentationFactory.analyticsInfoFromPresentation(presentation)}});
}

void Analytics::logLibraryWindowOpened(qint64 numberOfRecents)
{
    logLibraryWindowEvent(QStringLiteral("windowOpened"), QVariantMap{{QStringLiteral("numberOfRecents"), numberOfRecents}});
}

// Only a file URL is at hand here, so "presentation" holds just the identifier and not the fuller
// details the slide window events send.
void Analytics::logOpenFromRecents(const QUrl& fileURL, bool isExamplePresentation, const QObject* sender)
{
    logLibraryWindowEvent(
        QStringLiteral("openFromRecents"),
        QVariantMap{
            {QStringLiteral("source"), sourceName(sender)},
            {QStringLiteral("isExamplePresentation"), isExamplePresentation},
            {QStringLiteral("presentation"),
             QVariantMap{{QStringLiteral("identifier"), m_presentationFactory.identifierForFile(fileURL)}}},
        });
}

// The identifier comes from the same factory call as in logOpenFromRecents, but sits at the top
// level instead of under "presentation". This collection has no helper, so the event is built
// directly.
void Analytics::logPresentationAtURLDidUpdate(const QUrl& fileURL)
{
    logEvent(AnalyticsEvent(QStringLiteral("update"), kPresentationUpdate,
                            QVariantMap{{QStringLiteral("identifier"), m_presentationFactory.identifierForFile(fileURL)}}));
}

// The event name is the constant "generic", so different errors are told apart by the message and
// the nested file and line.
void Analytics::logGenericError(const QString& message, const QString& fileName, quint64 line)
{
    logErrorEvent(QStringLiteral("generic"),
                  QVariantMap{
                      {QStringLiteral("message"), message},
                      {QStringLiteral("location"),
                       QVariantMap{{QStringLiteral("file"), fileName}, {QStringLiteral("line"), line}}},
                  });
}

} // namespace sm
