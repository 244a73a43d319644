/*
 * Takes records through storing, compressing and posting. append() numbers a record, hands the
 * whole queue to the settings writer and marks a send due at multiples of BatchSize; trySend()
 * starts it once the newest record's write has settled. The sequence numbers tie the stages
 * together, because the queue can gain and drop records while a write, a compression or a request
 * runs. A finished write, a batch falling due and a finished request each call trySend(), so a
 * waiting send resumes after whichever comes last.
 */
#include "analytics/CollectorUploadQueue.h"

#include "analytics/BackgroundSettingsWriter.h"
#include "analytics/Gzip.h"
#include "analytics/UploadReply.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace sm {

CollectorUploadQueue::CollectorUploadQueue(QUrl collectorURL, UserDefaults& settings, QNetworkAccessManager* network,
                                           QObject* parent)
    : QObject(parent)
    , m_eventsURL(eventsURL(collectorURL))
    , m_settings(settings)
    , m_network(network)
    , m_writer(new BackgroundSettingsWriter(settings, QueuedEventsKey, this))
{
    m_compressor.setMaxThreadCount(1);
    for (const QJsonObject& record : storedEvents(settings))
        addRecord(QJsonDocument(record).toJson(QJsonDocument::Compact));
    // The loaded records came from the settings and count as written. With three of them all marks
    // stand at 3, above the newest sequence, 2. Nothing is sent yet; the seventh append makes ten
    // and sends them together.
    m_settledSequence = m_handedSequence = m_nextSequence;
    connect(m_writer, &BackgroundSettingsWriter::written, this, &CollectorUploadQueue::onWritten);
}

// The writer, a child, finishes its last write before it goes.
CollectorUploadQueue::~CollectorUploadQueue() = default;

bool CollectorUploadQueue::busy() const
{
    // The last test covers the gap in which the writer is already idle but its queued written()
    // report has not arrived.
    return m_inFlight || m_sendDue || !m_writer->idle() || m_settledSequence < m_handedSequence;
}

QByteArray CollectorUploadQueue::jsonArray(const QList<QByteArray>& items)
{
    // Two brackets and a comma for each item, one byte more than needed: two items of 7 bytes
    // reserve 18 and use 17.
    qsizetype size = 2;
    for (const QByteArray& item : items)
        size += item.size() + 1;
    QByteArray out;
    out.reserve(size);
    out.append('[');
    for (const QByteArray& item : items) {
        if (out.size() > 1)
            out.append(',');
        out.append(item);
    }
    out.append(']');
    return out;
}

QList<QByteArray> CollectorUploadQueue::recordTexts() const
{
    // Shared, not copied: the texts never change once made.
    QList<QByteArray> items;
    items.reserve(qsizetype(m_records.size()));
    for (const Record& record : m_records)
        items.append(record.json);
    return items;
}

QUrl CollectorUploadQueue::eventsURL(const QUrl& collectorURL)
{
    // Trailing slashes go first, so "/api/" and "/api" both give "/api/events", and an empty path
    // gives "/events".
    QUrl url = collectorURL;
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/events"));
    return url;
}

QList<QJsonObject> CollectorUploadQueue::storedEvents(const UserDefaults& settings)
{
    const QVariant value = settings.value(QueuedEventsKey);
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray)
        return {};
    // Text that does not parse gives a document whose array is empty. Elements that are not
    // objects are skipped, and the objects around them are kept.
    const QJsonDocument document = QJsonDocument::fromJson(value.toString().toUtf8());
    QList<QJsonObject> records;
    for (const QJsonValue& item : document.array()) {
        if (item.isObject())
            records.append(item.toObject());
    }
    return records;
}

QList<QJsonObject> CollectorUploadQueue::queuedEvents() const
{
    QList<QJsonObject> records;
    for (const Record& record : m_records)
        records.append(QJsonDocument::fromJson(record.json).object());
    return records;
}

void CollectorUploadQueue::addRecord(QByteArray json)
{
    // Numbers rise by one and are not reused after a drop, so the newest record's sequence is
    // m_nextSequence - 1.
    m_records.push_back({m_nextSequence++, std::move(json)});
    if (m_records.size() <= std::size_t(MaximumRecords))
        return;
    m_records.pop_front();
    if (!m_warnedAboutDrops) {
        m_warnedAboutDrops = true;
        logWarning(QStringLiteral("Analytics: more than %1 records wait for the collector; the oldest are dropped")
                       .arg(MaximumRecords));
    }
}

void CollectorUploadQueue::append(const QJsonObject& record)
{
    addRecord(QJsonDocument(record).toJson(QJsonDocument::Compact));
    store();
    sendIfDue();
}

void CollectorUploadQueue::store()
{
    // The text is joined and converted on the writer's thread.
    m_handedSequence = m_nextSequence;
    // The tag is an exclusive bound: a write holding sequences 0 to 9 carries tag 10.
    m_writer->write([items = recordTexts()] { return QVariant(QString::fromUtf8(jsonArray(items))); }, m_nextSequence);
}

void CollectorUploadQueue::onWritten(quint64 tag, bool stored)
{
    // Advances after a failed write too; otherwise a settings file that cannot be written would
    // hold back every send.
    m_settledSequence = std::max(m_settledSequence, tag);
    // A warning, not an error: an error would itself become an event.
    if (!stored && !m_storeFailing)
        logWarning(QStringLiteral("Analytics: the queued records could not be written to the settings; "
                                  "they are kept in memory"));
    m_storeFailing = !stored;
    trySend();
}

void CollectorUploadQueue::sendIfDue()
{
    // The whole queue is counted, so after a failed send at 10 the next falls due at 20. A full
    // queue stays at 1000, a multiple of ten, so each further append makes a send due again.
    if (m_records.empty() || m_records.size() % BatchSize != 0)
        return;
    m_sendDue = true;
    trySend();
}

void CollectorUploadQueue::trySend()
{
    // One request at a time, and only records that went through a write.
    if (!m_sendDue || m_inFlight || m_records.empty() || m_settledSequence <= m_records.back().sequence)
        return;
    m_sendDue = false;
    send();
}

QNetworkAccessManager* CollectorUploadQueue::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return m_network;
}

void CollectorUploadQueue::send()
{
    const quint64 lastSequence = m_records.back().sequence;
    const int count = int(m_records.size());
    // Set before compression starts, so that trySend() cannot begin a second batch while this one
    // is still being prepared.
    m_inFlight = true;
    // Compressing a full queue takes milliseconds: not on the main thread.
    m_compressor.start([this, items = recordTexts(), lastSequence, count] {
        std::optional<QByteArray> body = Gzip::compress(jsonArray(items));
        QMetaObject::invokeMethod(
            this, [this, body = std::move(body), lastSequence, count] { post(body, lastSequence, count); },
            Qt::QueuedConnection);
    });
}

void CollectorUploadQueue::post(const std::optional<QByteArray>& body, quint64 lastSequence, int count)
{
    if (!body) {
        // The records stay queued for a later send; batchFinished() is not emitted, since no
        // request was made.
        m_inFlight = false;
        logWarning(QStringLiteral("Analytics: the records could not be compressed"));
        return;
    }
    QNetworkReply* reply = network()->post(UploadReply::gzipJsonRequest(m_eventsURL, m_transferTimeoutMs), *body);
    connect(reply, &QNetworkReply::finished, this, [this, reply, lastSequence, count] {
        reply->deleteLater();
        m_inFlight = false;
        const bool delivered = UploadReply::delivered(*reply);
        if (delivered) {
            // Compares sequences instead of removing count records. If 0 to 999 were sent and five
            // appends meanwhile dropped 0 to 4, removing 1000 would take the new records as well;
            // stopping after 999 leaves 1000 to 1004.
            while (!m_records.empty() && m_records.front().sequence <= lastSequence)
                m_records.pop_front();
            m_warnedAboutDrops = false;
            // Without this write the delivered records would still be in the settings and be sent
            // again after a restart.
            store();
        } else {
            logWarning(QStringLiteral("Analytics: %1 records not delivered to the collector (%2); they stay queued")
                           .arg(count)
                           .arg(UploadReply::failureDescription(*reply)));
        }
        emit batchFinished(delivered, count);
        trySend();
    });
}

} // namespace sm
