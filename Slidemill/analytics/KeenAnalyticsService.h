#pragma once
// The service that hands events to the outside analytics service's client.
// Each event carries its own properties, the context and the session; it
// never asks the outside service to locate the sender (no address, no
// geolocation add-on).

#include "analytics/AnalyticsEventPorter.h"
#include "analytics/AnalyticsService.h"

#include <memory>

namespace sm {

class KeenAnalyticsService : public AnalyticsService {
public:
    explicit KeenAnalyticsService(std::shared_ptr<AnalyticsEventPorter> eventPorter);

    const std::shared_ptr<AnalyticsEventPorter>& eventPorter() const { return m_eventPorter; }

    void logEvent(const AnalyticsEvent& event, const std::shared_ptr<const AnalyticsSession>& session,
                  const AnalyticsContextProvider& contextProvider) override;

    // {"event": name} plus the event's properties, then "device" and
    // "application", then "session" {"identifier"} when there is one; later
    // keys replace earlier ones.
    static QVariantMap propertiesFromEvent(const AnalyticsEvent& event, const AnalyticsContextProvider& contextProvider,
                                           const std::shared_ptr<const AnalyticsSession>& session);

private:
    std::shared_ptr<AnalyticsEventPorter> m_eventPorter;
};

} // namespace sm
