/*
 * Shows an animated GIF, or a still picture as a single frame, by choosing the frame from the time
 * passed since the view was made. The constructor reads the timing and sets up the decoder; where
 * it gives up, no frames remain and nothing is painted. While an animated view is on screen it is
 * a client of the clock and asks for a repaint when the frame number changes; otherwise painting
 * works out the frame itself. The last decoded frame is kept, so repainting it costs no decoding.
 */
#include "rendering/media/SlideMediaGifView.h"

#include "foundation/Geometry.h"
#include "foundation/Services.h"
#include "platform/Log.h"
#include "rendering/assets/DecodedPictureCache.h"
#include "rendering/items/ItemGeometry.h"
#include "rendering/media/DownSampleOperation.h"
#include "rendering/media/GifFrameClock.h"
#include "rendering/media/PictureFile.h"

#include <QFile>
#include <QImageReader>
#include <QMovie>
#include <QPainter>

#include <algorithm>

namespace sm {

SlideMediaGifView::SlideMediaGifView(const QUrl& fileURL, SlideDisplayMode displayMode, std::int64_t fillMode,
                                     std::uint64_t alignment, double scale, GifFrameClock* clock)
    : SlideMediaView(displayMode, fillMode, alignment, scale)
    , m_url(fileURL)
    , m_clock(clock ? clock : &Services::current().frameClock())
    , m_startTime(m_clock->now())
{
    const QString path = fileURL.toLocalFile();
    // The movie decodes from this file as long as the view lives.
    auto file = std::make_unique<QFile>();
    if (!openPictureFile(*file, path))
        return;
    m_timing = readGifTiming(file->readAll());
    // Reading everything left the position at the end; the size reader, and later the movie, must
    // each begin at the first byte.
    file->seek(0);
    const QSize declared = QImageReader(file.get()).size();
    // Multiplied in 64 bits, since 50000 x 50000 is already beyond a 32-bit int.
    if (declared.isValid() && qint64(declared.width()) * declared.height() > DecodedPictureCache::maximumPixelCount) {
        logWarning(QStringLiteral("Picture not decoded, %1 x %2 pixels is too large: %3").arg(declared.width()).arg(declared.height()).arg(path));
        m_timing.frames.clear();
        return;
    }
    if (!m_timing.isGif) {
        // A still picture (a GIF's thumbnail): one frame that never changes.
        m_timing = GifTiming();
        if (const std::optional<ImageWithPointSize> still = cachedImageWithPointSize(fileURL)) {
            m_still = still->image;
            m_pointSize = still->pointSize;
            m_timing.frames.push_back(GifFrameRange{});
        }
        return;
    }
    file->seek(0);
    auto movie = std::make_unique<QMovie>(file.get());
    // Only the current frame is held, which saves memory but makes going back costly, as
    // frameImage shows.
    movie->setCacheMode(QMovie::CacheNone);
    const int decodable = movie->isValid() ? std::max(0, movie->frameCount()) : 0;
    // The decoder counts no frames of a file it cannot read ahead in;
    // then the walk's count holds.
    if (!movie->isValid())
        m_timing.frames.clear();
    else if (decodable > 0)
        m_timing.truncate(std::size_t(decodable));
    if (m_timing.frames.empty())
        return;
    m_pointSize = QSizeF(declared.isValid() ? declared : movie->frameRect().size());
    // The movie keeps a plain pointer to the file. Moving the owner leaves the file object where
    // it is, so that pointer stays good.
    m_file = std::move(file);
    m_movie = std::move(movie);
}

SlideMediaGifView::~SlideMediaGifView()
{
    // The clock must not be left with a client that no longer exists.
    if (m_following)
        m_clock->removeClient(this);
}

double SlideMediaGifView::time() const
{
    return m_clock->now() - m_startTime;
}

QSizeF SlideMediaGifView::contentSize() const
{
    return SizeScaledBy(m_pointSize, mediaScale());
}

void SlideMediaGifView::shownOnScreenChanged()
{
    updateFollowing();
}

void SlideMediaGifView::updateFollowing()
{
    const bool follow = isShownOnScreen() && isAnimated();
    // Adds and removes the client strictly in turn, however often the visibility is reported.
    if (follow == m_following)
        return;
    m_following = follow;
    if (follow) {
        // Time went on while the view was hidden, so the frame is brought up to date before ticks
        // are compared with it.
        m_currentFrame = gifFrameForTime(time(), m_timing);
        m_clock->addClient(this);
    } else {
        m_clock->removeClient(this);
    }
}

void SlideMediaGifView::clockTicked()
{
    const int frame = gifFrameForTime(time(), m_timing);
    // Ticks that fall within the same frame cause no repaint.
    if (frame == m_currentFrame)
        return;
    m_currentFrame = frame;
    emit needsDisplayInRect(rectInRoot(*this, bounds()));
}

QImage SlideMediaGifView::frameImage(int index) const
{
    if (index < 0 || index >= numberOfFrames())
        return {};
    if (!m_movie)
        return m_still;
    int current = m_movie->currentFrameNumber();
    // Frames decode one after the other; an earlier one starts again from the first.
    if (current > index || current < 0) {
        if (!m_movie->jumpToFrame(0))
            return {};
        current = 0;
    }
    while (current < index) {
        if (!m_movie->jumpToNextFrame())
            return {};
        current = m_movie->currentFrameNumber();
    }
    return m_movie->currentImage();
}

void SlideMediaGifView::paintContent(QPainter& painter) const
{
    if (numberOfFrames() == 0)
        return;
    // Between ticks a following view paints the frame it announced; one that is not followed has
    // no ticks and asks the clock now.
    const int index = m_following ? m_currentFrame : gifFrameForTime(time(), m_timing);
    if (index != m_frameImageIndex) {
        m_frameImage = frameImage(index);
        // Remembered even when decoding failed: the empty image then stands until another frame is
        // due.
        m_frameImageIndex = index;
    }
    if (m_frameImage.isNull())
        return;
    const QRectF bounds = scaledBounds();
    const QSizeF natural = m_pointSize;
    const QRectF rect = flippedRect(MediaContentRectForFillMode(int(fillMode()), int(alignment()), natural, mediaScale(), bounds), bounds.height());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Matters when painting to a PDF, where Qt may otherwise compress the picture as a lossy JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(rect, m_frameImage);
    painter.restore();
}

} // namespace sm
