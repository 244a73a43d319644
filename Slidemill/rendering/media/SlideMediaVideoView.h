#pragma once
// A movie on a slide. Where the audience or the author watches the slide
// (the in-window preview and the full-screen presentation) it plays the
// movie; everywhere else (thumbnails, the presenter display, export) it
// paints the movie's poster frame over the slide's background colour.
//
// The play state lives in the element's VideoPlayer, which every view of
// the element shares. A view that plays owns the media player and becomes
// the VideoPlayer's delegate, so that play, pause, rewind and the end test
// reach it; at the end a looping movie starts again and any other pauses,
// both through the VideoPlayer so that every view of the element follows.
// The picture itself is shown by a child widget of the window's slide view
// (views/), which reads the frames from videoSink() and places itself over
// contentRectInSlideView(): this item hosts live content. A movie that has
// loaded and was not started is paused at its start, so that its first frame
// reaches the sink, as a paused player shows it.
//
// Media events reach the item on the main thread only. When the item goes
// (its slide is left) it pauses the player it drives and releases its
// media player; the VideoPlayer then has no delegate.

#include "model/SlideDisplayMode.h"
#include "model/VideoPlayer.h"
#include "rendering/media/SlideMediaView.h"

#include <QColor>
#include <QImage>
#include <QMediaPlayer>

#include <memory>

class QAudioOutput;
class QVideoSink;

namespace sm {

class SlideMediaVideoView : public SlideMediaView, public VideoPlayerDelegate {
    Q_OBJECT
public:
    // Whether the view of that display mode plays the movie, shows the
    // play button, shows the notice that the movie plays elsewhere.
    static bool displayModeHasPlayer(SlideDisplayMode displayMode) { return displayMode == SlideDisplayMode::Preview || displayMode == SlideDisplayMode::Presentation; }
    static bool displayModeHasControls(SlideDisplayMode displayMode) { return displayMode == SlideDisplayMode::Preview || displayMode == SlideDisplayMode::PresenterCurrent; }
    static bool displayModeHasPlayingNotice(SlideDisplayMode displayMode) { return displayMode == SlideDisplayMode::PresenterCurrent; }

    // With attachAudio false the movie never gets an audio output (for
    // places that may have no sound device).
    SlideMediaVideoView(std::shared_ptr<VideoPlayer> player, QImage posterImage, QSizeF size, QColor backgroundColor,
                        SlideDisplayMode displayMode, std::int64_t fillMode, std::uint64_t alignment, double scale,
                        QUrl movieFile = {}, bool attachAudio = true);
    ~SlideMediaVideoView() override;

    const std::shared_ptr<VideoPlayer>& player() const { return m_player; }
    // What the media player plays: the cached file of the movie (the
    // downloaded one for a web movie), else the player's URL.
    QUrl movieFile() const;
    const QImage& posterImage() const { return m_posterImage; }
    // The movie's natural size.
    QSizeF size() const { return m_size; }
    QColor backgroundColor() const { return m_backgroundColor; }

    // The playing parts; null where the display mode shows the poster.
    QMediaPlayer* mediaPlayer() const { return m_mediaPlayer.get(); }
    QVideoSink* videoSink() const { return m_videoSink.get(); }
    QAudioOutput* audioOutput() const { return m_audioOutput.get(); }

    // The natural size times the media scale.
    QSizeF contentSize() const override;
    // Where the poster or the video goes, in the view's own coordinates (y
    // growing downwards): the poster's size placed by fill mode and
    // alignment, grown by 1 point on every side.
    QRectF contentRect() const;
    // The same in the item's units (its frame's size).
    QRectF contentRectInItem() const;

    // A player, controls or the playing notice: a window shows them in
    // child widgets (display modes 1, 2 and 4).
    bool hostsLiveContent() const override;

    // VideoPlayerDelegate.
    void play() override;
    void pause() override;
    void goToStart() override;
    // The media player has reached the end of the movie (no player: yes).
    bool isAtEnd() const override;
    // What the play button asks: the player toggles.
    void togglePlayPause();

protected:
    void paintContent(QPainter& painter) const override;

private:
    void setupPlayer(bool attachAudio);
    void mediaStatusChanged(QMediaPlayer::MediaStatus status);
    void playerItemDidReachEnd();

    std::shared_ptr<VideoPlayer> m_player;
    QImage m_posterImage;
    QSizeF m_size;
    QColor m_backgroundColor;
    QUrl m_movieFile;
    std::unique_ptr<QMediaPlayer> m_mediaPlayer;
    std::unique_ptr<QVideoSink> m_videoSink;
    std::unique_ptr<QAudioOutput> m_audioOutput;
};

} // namespace sm
