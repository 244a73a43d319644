#pragma once
// The records waiting for the program's own collector. They are kept in
// memory and, after every change, written whole to the settings
// ("queuedEvents", a JSON array), so they survive restarts. Whenever the
// count reaches a multiple of ten the whole queue is posted, gzip JSON, to
// "<collector>/events".
//
// Records stay queued until a 2xx answer; then the delivered ones (the
// front of the queue) go. Anything else (another status, a redirect, a
// reset, a time-out) leaves them in front, in order, for the next send, so
// a batch may arrive twice but is never lost while the program runs. One
// request at a time: a send that falls due meanwhile runs when it ends.
// At most MaximumRecords are kept, the oldest dropped first. The settings
// are written on a worker thread, and a batch is sent only once the write
// that holds it has finished, so a record is on disk before it is first
// sent. When the settings cannot be written (a full disk) the records stay
// in memory, are sent from there, and the next write tries again.
//
// Main thread only.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QUrl>

#include <deque>
#include <optional>

class QNetworkAccessManager;

namespace sm {

class BackgroundSettingsWriter;
class UserDefaults;

class CollectorUploadQueue : public QObject {
    Q_OBJECT
public:
    static constexpr int BatchSize = 10;
    // The bound on what a machine without a connection keeps: about 300 KB.
    static constexpr int MaximumRecords = 1000;
    static constexpr int DefaultTransferTimeoutMs = 60000;
    static inline const QString QueuedEventsKey = QStringLiteral("queuedEvents");

    // Reads the records stored by earlier runs. network: the access manager
    // to send with (one of its own, made at the first send, when none).
    CollectorUploadQueue(QUrl collectorURL, UserDefaults& settings, QNetworkAccessManager* network = nullptr,
                         QObject* parent = nullptr);
    ~CollectorUploadQueue() override;

    // Appends, stores, and sends when due.
    void append(const QJsonObject& record);

    // The records in memory, oldest first.
    QList<QJsonObject> queuedEvents() const;
    int count() const { return int(m_records.size()); }
    bool requestInFlight() const { return m_inFlight; }
    // A request, a due send or a settings write still to finish.
    bool busy() const;

    // The records a settings store holds; anything but a JSON array of
    // objects reads as none.
    static QList<QJsonObject> storedEvents(const UserDefaults& settings);
    // Where batches go: the collector's address with "/events" after its path.
    static QUrl eventsURL(const QUrl& collectorURL);

    void setTransferTimeout(int milliseconds) { m_transferTimeoutMs = milliseconds; }

signals:
    // After each request: whether the batch of that many records was delivered.
    void batchFinished(bool delivered, int count);

private:
    struct Record {
        quint64 sequence;
        QByteArray json; // compact, made once
    };

    void addRecord(QByteArray json);
    QList<QByteArray> recordTexts() const;
    static QByteArray jsonArray(const QList<QByteArray>& items);
    void store();
    void onWritten(quint64 tag, bool stored);
    void sendIfDue();
    void trySend();
    void send();
    void post(const std::optional<QByteArray>& body, quint64 lastSequence, int count);
    QNetworkAccessManager* network();

    QUrl m_eventsURL;
    UserDefaults& m_settings;
    QNetworkAccessManager* m_network;
    int m_transferTimeoutMs = DefaultTransferTimeoutMs;

    std::deque<Record> m_records;
    quint64 m_nextSequence = 0;
    // Every record with a lower sequence has been through a finished write.
    quint64 m_settledSequence = 0;
    // The tag of the last value handed to the writer.
    quint64 m_handedSequence = 0;
    BackgroundSettingsWriter* m_writer;
    bool m_inFlight = false;
    bool m_sendDue = false;
    bool m_warnedAboutDrops = false;
    bool m_storeFailing = false;
    // Last, so that it is destroyed first: it waits for a compression that
    // still refers to this queue.
    QThreadPool m_compressor;
};

} // namespace sm
