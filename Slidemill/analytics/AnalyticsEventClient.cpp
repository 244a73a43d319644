/*
 * Queues events in memory and posts them all as one compressed JSON body, grouped by collection.
 * addEvent fills the queue under the mutex; uploadQueuedEvents copies it, sends the copy and
 * removes the sent entries only after delivery, so a failed upload is repeated by the next call.
 * One upload runs at a time, and its flag is not guarded by the mutex, so uploads belong on this
 * object's thread.
 */
#include "analytics/AnalyticsEventClient.h"

#include "analytics/Gzip.h"
#include "analytics/UploadReply.h"
#include "platform/Log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace sm {

AnalyticsEventClient::AnalyticsEventClient(QString projectId, QString writeKey, QUrl apiURL,
                                           QNetworkAccessManager* network, QObject* parent)
    : QObject(parent)
    , m_projectId(std::move(projectId))
    , m_writeKey(std::move(writeKey))
    , m_apiURL(std::move(apiURL))
    , m_network(network)
{
}

AnalyticsEventClient::~AnalyticsEventClient() = default;

// A manager made here is a child of this object and goes with it; one passed to the constructor
// keeps its owner.
QNetworkAccessManager* AnalyticsEventClient::network()
{
    // Made on the first upload, so a client that never uploads opens nothing.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return m_network;
}

std::optional<QString> AnalyticsEventClient::addEvent(const QString& collection, const QVariantMap& event)
{
    if (collection.isEmpty())
        return QStringLiteral("an event needs a collection");
    std::lock_guard lock(m_mutex);
    m_queue.push_back({collection, event});
    // The new event is always kept and the oldest gives way. The counter lets a running upload
    // work out how many of its events have already left the queue.
    if (m_queue.size() > std::size_t(MaximumQueuedEvents)) {
        m_queue.pop_front();
        ++m_droppedEvents;
        if (!m_warnedAboutDrops) {
            m_warnedAboutDrops = true;
            logWarning(QStringLiteral("Analytics: more than %1 events wait for upload; the oldest are dropped")
                           .arg(MaximumQueuedEvents));
        }
    }
    return std::nullopt;
}

int AnalyticsEventClient::queuedEventCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_queue.size());
}

void AnalyticsEventClient::uploadQueuedEvents(std::function<void(bool)> completion)
{
    if (m_uploading) {
        if (completion)
            completion(false);
        return;
    }
    QJsonObject collections;
    std::size_t count = 0;
    quint64 droppedBefore = 0;
    {
        std::lock_guard lock(m_mutex);
        count = m_queue.size();
        // Read under the same lock as the count, so both describe the same queue.
        droppedBefore = m_droppedEvents;
        for (const QueuedEvent& queued : m_queue) {
            // toArray returns a copy, empty for a new collection, so the extended array has to be
            // inserted again.
            QJsonArray events = collections.value(queued.collection).toArray();
            events.append(QJsonObject::fromVariantMap(queued.event));
            collections.insert(queued.collection, events);
        }
    }
    if (count == 0) {
        if (completion)
            completion(true);
        return;
    }
    const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("projectId"), m_projectId},
                                                      {QStringLiteral("collections"), collections}})
                                .toJson(QJsonDocument::Compact);
    const auto body = Gzip::compress(json);
    if (!body) {
        logWarning(QStringLiteral("Analytics: the events could not be compressed"));
        if (completion)
            completion(false);
        return;
    }
    QNetworkRequest request = UploadReply::gzipJsonRequest(m_apiURL, m_transferTimeoutMs);
    request.setRawHeader(QByteArrayLiteral("Authorization"), m_writeKey.toLatin1());
    // Set only after the early returns above, which would otherwise leave the client busy for
    // good.
    m_uploading = true;
    QNetworkReply* reply = network()->post(request, *body);
    connect(reply, &QNetworkReply::finished, this, [this, reply, count, droppedBefore, completion] {
        reply->deleteLater();
        m_uploading = false;
        const bool delivered = UploadReply::delivered(*reply);
        if (delivered) {
            // Only what was sent: events added meanwhile stay queued. Events
            // dropped for the limit meanwhile were the oldest of those sent.
            std::lock_guard lock(m_mutex);
            // With 5 events sent and 2 dropped since, the front 3 are erased. With 5 or more
            // dropped, none of those sent remain and nothing is erased.
            const quint64 droppedSince = m_droppedEvents - droppedBefore;
            const std::size_t sent = droppedSince >= count ? 0 : std::min(std::size_t(count - droppedSince), m_queue.size());
            m_queue.erase(m_queue.begin(), m_queue.begin() + std::ptrdiff_t(sent));
            // Allows a new warning the next time the queue overflows.
            m_warnedAboutDrops = false;
        } else {
            logWarning(QStringLiteral("Analytics: upload of %1 events failed (%2); they stay queued")
                           .arg(count)
                           .arg(UploadReply::failureDescription(*reply)));
        }
        // Runs after the flag is cleared and the lock released, so the callback may start the next
        // upload itself.
        if (completion)
            completion(delivered);
    });
}

} // namespace sm
