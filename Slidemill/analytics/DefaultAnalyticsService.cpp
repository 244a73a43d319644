/*
 * Builds a JSON record on the thread that logs the event and appends it to the upload queue on the
 * main thread. Time and context are taken before the change of thread, so a record that waits for
 * the main thread still describes the moment of logging.
 */
#include "analytics/DefaultAnalyticsService.h"

#include "analytics/AnalyticsContextProvider.h"
#include "analytics/CollectorUploadQueue.h"
#include "platform/MainQueue.h"

#include <QDateTime>

namespace sm {

DefaultAnalyticsService::DefaultAnalyticsService(CollectorUploadQueue* queue)
    : m_queue(queue)
{
}

QJsonObject DefaultAnalyticsService::recordFromEvent(const AnalyticsEvent& event,
                                                     const AnalyticsContextProvider& contextProvider, double date)
{
    QJsonObject record = QJsonObject::fromVariantMap(contextProvider.analyticsContext());
    // The fixed keys are inserted after the context, so they replace context entries of the same
    // name. An event without properties still gets an empty "info" object.
    record.insert(QStringLiteral("schemaVersion"), SchemaVersion);
    record.insert(QStringLiteral("info"), QJsonObject::fromVariantMap(event.properties().value_or(QVariantMap())));
    record.insert(QStringLiteral("event"), event.name());
    record.insert(QStringLiteral("collection"), event.collection());
    record.insert(QStringLiteral("date"), date);
    return record;
}

void DefaultAnalyticsService::logEvent(const AnalyticsEvent& event, const std::shared_ptr<const AnalyticsSession>&,
                                       const AnalyticsContextProvider& contextProvider)
{
    const double date = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    const QJsonObject record = recordFromEvent(event, contextProvider, date);
    // On the main thread the record is queued before logEvent() returns; from other threads it
    // arrives later.
    if (isMainThread()) {
        if (m_queue)
            m_queue->append(record);
        return;
    }
    // The QPointer is read on the main thread, where the queue lives.
    dispatchAsyncMain([queue = m_queue, record] {
        if (queue)
            queue->append(record);
    });
}

} // namespace sm
