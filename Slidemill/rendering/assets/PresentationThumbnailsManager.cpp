/*
 * Renders slide thumbnails one at a time through a chain of zero-delay timers and caches the
 * results. A request missing from the cache becomes a job in m_queue; renderNext draws it, and
 * complete stores it, tells the delegate, calls the handler and starts the next. m_busy is true
 * from the moment a timer is set until the chain ends or a job completes, so two chains never run
 * side by side. Cancelling only marks jobs, and the later steps check the mark.
 */
#include "rendering/assets/PresentationThumbnailsManager.h"

#include "foundation/MainThread.h"
#include "rendering/items/OffScreenSlideRenderer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace sm {

struct PresentationThumbnailsManager::Job {
    std::size_t slideIndex = 0;
    QSizeF size;
    CompletionHandler handler;
    bool cancelled = false;
    Image thumbnail;
    // What was drawn, taken when it was drawn.
    std::optional<SlideThumbnailCacheKey> key;
};

namespace {
double primaryScreenPixelRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

// This is the cache cost. At four bytes a pixel, a 320 x 180 point thumbnail at ratio 2 costs
// 921,600 bytes plus 230,400 for its copy at ratio 1.
qsizetype bitmapBytes(const Image& image)
{
    qsizetype bytes = 0;
    for (const ImageRepresentation& representation : image.representations())
        bytes += representation.bitmap.sizeInBytes();
    return bytes;
}
} // namespace

PresentationThumbnailsManager::PresentationThumbnailsManager(const SlidePresentation& presentation,
                                                             std::unique_ptr<PresentationThumbnailSizeProvider> thumbnailSizeProvider,
                                                             QObject* parent)
    : QObject(parent)
    , m_presentation(presentation)
    , m_thumbnailSizeProvider(std::move(thumbnailSizeProvider))
    , m_cache(DefaultCacheCostLimit)
{
    m_slidesObservation = NotificationCenter::defaultCenter().addObserver(
        PresentationDidChangeSlidesNotification, &m_presentation, [this](const Notification& notification) {
            const auto diff = notification.userInfo.value(PresentationDidChangeSlidesDiffKey).value<SlideDeckDiffPtr>();
            if (diff)
                slidesDidChange(*diff);
        });
}

PresentationThumbnailsManager::~PresentationThumbnailsManager() = default;

void PresentationThumbnailsManager::thumbnailForSlideAtIndex(std::size_t index, CompletionHandler handler)
{
    AssertMainThread();
    if (index >= m_presentation.numberOfSlides()) {
        handler(Image());
        return;
    }
    if (const auto key = thumbnailCacheKeyForSlideAtIndex(index)) {
        if (const Image* cached = m_cache.object(*key)) {
            handler(*cached);
            return;
        }
    }
    generateThumbnailForSlideWithIndex(index, std::move(handler));
}

void PresentationThumbnailsManager::generateThumbnailForSlideWithIndex(std::size_t index, CompletionHandler handler)
{
    auto job = std::make_shared<Job>();
    job->slideIndex = index;
    job->size = m_thumbnailSizeProvider->thumbnailSize();
    job->handler = std::move(handler);
    m_queue.push_back(job);
    // A second request for an index does not join the first: both stay queued, and this entry then
    // leads to the newer one. The weak pointer does not keep a finished job alive.
    m_jobsByIndex[index] = job;
    scheduleNextRender();
}

void PresentationThumbnailsManager::cancelThumbnailGenerationForSlideIndex(std::size_t index)
{
    AssertMainThread();
    const auto found = m_jobsByIndex.find(index);
    if (found == m_jobsByIndex.end())
        return;
    // The job stays in the queue, where renderNext skips it; if it is already drawn, complete
    // drops its result.
    if (const auto job = found->second.lock())
        job->cancelled = true;
    m_jobsByIndex.erase(found);
}

void PresentationThumbnailsManager::cancelAllThumbnailOperations()
{
    const auto cancel = [](Job& job) {
        job.cancelled = true;
        job.thumbnail = Image();
    };
    for (const auto& job : m_queue)
        cancel(*job);
    for (const auto& [index, recorded] : m_jobsByIndex)
        if (const auto job = recorded.lock())
            cancel(*job);
    // The drawn job has left the queue, so it is marked separately. m_busy is not touched: the
    // timer already set still fires and clears it.
    if (m_currentJob)
        cancel(*m_currentJob);
    m_queue.clear();
    m_jobsByIndex.clear();
}

void PresentationThumbnailsManager::clearCacheEntryForSlideIndex(std::size_t index)
{
    if (const auto key = thumbnailCacheKeyForSlideAtIndex(index))
        m_cache.remove(*key);
}

void PresentationThumbnailsManager::clearCachedThumbnails()
{
    m_cache.clear();
}

std::optional<SlideThumbnailCacheKey> PresentationThumbnailsManager::thumbnailCacheKeyForSlideAtIndex(std::size_t index) const
{
    const SlidePtr slide = m_presentation.slideAtIndex(index);
    const Theme::Ptr theme = m_presentation.theme();
    if (!slide || !theme)
        return std::nullopt;
    StylesheetPtr stylesheet = theme->stylesheetForSlide(slide.get());
    if (!stylesheet)
        return std::nullopt;
    return SlideThumbnailCacheKey(slide, std::move(stylesheet), m_presentation.aspectRatio(), m_thumbnailSizeProvider->thumbnailSize());
}

void PresentationThumbnailsManager::slidesDidChange(const SlideDeckDiff& diff)
{
    const auto inserted = diff.insertedIndexes();
    const auto deleted = diff.deletedIndexes();
    if (!inserted || !deleted)
        return;
    // An index in both lists counts as replaced in place. With 2 and 5 deleted and 2 and 7
    // inserted, only 2 is cleared.
    for (const std::size_t index : *inserted)
        if (std::find(deleted->begin(), deleted->end(), index) != deleted->end())
            clearCacheEntryForSlideIndex(index);
}

void PresentationThumbnailsManager::scheduleNextRender()
{
    if (m_busy || m_queue.empty())
        return;
    m_busy = true;
    QTimer::singleShot(0, this, &PresentationThumbnailsManager::renderNext);
}

void PresentationThumbnailsManager::renderNext()
{
    while (!m_queue.empty() && m_queue.front()->cancelled)
        m_queue.pop_front();
    if (m_queue.empty()) {
        m_busy = false;
        return;
    }
    m_currentJob = m_queue.front();
    m_queue.pop_front();
    render(*m_currentJob);
    // Emitted even when nothing could be drawn, and before the thumbnail is in the cache.
    emit thumbnailRendered(m_currentJob->slideIndex);
    QTimer::singleShot(0, this, [this, job = m_currentJob] { complete(job); });
}

void PresentationThumbnailsManager::render(Job& job)
{
    const SlidePtr slide = m_presentation.slideAtIndex(job.slideIndex);
    OffScreenSlideRenderer renderer(job.size, true);
    // Returning early leaves the job's thumbnail null, so complete caches nothing and the handler
    // gets a null image. The thumbnail is assigned only after every bitmap was drawn, never half
    // filled.
    if (!renderer.prepare(slide, m_presentation, std::nullopt))
        return;
    const double pixelRatio = primaryScreenPixelRatio();
    Image thumbnail(job.size);
    for (const double ratio : {pixelRatio, 1.0}) {
        QImage bitmap = renderer.image(ratio);
        if (bitmap.isNull())
            return;
        thumbnail.addRepresentation(ImageRepresentation::fromBitmap(std::move(bitmap), job.size));
        if (pixelRatio == 1.0)
            break;
    }
    job.thumbnail = std::move(thumbnail);
    // Built in the same call as the drawing. The deck may change before complete runs, and a key
    // made there could file this picture under another slide.
    job.key = SlideThumbnailCacheKey(slide, m_presentation.theme()->stylesheetForSlide(slide.get()), m_presentation.aspectRatio(),
                                     job.size);
}

void PresentationThumbnailsManager::complete(const std::shared_ptr<Job>& job)
{
    // State is reset before any callback, so a handler may ask for another thumbnail and start the
    // next render itself; the call at the end then finds m_busy set and returns.
    m_currentJob.reset();
    m_busy = false;
    if (!job->cancelled) {
        if (!job->thumbnail.isNull() && job->key) {
            // QCache owns the copy and deletes it at once if it costs more than the whole limit,
            // so the delegate and handler are given the job's own image.
            m_cache.insert(*job->key, new Image(job->thumbnail), bitmapBytes(job->thumbnail));
            if (m_delegate)
                m_delegate->presentationThumbnailsManagerDidGenerateThumbnail(*this, job->thumbnail, job->slideIndex);
        }
        job->handler(job->thumbnail);
    }
    scheduleNextRender();
}

} // namespace sm
