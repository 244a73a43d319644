#pragma once
// The service of the program's own collector: each event becomes a
// self-contained record (context, schema version, properties as "info",
// name, collection, date), made where the event is logged and appended to
// the upload queue on the main thread.

#include "analytics/AnalyticsService.h"

#include <QJsonObject>
#include <QPointer>

namespace sm {

class CollectorUploadQueue;

class DefaultAnalyticsService : public AnalyticsService {
public:
    static constexpr int SchemaVersion = 2;

    // The queue lives on the main thread; records logged after it is gone
    // are dropped.
    explicit DefaultAnalyticsService(CollectorUploadQueue* queue);

    void logEvent(const AnalyticsEvent& event, const std::shared_ptr<const AnalyticsSession>& session,
                  const AnalyticsContextProvider& contextProvider) override;

    // The record of an event made at the given time (seconds since 1970).
    static QJsonObject recordFromEvent(const AnalyticsEvent& event, const AnalyticsContextProvider& contextProvider,
                                       double date);

private:
    QPointer<CollectorUploadQueue> m_queue;
};

} // namespace sm
