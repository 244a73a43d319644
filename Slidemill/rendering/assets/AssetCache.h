#pragma once
// The process-wide keeper of slide assets. Given an asset (a source and the
// cache formats wanted for it), it makes sure a file of every wanted format
// exists under its current name: a web source is downloaded first, then each
// missing derived format is made by that format's producer. Completion is
// reported once per request through a progress handler on the main thread.
// It also answers the slide model's questions as its AssetProvider, moving
// files of the previous naming to their current names on every look-up.
//
// Requests for one local source share one record: it counts the jobs still
// running and, after the last has ended, calls its handlers in the order
// they came. A record whose jobs have not ended after the request time-out
// completes anyway (logged); a job's late file is still written atomically,
// and no handler is called twice. Use from the main thread only.

#include "model/AssetInfo.h"
#include "model/AssetProvider.h"

#include <QObject>
#include <QThreadPool>
#include <QUrl>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

namespace sm {

class AssetFormatProducer;
class FormulaPictureCache;
class WebAssetCache;

class AssetCache : public AssetProvider {
public:
    using ProgressHandler = std::function<void(double)>;
    static constexpr std::chrono::milliseconds defaultRequestTimeout{120'000};

    // Creates the cache folder; down-sampling runs on its own thread pool.
    AssetCache();
    ~AssetCache() override;
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    // Drops the queued jobs and waits a little for the running ones; a
    // job that does not end in time is left to the end of the process.
    // Called while the application object is being destroyed.
    void finishJobsBeforeQuitting();

    // Makes every wanted format of the asset. The handler gets fractions of
    // a download and then exactly 1.0 once the asset is done: produced,
    // already present, unreadable or failed. When nothing is to be done it is
    // called before this returns.
    void cacheAsset(const AssetInfo& asset, ProgressHandler handler);
    // The local half of a request: makes the derived formats from localURL.
    void cacheAssetForLocalURL(const AssetInfo& asset, const QUrl& localURL, std::function<void()> completion);

    // A current file of every listed format exists (true for none).
    bool isCachedItemAvailableForURL(const QUrl& url, const std::vector<AssetFormat>& formats) const;
    std::optional<QUrl> URLForItemAtURL(const QUrl& url, AssetFormat format) const override;
    // The formula's vector picture, read from its format-3 file once and
    // then kept in memory under the URL.
    std::shared_ptr<const TextAttachment> formulaAttachmentForItemAtURL(const QUrl& url, double scale) const override;
    // Reads the pictures of these formulas, typeset already, on the pool,
    // for formulaAttachmentForItemAtURL() to find them ready.
    void prefetchFormulaPictures(const std::vector<QUrl>& urls);
    bool assetMissingForItemAtURL(const QUrl& url, const std::vector<AssetFormat>& formats) const override;
    // The full-size picture (format 1) as an attachment among text.
    std::shared_ptr<const TextAttachment> imageTextAttachment(const std::optional<QUrl>& url, std::optional<double> relativeSize,
                                                              const std::optional<FontDescriptor>& font) const override;
    // A download or a local request for the URL is under way.
    bool isLoadingForURL(const QUrl& url) const;
    // Deletes the cache folder and everything in it, without following
    // symbolic links, and creates it again. Identifiers stay; formulas kept
    // in memory go.
    void clearCache();

    WebAssetCache& webAssetCache() { return *m_webAssetCache; }
    // The producer of a format; a format without one needs no job.
    void setProducer(AssetFormat format, std::shared_ptr<AssetFormatProducer> producer);
    QThreadPool& threadPool() { return *m_pool; }
    void setRequestTimeout(std::chrono::milliseconds timeout) { m_requestTimeout = timeout; }

private:
    struct Request;
    void createCacheDirectoryIfNeeded() const;
    bool isFormatAvailable(const QUrl& url, AssetFormat format) const;
    void jobEnded(const std::shared_ptr<Request>& request);
    void complete(const std::shared_ptr<Request>& request);

    // Let go of without waiting when a job is still stuck at the end.
    std::unique_ptr<QThreadPool> m_pool;
    std::unique_ptr<QObject> m_context; // receives the jobs' ends and time-outs
    std::unique_ptr<WebAssetCache> m_webAssetCache;
    std::map<AssetFormat, std::shared_ptr<AssetFormatProducer>> m_producers;
    std::unique_ptr<FormulaPictureCache> m_formulaPictures;
    std::unordered_map<QString, std::shared_ptr<Request>> m_requests; // by local source URL
    std::chrono::milliseconds m_requestTimeout = defaultRequestTimeout;
};

} // namespace sm
