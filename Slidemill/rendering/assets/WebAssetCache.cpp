/*
 * Takes a request for a web asset and answers it at once, joins it to a running or waiting
 * download of the same URL, or queues it. Once a download has a slot, the reply's signals stream
 * its body into a temporary file and pass on fractions, and its end commits or discards that file.
 * The signals carry just the URL key and look the download up again, so the entry in m_downloads
 * decides whether it still exists. A download that took a slot ends in callHandlersAndCleanUp(),
 * which frees the slot and schedules the next start.
 */
#include "rendering/assets/WebAssetCache.h"

#include "platform/Log.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

namespace sm {

namespace {

// The whole encoded address identifies a download, so URLs that differ only in query or fragment
// are fetched separately.
QString cacheKeyFor(const QUrl& url) { return url.toString(QUrl::FullyEncoded); }

bool isFetchedScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

// One download from request to end. While it waits in the queue, file and reply are null, yet
// handlers can already be added.
struct WebAssetCache::Download {
    QUrl url;
    std::vector<ProgressHandler> handlers;
    double lastFraction = 0.0;
    std::unique_ptr<QSaveFile> file;
    // Belongs to the network manager until finish() hands it to deleteLater().
    QNetworkReply* reply = nullptr;
    qint64 written = 0;
    QString failure; // empty while all is well
};

WebAssetCache::WebAssetCache(QObject* parent)
    : QObject(parent)
    , m_manager(std::make_unique<QNetworkAccessManager>())
{
    // No response cache and only an in-memory cookie jar: nothing of a
    // download outlives the process but the cache file itself.
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

WebAssetCache::~WebAssetCache()
{
    for (auto& [key, download] : m_downloads) {
        if (download->reply) {
            // abort() emits finished at once; still connected, it would run finish() and erase
            // from the map this loop is walking. Handlers of unfinished downloads are dropped
            // without a final 1.0.
            download->reply->disconnect(this);
            download->reply->abort();
        }
        if (download->file)
            download->file->cancelWriting();
    }
}

bool WebAssetCache::isLoadingURL(const QUrl& url) const { return m_downloads.contains(cacheKeyFor(url)); }

QString WebAssetCache::failureForURL(const QUrl& url) const
{
    const auto found = m_failures.find(cacheKeyFor(url));
    return found == m_failures.end() ? QString() : found->second;
}

void WebAssetCache::cacheItemAtURL(const QUrl& url, const QUrl& destination, ProgressHandler handler)
{
    // A link at the destination counts as present even when it dangles: the
    // body must never be written through it to wherever it points.
    const QFileInfo target(destination.toLocalFile());
    if (url.isLocalFile() || target.exists() || target.isSymLink()) {
        handler(1.0);
        return;
    }
    if (!isFetchedScheme(url)) {
        logInfo(QStringLiteral("asset not downloaded, unsupported scheme: %1").arg(url.toDisplayString()));
        handler(1.0);
        return;
    }
    const QString key = cacheKeyFor(url);
    // The joining request's destination is not used: the body goes where the first request asked,
    // so callers must pass the same destination for the same URL.
    if (auto found = m_downloads.find(key); found != m_downloads.end()) {
        found->second->handlers.push_back(std::move(handler));
        return;
    }
    m_failures.erase(key);
    auto download = std::make_unique<Download>();
    download->url = url;
    download->handlers.push_back(std::move(handler));
    // Entered before it gets a slot, so a waiting URL already counts as loading and can be joined.
    m_downloads.emplace(key, std::move(download));
    m_waiting.emplace_back(key, destination);
    startWaitingDownloads();
}

void WebAssetCache::startWaitingDownloads()
{
    // With four slots and six requests, two wait until a slot is freed. A start that fails on
    // opening its file gives its slot back at once, and the loop simply goes on.
    while (m_running < maximumConcurrentDownloads && !m_waiting.empty()) {
        // Taken out and popped before start(), whose failure path calls handlers that may queue
        // more requests and re-enter this method.
        const auto [key, destination] = std::move(m_waiting.front());
        m_waiting.pop_front();
        const auto found = m_downloads.find(key);
        if (found == m_downloads.end())
            continue;
        ++m_running;
        start(key, found->second->url, destination);
    }
}

void WebAssetCache::start(const QString& key, const QUrl& url, const QUrl& destination)
{
    // The map holds pointers, so this reference stays valid when other downloads are added.
    Download& download = *m_downloads.at(key);
    download.file = std::make_unique<QSaveFile>(destination.toLocalFile());
    if (!download.file->open(QIODevice::WriteOnly)) {
        logError(QStringLiteral("asset download error: %1").arg(download.file->errorString()));
        m_failures[key] = download.file->errorString();
        download.file.reset();
        callHandlersAndCleanUp(key);
        return;
    }
    QNetworkRequest request(url);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    request.setTransferTimeout(m_transferTimeout);
    download.reply = m_manager->get(request);
    // The body goes to the file as it arrives; the network layer keeps no
    // more than this of it meanwhile.
    download.reply->setReadBufferSize(readBufferSize);
    connect(download.reply, &QNetworkReply::readyRead, this, [this, key] { receive(key); });
    connect(download.reply, &QNetworkReply::downloadProgress, this,
            [this, key](qint64 received, qint64 total) { reportProgress(key, received, total); });
    connect(download.reply, &QNetworkReply::finished, this, [this, key] { finish(key); });
}

// The first reason wins: the abort that follows gives the reply an error of its own, which would
// otherwise hide the real cause. The download stays in the map until finish() runs.
void WebAssetCache::fail(Download& download, const QString& reason)
{
    if (!download.failure.isEmpty())
        return;
    download.failure = reason;
    // Aborting from inside the reply's own signal upsets the network layer:
    // leave it to the next turn of the event loop.
    if (!download.reply->isFinished())
        QMetaObject::invokeMethod(download.reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

void WebAssetCache::receive(const QString& key)
{
    const auto found = m_downloads.find(key);
    if (found == m_downloads.end())
        return;
    Download& download = *found->second;
    if (!download.reply->isOpen())
        return;
    // Read even after a failure, so that data arriving before the queued abort is drained and
    // thrown away.
    const QByteArray data = download.reply->readAll();
    if (!download.failure.isEmpty())
        return;
    const int status = download.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Checked before anything is written, so an error page never reaches the file. An absent
    // status reads as 0 and is refused too.
    if (status < 200 || status > 299) {
        fail(download, QStringLiteral("HTTP status %1").arg(status));
        return;
    }
    const qint64 announced = download.reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    // An absent length header reads as 0, so the running count is what limits such a body. With a
    // limit of 1000 and 900 written, a chunk of 100 still fits and one of 101 fails.
    if (announced > m_maximumSize || download.written + data.size() > m_maximumSize) {
        fail(download, QStringLiteral("body larger than %1 bytes").arg(m_maximumSize));
        return;
    }
    if (download.file->write(data) != data.size()) {
        fail(download, download.file->errorString());
        return;
    }
    download.written += data.size();
}

void WebAssetCache::reportProgress(const QString& key, qint64 received, qint64 total)
{
    const auto found = m_downloads.find(key);
    if (found == m_downloads.end() || total <= 0 || !found->second->failure.isEmpty())
        return;
    Download& download = *found->second;
    const double fraction = double(received) / double(total);
    // After 0.50 was reported, 0.505 is dropped and 0.52 passes. A fraction of 1.0 is held back,
    // because the handlers may hear it only once the file has been committed or given up.
    if (fraction >= 1.0 || fraction - double(float(download.lastFraction)) <= 0.01)
        return;
    download.lastFraction = fraction;
    // A handler may add handlers to this download; call a copy of the list.
    const auto handlers = download.handlers;
    for (const auto& handler : handlers)
        handler(fraction);
}

void WebAssetCache::finish(const QString& key)
{
    const auto found = m_downloads.find(key);
    if (found == m_downloads.end())
        return;
    Download& download = *found->second;
    receive(key); // whatever arrived with the end
    // This runs inside the reply's own signal, so the reply may not be deleted directly.
    download.reply->deleteLater();
    if (download.failure.isEmpty() && download.reply->error() != QNetworkReply::NoError)
        download.failure = download.reply->errorString();
    const int status = download.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (download.failure.isEmpty() && (status < 200 || status > 299))
        download.failure = QStringLiteral("HTTP status %1").arg(status);
    download.reply = nullptr;
    // Committing gives the temporary file its final name and can itself fail, which then counts
    // like any other failure.
    if (download.failure.isEmpty() && !download.file->commit())
        download.failure = download.file->errorString();
    if (!download.failure.isEmpty()) {
        // The destination is not created, so a later request for the URL tries the download again.
        download.file->cancelWriting();
        logError(QStringLiteral("asset download error: %1").arg(download.failure));
        m_failures[key] = download.failure;
    }
    download.file.reset();
    callHandlersAndCleanUp(key);
}

void WebAssetCache::callHandlersAndCleanUp(const QString& key)
{
    const auto found = m_downloads.find(key);
    if (found == m_downloads.end())
        return;
    // Clean up first: a handler that asks for the URL again starts afresh.
    const auto handlers = std::move(found->second->handlers);
    m_downloads.erase(found);
    --m_running;
    // The next waiting download starts on the next turn of the event loop,
    // outside the ending reply's own signal.
    QMetaObject::invokeMethod(this, &WebAssetCache::startWaitingDownloads, Qt::QueuedConnection);
    // Success and failure both end in 1.0. The reason is stored before this point, so a handler
    // can tell them apart with failureForURL().
    for (const auto& handler : handlers)
        handler(1.0);
}

} // namespace sm
