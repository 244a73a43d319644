#pragma once
// The client of the outside analytics service: events are kept in memory
// until uploadQueuedEvents() posts them, all in one gzip JSON request
// {"projectId": …, "collections": {name: [events…]}} to the service's
// address. The write key travels only in the Authorization header and is
// never logged. Events stay queued until a 2xx answer; one upload at a time.

#include "analytics/AnalyticsEventPorter.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <deque>
#include <functional>
#include <mutex>

class QNetworkAccessManager;

namespace sm {

class AnalyticsEventClient : public QObject, public AnalyticsEventPorter {
    Q_OBJECT
public:
    // Events kept at most; the oldest go first.
    static constexpr int MaximumQueuedEvents = 1000;
    static constexpr int DefaultTransferTimeoutMs = 60000;

    // network: the access manager to send with (one of its own when none).
    AnalyticsEventClient(QString projectId, QString writeKey, QUrl apiURL, QNetworkAccessManager* network = nullptr,
                         QObject* parent = nullptr);
    ~AnalyticsEventClient() override;

    std::optional<QString> addEvent(const QString& collection, const QVariantMap& event) override;
    int queuedEventCount() const;

    // Main thread. Posts every queued event; the completion learns whether
    // they were delivered (false at once while another upload runs).
    void uploadQueuedEvents(std::function<void(bool delivered)> completion = nullptr);

    void setTransferTimeout(int milliseconds) { m_transferTimeoutMs = milliseconds; }

private:
    struct QueuedEvent {
        QString collection;
        QVariantMap event;
    };

    QNetworkAccessManager* network();

    QString m_projectId;
    QString m_writeKey;
    QUrl m_apiURL;
    QNetworkAccessManager* m_network;
    int m_transferTimeoutMs = DefaultTransferTimeoutMs;
    bool m_uploading = false;

    mutable std::mutex m_mutex;
    std::deque<QueuedEvent> m_queue;
    quint64 m_droppedEvents = 0;
    bool m_warnedAboutDrops = false;
};

} // namespace sm
