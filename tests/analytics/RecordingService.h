#pragma once
// An analytics service that records what the hub hands it, for tests that
// check which usage events were sent.

#include "analytics/AnalyticsContextProvider.h"
#include "analytics/AnalyticsService.h"

#include <QStringList>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace sm::test {

struct LoggedEvent {
    AnalyticsEvent event;
    std::shared_ptr<const AnalyticsSession> session;
};

class RecordingService : public AnalyticsService {
public:
    void logEvent(const AnalyticsEvent& event, const std::shared_ptr<const AnalyticsSession>& session,
                  const AnalyticsContextProvider&) override
    {
        std::lock_guard lock(mutex);
        events.push_back({event, session});
    }
    std::vector<LoggedEvent> taken()
    {
        std::lock_guard lock(mutex);
        return std::exchange(events, {});
    }
    // The names of the events recorded since the last taking, in order.
    QStringList takenNames()
    {
        QStringList names;
        for (const LoggedEvent& logged : taken())
            names << logged.event.name();
        return names;
    }
    // The last event of the name, while nothing more is recorded.
    const AnalyticsEvent* last(const QString& name)
    {
        std::lock_guard lock(mutex);
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->event.name() == name)
                return &it->event;
        return nullptr;
    }

    std::mutex mutex;
    std::vector<LoggedEvent> events;
};

} // namespace sm::test
