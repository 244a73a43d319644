#pragma once
// An animated GIF in a media group. Its frame delays and loop count come
// from a walk over the file's blocks (GifTiming.h); its pixels are decoded
// on demand, one frame after the other, with no frame cache. The view's
// animation time is the wall-clock time since it was made, so a slide
// view rebuilt for its slide starts the GIF again from its first frame.
//
// While it is shown on screen (its slide view pushes the state down) the
// view follows the frame clock and asks for a repaint of its own rectangle
// only when its frame changes. Anywhere else (thumbnails, hidden slide views, export) it
// draws the frame of its current time when painted, without a clock.
//
// A file that is not GIF data (the thumbnail of a GIF is a PNG) is shown as
// one still frame. When the walk and the decoder count different numbers
// of frames, the smaller count holds.

#include "model/SlideDisplayMode.h"
#include "rendering/media/GifFrameClock.h"
#include "rendering/media/GifTiming.h"
#include "rendering/media/SlideMediaView.h"

#include <QImage>
#include <QUrl>

#include <memory>

class QFile;
class QMovie;

namespace sm {

class SlideMediaGifView : public SlideMediaView, private GifFrameClockClient {
    Q_OBJECT
public:
    SlideMediaGifView(const QUrl& fileURL, SlideDisplayMode displayMode, std::int64_t fillMode, std::uint64_t alignment,
                      double scale, GifFrameClock* clock = nullptr);
    ~SlideMediaGifView() override;

    const QUrl& url() const { return m_url; }
    const GifTiming& timing() const { return m_timing; }
    int numberOfFrames() const { return int(m_timing.frames.size()); }
    int currentFrame() const { return m_currentFrame; }
    // Seconds since the view was made, by its clock.
    double time() const;
    // Animated: GIF data with more than one frame.
    bool isAnimated() const { return m_movie != nullptr && numberOfFrames() > 1; }

    // The picture's size in points times the media scale.
    QSizeF contentSize() const override;

    // Ticks with the clock while it is shown on screen.
    bool isFollowingClock() const { return m_following; }
    // One tick of the clock: the frame for the current time, and a repaint
    // when it changed.
    void clockTicked() override;

    // The frame image at the index (decoded now); null past the frames.
    QImage frameImage(int index) const;

protected:
    void paintContent(QPainter& painter) const override;
    void shownOnScreenChanged() override;

private:
    void updateFollowing();

    QUrl m_url;
    GifFrameClock* m_clock;
    double m_startTime = 0.0;
    GifTiming m_timing;
    QSizeF m_pointSize;
    // GIF data: decoded frame by frame; anything else: one still picture.
    std::unique_ptr<QFile> m_file; // before the movie that reads it
    std::unique_ptr<QMovie> m_movie;
    QImage m_still;
    int m_currentFrame = 0;
    mutable QImage m_frameImage;
    mutable int m_frameImageIndex = -1;
    bool m_following = false;
};

} // namespace sm
