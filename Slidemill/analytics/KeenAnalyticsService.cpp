/*
 * Builds one map from an event, its context and its session, and hands it to the porter under the
 * event's collection name. An error text from the porter ends in a warning here and is not passed
 * on to the caller.
 */
#include "analytics/KeenAnalyticsService.h"

#include "analytics/AnalyticsContextProvider.h"
#include "platform/Log.h"

namespace sm {

KeenAnalyticsService::KeenAnalyticsService(std::shared_ptr<AnalyticsEventPorter> eventPorter)
    : m_eventPorter(std::move(eventPorter))
{
}

QVariantMap KeenAnalyticsService::propertiesFromEvent(const AnalyticsEvent& event,
                                                      const AnalyticsContextProvider& contextProvider,
                                                      const std::shared_ptr<const AnalyticsSession>& session)
{
    QVariantMap record{{QStringLiteral("event"), event.name()}};
    if (event.properties())
        record.insert(*event.properties());
    // Inserting a map replaces keys already present, so an event property gives way to a context
    // entry of the same name.
    record.insert(contextProvider.analyticsContext());
    if (session)
        record.insert(QStringLiteral("session"), QVariantMap{{QStringLiteral("identifier"), session->identifier()}});
    return record;
}

void KeenAnalyticsService::logEvent(const AnalyticsEvent& event, const std::shared_ptr<const AnalyticsSession>& session,
                                    const AnalyticsContextProvider& contextProvider)
{
    // A warning, not an error line: KeenLogwrightLogger turns error lines into events, which could
    // lead back here.
    if (const auto error = m_eventPorter->addEvent(event.collection(), propertiesFromEvent(event, contextProvider, session)))
        logWarning(QStringLiteral("Error while logging keen event: %1").arg(*error));
}

} // namespace sm
