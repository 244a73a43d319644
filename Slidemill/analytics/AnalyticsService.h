#pragma once
// What the analytics hub hands every event to. Services are called on the
// thread that logged the event (error events come from any thread), so each
// protects its own state.

#include "analytics/AnalyticsEvent.h"
#include "analytics/AnalyticsSession.h"

#include <memory>

namespace sm {

class AnalyticsContextProvider;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // session: nothing outside a session.
    virtual void logEvent(const AnalyticsEvent& event, const std::shared_ptr<const AnalyticsSession>& session,
                          const AnalyticsContextProvider& contextProvider) = 0;
};

} // namespace sm
