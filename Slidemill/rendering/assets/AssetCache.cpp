/*
 * Turns slide assets into cache files and answers look-ups for them. cacheAsset() downloads a web
 * source first and passes the local file to cacheAssetForLocalURL(), which starts a job for each
 * wanted format that has a producer and a cache name. The end of a job is queued to m_context,
 * where jobEnded() counts down and complete() runs the waiting handlers. The request map and its
 * counters have no lock and rely on being used from that one thread. Look-ups go through
 * isFormatAvailable(), which can rename files on disk.
 */
#include "rendering/assets/AssetCache.h"

#include "foundation/Services.h"
#include "foundation/URLExtras.h"
#include "platform/Log.h"
#include "rendering/assets/AssetCacheNaming.h"
#include "rendering/assets/VectorPixmapCache.h"
#include "rendering/assets/WebAssetCache.h"
#include "rendering/media/DownSampleOperation.h"
#include "rendering/media/PosterImageOperation.h"
#include "rendering/scripting/FormulaOperation.h"
#include "rendering/scripting/FormulaPictureCache.h"
#include "rendering/text/ImageTextAttachment.h"
#include "rendering/text/ImageTextAttachments.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <algorithm>

#include <sys/stat.h>

namespace sm {

namespace {

QString keyFor(const QUrl& url) { return url.toString(QUrl::FullyEncoded); }

// How long quitting waits for asset jobs still running.
constexpr std::chrono::milliseconds quittingWait{3000};

// A symbolic link counts as present even when what it points to is gone:
// it is the thumbnail of a source that is no image.
bool fileExists(const QUrl& url)
{
    // One look at the entry itself answers both: a page of a long deck asks
    // this of each of its pictures more than once.
    struct stat entry { };
    // stat() would follow the link and report a dangling one as missing, and the job for that
    // source would be started again.
    return ::lstat(QFile::encodeName(url.toLocalFile()).constData(), &entry) == 0;
}

} // namespace

// One local source being worked on. The map holds it until completion and the job callbacks hold
// it too, so a job that ends after the time-out still finds its counter.
struct AssetCache::Request {
    std::vector<std::function<void()>> completions;
    int pendingJobs = 0;
    bool completed = false;
};

AssetCache::AssetCache()
    : m_pool(std::make_unique<QThreadPool>())
    , m_context(std::make_unique<QObject>())
    , m_webAssetCache(std::make_unique<WebAssetCache>())
    , m_formulaPictures(std::make_unique<FormulaPictureCache>())
{
    m_pool->setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    m_producers[AssetFormat::Thumbnail] = std::make_shared<DownSampleProducer>(*m_pool);
    m_producers[AssetFormat::Poster] = std::make_shared<PosterImageOperation>();
    m_producers[AssetFormat::Formula] = std::make_shared<FormulaOperation>();
    createCacheDirectoryIfNeeded();
    // The settings keep the pictures of recent talks, not of every one ever shown.
    AssetCacheNaming::pruneIdentifierMapping();
}

AssetCache::~AssetCache()
{
    // The pool is null if finishJobsBeforeQuitting() gave up on it. Waiting here, ahead of member
    // destruction, matters because m_context is declared after m_pool and so is destroyed first,
    // while a running job may still post its end to it.
    if (m_pool)
        m_pool->waitForDone();
}

void AssetCache::finishJobsBeforeQuitting()
{
    m_pool->clear();
    // The destructor of QThreadPool waits for its threads without limit, so after 3 seconds the
    // pool is released and left allocated. m_pool is null from then on, and functions that
    // dereference it, such as prefetchFormulaPictures(), must not be called any more.
    if (!m_pool->waitForDone(int(quittingWait.count()))) {
        logError(QStringLiteral("an asset job did not end; quitting without it"));
        (void)m_pool.release();
    }
}

AssetCache& Services::assetCache()
{
    return made(m_assetCache, [] {
        auto cache = std::make_shared<AssetCache>();
        // Jobs still running at the end use the toolkit's own services (image
        // scaling has a thread pool of its own), which are gone by the time
        // the services go after the application: a job left for the
        // destructor then waits forever. They are finished, and queued ones
        // dropped, while the application object is being destroyed and those
        // services still exist. A job that has not ended by then (a picture
        // on a disk that no longer answers) is left to the end of the
        // process: quitting never waits on it.
        static std::weak_ptr<AssetCache> finishing;
        finishing = cache;
        // qAddPostRoutine() takes a plain function pointer, so the lambda can't capture the cache
        // and reaches it through the static. As that pointer is weak, it doesn't prolong the
        // cache's life, and nothing happens if the cache is already gone.
        qAddPostRoutine([] {
            if (const std::shared_ptr<AssetCache> cache = finishing.lock())
                cache->finishJobsBeforeQuitting();
        });
        return cache;
    });
}

void AssetCache::setProducer(AssetFormat format, std::shared_ptr<AssetFormatProducer> producer)
{
    // A null producer turns the format off: cacheAssetForLocalURL() passes over it, and the
    // request completes without that file.
    m_producers[format] = std::move(producer);
}

void AssetCache::createCacheDirectoryIfNeeded() const
{
    const QString folder = AssetCacheNaming::cacheDirectory();
    if (!QDir().mkpath(folder))
        logError(QStringLiteral("couldn't create cache directory: %1").arg(folder));
}

void AssetCache::clearCache()
{
    const QString folder = AssetCacheNaming::cacheDirectory();
    if (!QDir(folder).removeRecursively())
        logError(QStringLiteral("couldn't clear cache directory: %1").arg(folder));
    m_formulaPictures->clear();
    Services::current().vectorPixmaps().clear();
    // Runs even after a failed removal, because later jobs and downloads need the folder to write
    // into.
    createCacheDirectoryIfNeeded();
}

// True when the file has its current name or could be moved to it just now. The move happens
// inside this const query, so a look-up can change the disk.
bool AssetCache::isFormatAvailable(const QUrl& url, AssetFormat format) const
{
    const auto current = AssetCacheV3::cachingURLForFormat(url, format);
    if (!current)
        return false;
    if (fileExists(*current))
        return true;
    // A local source is the file itself under either naming.
    if (format == AssetFormat::Source && url.isLocalFile())
        return false;
    const auto previous = AssetCacheV2::cachingURLForFormat(url, format);
    // The two namings differ in the extension alone. The poster of clip.mov ends in .mov under the
    // previous one and in .png under the current one; for a source ending in .png both names are
    // equal and there is nothing to move.
    if (!previous || *previous == *current || !fileExists(*previous))
        return false;
    return URLExtras::brk_moveToURL(*previous, *current);
}

bool AssetCache::isCachedItemAvailableForURL(const QUrl& url, const std::vector<AssetFormat>& formats) const
{
    return std::all_of(formats.begin(), formats.end(), [&](AssetFormat format) { return isFormatAvailable(url, format); });
}

std::optional<QUrl> AssetCache::URLForItemAtURL(const QUrl& url, AssetFormat format) const
{
    if (!isFormatAvailable(url, format))
        return std::nullopt;
    return AssetCacheV3::cachingURLForFormat(url, format);
}

std::shared_ptr<const TextAttachment> AssetCache::formulaAttachmentForItemAtURL(const QUrl& url, double scale) const
{
    const QString key = keyFor(url);
    std::shared_ptr<const FormulaPicture> picture;
    // The file is looked up even if the picture is already in memory, so a formula whose file has
    // gone yields the empty attachment.
    if (const auto file = URLForItemAtURL(url, AssetFormat::Formula))
        picture = m_formulaPictures->picture(key, file->toLocalFile());
    if (!picture)
        return ImageTextAttachment::emptyAttachment();
    // Size and baseline offset are scaled together to keep the formula on its line: 40 x 20 with
    // an offset of -5 at scale 1.5 becomes 60 x 30 with -7.5.
    return ImageTextAttachment::attachmentWithVectorImage(picture->image, picture->image.size() * scale, 1.0,
                                                          picture->verticalOffset * scale, key);
}

void AssetCache::prefetchFormulaPictures(const std::vector<QUrl>& urls)
{
    std::vector<std::pair<QString, QString>> files;
    for (const QUrl& url : urls)
        if (const auto file = URLForItemAtURL(url, AssetFormat::Formula))
            files.emplace_back(keyFor(url), file->toLocalFile());
    if (!files.empty())
        m_formulaPictures->prefetch(files, *m_pool);
}

bool AssetCache::isLoadingForURL(const QUrl& url) const
{
    return m_webAssetCache->isLoadingURL(url) || m_requests.contains(keyFor(url));
}

std::shared_ptr<const TextAttachment> AssetCache::imageTextAttachment(const std::optional<QUrl>& url, std::optional<double> relativeSize,
                                                                      const std::optional<FontDescriptor>& font) const
{
    const std::optional<QUrl> file = url ? URLForItemAtURL(*url, AssetFormat::Source) : std::nullopt;
    return imageTextAttachmentForFile(file, relativeSize, font);
}

bool AssetCache::assetMissingForItemAtURL(const QUrl& url, const std::vector<AssetFormat>& formats) const
{
    return !url.isEmpty() && !isCachedItemAvailableForURL(url, formats) && !isLoadingForURL(url);
}

void AssetCache::cacheAsset(const AssetInfo& asset, ProgressHandler handler)
{
    if (!asset.isWebAsset()) {
        cacheAssetForLocalURL(asset, asset.url(), [handler] { handler(1.0); });
        return;
    }
    const QUrl& url = asset.url();
    isFormatAvailable(url, AssetFormat::Source); // moves a download of the previous naming
    const auto destination = AssetCacheV3::cachingURLForFormat(url, AssetFormat::Source);
    if (!destination) {
        logError(QStringLiteral("asset has no cache name: %1").arg(url.toDisplayString()));
        handler(1.0);
        return;
    }
    m_webAssetCache->cacheItemAtURL(url, *destination, [this, asset, destination = *destination, handler](double p) {
        // A progress of 1.0 doesn't prove that a file arrived, so its existence is checked too. If
        // it is there, the 1.0 is held back until the derived formats are done; otherwise the
        // value goes straight to the handler.
        if (p == 1.0 && fileExists(destination))
            cacheAssetForLocalURL(asset, destination, [handler] { handler(1.0); });
        else
            handler(p);
    });
}

void AssetCache::cacheAssetForLocalURL(const AssetInfo& asset, const QUrl& localURL, std::function<void()> completion)
{
    // An unreadable source completes at once, without starting jobs. Assets that report no
    // readable source skip this test.
    const bool unreadable = asset.hasReadableSource() && !URLExtras::brk_isReadable(localURL);
    if (unreadable || isCachedItemAvailableForURL(asset.url(), asset.formats())) {
        completion();
        return;
    }
    const QString key = keyFor(localURL);
    if (auto found = m_requests.find(key); found != m_requests.end()) {
        found->second->completions.push_back(std::move(completion));
        return;
    }
    auto request = std::make_shared<Request>();
    request->completions.push_back(std::move(completion));
    m_requests.emplace(key, request);

    struct Job {
        std::shared_ptr<AssetFormatProducer> producer;
        QUrl destination;
    };
    // Jobs are gathered before the first one starts, so that pendingJobs holds the full count by
    // the time an end can be reported.
    std::vector<Job> jobs;
    for (AssetFormat format : asset.formats()) {
        const auto producer = m_producers.find(format);
        if (producer == m_producers.end() || !producer->second)
            continue;
        const auto destination = AssetCacheV3::cachingURLForFormat(asset.url(), format);
        if (!destination)
            continue;
        jobs.push_back({producer->second, *destination});
    }
    request->pendingJobs = int(jobs.size());
    // Without jobs nothing would ever call jobEnded(), so the request completes here, before this
    // function returns.
    if (jobs.empty()) {
        complete(request);
        return;
    }
    // The weak pointer keeps the timer from holding a finished request for the whole time-out, and
    // with m_context as receiver the timer does nothing once that object is destroyed.
    QTimer::singleShot(m_requestTimeout, m_context.get(), [this, weak = std::weak_ptr<Request>(request), localURL] {
        if (auto request = weak.lock(); request && !request->completed) {
            logError(QStringLiteral("asset request timed out: %1").arg(localURL.toDisplayString()));
            complete(request);
        }
    });
    for (const auto& job : jobs) {
        QObject* context = m_context.get();
        job.producer->start(asset, localURL, job.destination, [this, context, request] {
            // A producer may report from another thread. The queued call moves the count to the
            // thread of m_context and, even for a producer that ends at once, runs it after this
            // loop.
            QMetaObject::invokeMethod(
                context, [this, request] { jobEnded(request); }, Qt::QueuedConnection);
        });
    }
}

void AssetCache::jobEnded(const std::shared_ptr<Request>& request)
{
    // After a time-out the count still runs down to zero, and complete() then returns early.
    if (--request->pendingJobs == 0)
        complete(request);
}

void AssetCache::complete(const std::shared_ptr<Request>& request)
{
    if (request->completed)
        return;
    request->completed = true;
    // The request doesn't know its key, hence the search by value. It leaves the map, and its
    // handlers are moved out, before any handler runs: a handler may ask for the same source
    // again, and must get a new request instead of joining one that has already completed.
    for (auto it = m_requests.begin(); it != m_requests.end(); ++it) {
        if (it->second == request) {
            m_requests.erase(it);
            break;
        }
    }
    const auto completions = std::move(request->completions);
    for (const auto& completion : completions)
        completion();
}

} // namespace sm
