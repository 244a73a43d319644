#include "rendering/media/SlideMediaVideoView.h"

#include "foundation/Geometry.h"
#include "foundation/MainThread.h"
#include "platform/Log.h"
#include "rendering/items/ItemGeometry.h"
#include "rendering/media/MediaPlayerRelease.h"
#include "rendering/media/PictureFile.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QVideoSink>

namespace sm {

SlideMediaVideoView::SlideMediaVideoView(std::shared_ptr<VideoPlayer> player, QImage posterImage, QSizeF size,
                                         QColor backgroundColor, SlideDisplayMode displayMode, std::int64_t fillMode,
                                         std::uint64_t alignment, double scale, QUrl movieFile,
                                         bool attachAudio)
    : SlideMediaView(displayMode, fillMode, alignment, scale)
    , m_player(std::move(player))
    , m_posterImage(std::move(posterImage))
    , m_size(size)
    , m_backgroundColor(backgroundColor)
    , m_movieFile(std::move(movieFile))
{
    if (displayModeHasPlayer(displayMode) && m_player)
        setupPlayer(attachAudio);
}

SlideMediaVideoView::~SlideMediaVideoView()
{
    if (m_player && m_player->delegate() == this) {
        m_player->pause();
        m_player->setDelegate(nullptr);
    }
    releaseMediaPlayer(std::move(m_mediaPlayer), std::move(m_videoSink), std::move(m_audioOutput));
}

void SlideMediaVideoView::setupPlayer(bool attachAudio)
{
    m_mediaPlayer = std::make_unique<QMediaPlayer>();
    m_videoSink = std::make_unique<QVideoSink>();
    m_mediaPlayer->setVideoSink(m_videoSink.get());
    // Without a sound device an audio output must not be attached at all.
    if (attachAudio && !QMediaDevices::audioOutputs().isEmpty()) {
        m_audioOutput = std::make_unique<QAudioOutput>();
        m_audioOutput->setVolume(m_player->muted() ? 0.0f : 1.0f);
        m_mediaPlayer->setAudioOutput(m_audioOutput.get());
    }
    // The player lives on this thread, so its signals arrive here, on the
    // main thread, before anything touches the views or the VideoPlayer.
    connect(m_mediaPlayer.get(), &QMediaPlayer::mediaStatusChanged, this, &SlideMediaVideoView::mediaStatusChanged);
    // The player would wait for good on a FIFO's open: such a movie is not played.
    const QUrl movie = movieFile();
    const std::optional<QString> problem = movie.isLocalFile() ? pictureFileProblem(movie.toLocalFile(), true) : std::nullopt;
    if (problem)
        logWarning(QStringLiteral("Movie not played, %1: %2").arg(*problem, movie.toLocalFile()));
    else
        m_mediaPlayer->setSource(movie);
    m_player->setDelegate(this);
    if (displayMode() == SlideDisplayMode::Presentation)
        m_player->autoplayIfNeeded();
}

QUrl SlideMediaVideoView::movieFile() const
{
    return m_movieFile.isEmpty() && m_player ? m_player->url() : m_movieFile;
}

QSizeF SlideMediaVideoView::contentSize() const
{
    return QSizeF(m_size.width() * mediaScale(), m_size.height() * mediaScale());
}

QRectF SlideMediaVideoView::contentRect() const
{
    const QRectF bounds = scaledBounds();
    const QRectF upward = MediaContentRectForFillMode(int(fillMode()), int(alignment()), QSizeF(m_posterImage.size()),
                                                      mediaScale(), bounds);
    return flippedRect(upward, bounds.height()).adjusted(-1.0, -1.0, 1.0, 1.0);
}

QRectF SlideMediaVideoView::contentRectInItem() const
{
    const QRectF own = contentRect();
    return QRectF(own.x() * scale().width(), own.y() * scale().height(), own.width() * scale().width(),
                  own.height() * scale().height());
}

void SlideMediaVideoView::paintContent(QPainter& painter) const
{
    // The playing modes leave the picture to the video widget.
    if (m_mediaPlayer)
        return;
    painter.fillRect(scaledBounds(), m_backgroundColor);
    if (!m_posterImage.isNull())
        painter.drawImage(contentRect(), m_posterImage);
}

bool SlideMediaVideoView::hostsLiveContent() const
{
    const SlideDisplayMode mode = displayMode();
    return displayModeHasPlayer(mode) || displayModeHasControls(mode) || displayModeHasPlayingNotice(mode);
}

void SlideMediaVideoView::play()
{
    if (m_mediaPlayer)
        m_mediaPlayer->play();
}

void SlideMediaVideoView::pause()
{
    // A finished movie stays at its end: pausing it there would rewind it.
    if (m_mediaPlayer && m_mediaPlayer->playbackState() == QMediaPlayer::PlayingState)
        m_mediaPlayer->pause();
}

void SlideMediaVideoView::goToStart()
{
    if (m_mediaPlayer)
        m_mediaPlayer->setPosition(0);
}

bool SlideMediaVideoView::isAtEnd() const
{
    return !m_mediaPlayer || m_mediaPlayer->mediaStatus() == QMediaPlayer::EndOfMedia;
}

void SlideMediaVideoView::togglePlayPause()
{
    if (m_player)
        m_player->toggle();
}

void SlideMediaVideoView::mediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    if (status == QMediaPlayer::EndOfMedia)
        playerItemDidReachEnd();
    // A loaded movie that nobody started yet shows its first frame, as a
    // paused player does: pausing a stopped player decodes that frame.
    if (status == QMediaPlayer::LoadedMedia && m_mediaPlayer->playbackState() == QMediaPlayer::StoppedState)
        m_mediaPlayer->pause();
}

void SlideMediaVideoView::playerItemDidReachEnd()
{
    AssertMainThread();
    // Only the view that drives the player answers for it; a view that
    // another one has taken over from is left alone.
    if (!m_player || m_player->delegate() != this)
        return;
    if (m_player->loop()) {
        m_player->goToStart();
        m_player->play();
    } else {
        m_player->pause();
    }
}

} // namespace sm
