#pragma once
// The bitmap thumbnails of one presentation's slides. A thumbnail is asked
// for by slide index and handed to a completion handler: at once from the
// cache, or after it was rendered off screen. Renders wait in a serial
// queue on the main thread and run one per turn of the event loop, each
// completing on the turn after its render, so that input stays live while
// a deck's thumbnails are made.
//
// The cache is keyed by what the picture depends on (SlideThumbnailCacheKey),
// not by index: a slide that did not change keeps its thumbnail across new
// decks, even when it moved. A render is stored under the key of the slide
// it drew. The cache holds at most its cost limit in bitmap bytes, dropping
// the least recently used thumbnails first.
//
// Thumbnails are drawn at the primary screen's pixel ratio, with a copy at
// one pixel per point when that ratio is not 1. Main thread only.

#include "foundation/ImageExtras.h"
#include "platform/NotificationCenter.h"
#include "rendering/SlidePresentation.h"
#include "rendering/assets/SlideThumbnailCacheKey.h"
#include "rendering/assets/ThumbnailSizeProvider.h"

#include <QCache>
#include <QObject>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace sm {

class PresentationThumbnailsManager;

class PresentationThumbnailsManagerDelegate {
public:
    virtual ~PresentationThumbnailsManagerDelegate() = default;
    virtual void presentationThumbnailsManagerDidGenerateThumbnail(PresentationThumbnailsManager& manager, const Image& thumbnail,
                                                                   std::size_t slideIndex)
        = 0;
};

class PresentationThumbnailsManager : public QObject {
    Q_OBJECT
public:
    // Takes a null image when there is no thumbnail.
    using CompletionHandler = std::function<void(const Image& thumbnail)>;
    static constexpr qsizetype DefaultCacheCostLimit = 64 * 1024 * 1024;

    // Follows the presentation's PresentationDidChangeSlidesNotification
    // (a presentation that posts none calls slidesDidChange itself).
    // The presentation must outlive the manager.
    PresentationThumbnailsManager(const SlidePresentation& presentation,
                                  std::unique_ptr<PresentationThumbnailSizeProvider> thumbnailSizeProvider, QObject* parent = nullptr);
    ~PresentationThumbnailsManager() override;

    PresentationThumbnailsManagerDelegate* delegate() const { return m_delegate; }
    void setDelegate(PresentationThumbnailsManagerDelegate* delegate) { m_delegate = delegate; }
    const SlidePresentation& presentation() const { return m_presentation; }
    const PresentationThumbnailSizeProvider& thumbnailSizeProvider() const { return *m_thumbnailSizeProvider; }

    // In bytes of bitmap data.
    qsizetype cacheCostLimit() const { return m_cache.maxCost(); }
    void setCacheCostLimit(qsizetype bytes) { m_cache.setMaxCost(bytes); }
    qsizetype cacheCost() const { return m_cache.totalCost(); }

    // Past the last slide the handler gets a null image, and a cached
    // thumbnail, before this returns; otherwise the slide is rendered.
    void thumbnailForSlideAtIndex(std::size_t index, CompletionHandler handler);
    // Queues a render of the slide, whatever the cache holds.
    void generateThumbnailForSlideWithIndex(std::size_t index, CompletionHandler handler);

    // A cancelled render never calls its handler.
    void cancelThumbnailGenerationForSlideIndex(std::size_t index);
    void cancelAllThumbnailOperations();

    void clearCacheEntryForSlideIndex(std::size_t index);
    void clearCachedThumbnails();

    // Nothing for an index past the end or a slide without a stylesheet.
    std::optional<SlideThumbnailCacheKey> thumbnailCacheKeyForSlideAtIndex(std::size_t index) const;

    // Drops the cached thumbnails of the slides the diff replaced in place.
    void slidesDidChange(const SlideDeckDiff& diff);

signals:
    // A slide was rendered; its handler runs on a later turn.
    void thumbnailRendered(std::size_t slideIndex);

private:
    struct Job;
    void scheduleNextRender();
    void renderNext();
    void render(Job& job);
    void complete(const std::shared_ptr<Job>& job);

    const SlidePresentation& m_presentation;
    std::unique_ptr<PresentationThumbnailSizeProvider> m_thumbnailSizeProvider;
    PresentationThumbnailsManagerDelegate* m_delegate = nullptr;
    QCache<SlideThumbnailCacheKey, Image> m_cache;
    std::deque<std::shared_ptr<Job>> m_queue;
    // The last job queued for each index, until it is done.
    std::map<std::size_t, std::weak_ptr<Job>> m_jobsByIndex;
    // Rendered, waiting for its completion.
    std::shared_ptr<Job> m_currentJob;
    bool m_busy = false;
    Observation m_slidesObservation;
};

} // namespace sm
