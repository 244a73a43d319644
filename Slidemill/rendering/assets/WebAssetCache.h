#pragma once
// Downloads web assets into their cache files and tells any number of
// waiting callers how far each download has got. One download runs per URL;
// later requests for a URL being downloaded join it. Every handler hears
// fractions in steps of more than one hundredth and then exactly 1.0, also
// when the download failed.
//
// Only http and https are fetched. A download is stored only when it ends
// well: a status from 200 to 299 (after at most 5 redirects, never from https
// to http), a body within the size limit, no stall longer than the transfer
// time-out. The body streams into a temporary file beside its destination
// that becomes the destination only on success, so no partial body or error
// page ever sits under a cache name. Memory stays bounded whatever a server
// sends: the network layer holds at most readBufferSize bytes of a body
// before it stops reading (the server then waits), and at most
// maximumConcurrentDownloads run at once while the others queue. Everything
// here runs on the main thread.

#include <QObject>
#include <QString>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

namespace sm {

class WebAssetCache : public QObject {
    Q_OBJECT
public:
    using ProgressHandler = std::function<void(double)>;

    static constexpr qint64 defaultMaximumSize = qint64(512) * 1024 * 1024;
    static constexpr int defaultTransferTimeout = 30'000; // milliseconds without data
    static constexpr int maximumRedirects = 5;
    static constexpr qint64 readBufferSize = 1024 * 1024;
    static constexpr int maximumConcurrentDownloads = 4;

    explicit WebAssetCache(QObject* parent = nullptr);
    ~WebAssetCache() override;

    // Fetches url into destination. The handler is called at once with 1.0
    // when url is a local file, when destination exists (a symbolic link
    // counts, even a dangling one) or when the scheme is not fetched;
    // otherwise with fractions and a final 1.0 later.
    void cacheItemAtURL(const QUrl& url, const QUrl& destination, ProgressHandler handler);
    bool isLoadingURL(const QUrl& url) const;
    // Why the last download of the URL failed ("HTTP status 404"); empty
    // when it did not fail or none was made.
    QString failureForURL(const QUrl& url) const;

    void setMaximumSize(qint64 bytes) { m_maximumSize = bytes; }
    void setTransferTimeout(int milliseconds) { m_transferTimeout = milliseconds; }

private:
    struct Download;
    void startWaitingDownloads();
    void start(const QString& key, const QUrl& url, const QUrl& destination);
    void receive(const QString& key);
    void reportProgress(const QString& key, qint64 received, qint64 total);
    void finish(const QString& key);
    void fail(Download& download, const QString& reason);
    void callHandlersAndCleanUp(const QString& key);

    std::unique_ptr<QNetworkAccessManager> m_manager;
    std::unordered_map<QString, std::unique_ptr<Download>> m_downloads;
    // Downloads not yet started, first come first: (key, destination).
    std::deque<std::pair<QString, QUrl>> m_waiting;
    int m_running = 0;
    std::unordered_map<QString, QString> m_failures; // by URL key, the last download's
    qint64 m_maximumSize = defaultMaximumSize;
    int m_transferTimeout = defaultTransferTimeout;
};

} // namespace sm
