/*
 * Links one VideoPlayer to an optional button and an optional notice. Presses leave through the
 * given callback, and the player's isPlayingChanged signal brings the new state back to both
 * widgets, so a press does not itself alter the button. Both stay hidden until place().
 */
#include "views/VideoItemControls.h"

#include "model/VideoPlayer.h"

#include <QRect>

#include <cmath>

namespace sm {

VideoItemControls::VideoItemControls(bool withButton, bool withNotice, VideoPlayer* player,
                                     std::function<void()> togglePlayPause, QWidget* host)
    : m_player(player)
    , m_togglePlayPause(std::move(togglePlayPause))
{
    if (withButton) {
        m_controlsView = new VideoControlsView(host);
        m_controlsView->setDelegate(this);
        m_controlsView->hide();
    }
    if (withNotice) {
        m_playingNotice = new VideoPlayingNoticeView(host);
        m_playingNotice->hide();
    }
    if (player && (withButton || withNotice))
        m_playingConnection
            = QObject::connect(player, &VideoPlayer::isPlayingChanged, host, [this] { playingStateChanged(); });
    // The player may already play for another view of the same item.
    playingStateChanged();
}

VideoItemControls::~VideoItemControls()
{
    // The connection's context is the host, which can outlive this object, so the callback that
    // captures this must be cut off here.
    QObject::disconnect(m_playingConnection);
    delete m_playingNotice.data();
    delete m_controlsView.data();
}

void VideoItemControls::playingStateChanged()
{
    // A player that is gone counts as not playing.
    const bool playing = m_player && m_player->isPlaying();
    if (m_controlsView)
        m_controlsView->setPlaying(playing);
    if (m_playingNotice)
        m_playingNotice->setVisibility(playing);
}

void VideoItemControls::togglePlayPause()
{
    if (m_togglePlayPause)
        m_togglePlayPause();
}

void VideoItemControls::hide()
{
    if (m_controlsView)
        m_controlsView->hide();
    if (m_playingNotice)
        m_playingNotice->hide();
}

void VideoItemControls::place(const QRectF& item, const QRect& band)
{
    if (m_controlsView) {
        m_controlsView->setGeometry(item.toAlignedRect());
        m_controlsView->show();
        m_controlsView->raise();
    }
    if (m_playingNotice) {
        // Sized at its new width first, so that its height is measured there.
        m_playingNotice->resize(band.width(), m_playingNotice->height());
        const int height = int(std::ceil(m_playingNotice->heightForCurrentWidth()));
        // bottom() is the last row inside the band, hence the 1: a band of height 200 at y 100
        // ends at row 299, and a notice 40 high starts at 260.
        m_playingNotice->setGeometry(band.x(), band.bottom() + 1 - height, band.width(), height);
        // This only lets the notice appear; its opacity, set from the playing state, decides
        // whether it is seen.
        m_playingNotice->setVisible(!band.isEmpty());
        m_playingNotice->raise();
    }
}

} // namespace sm
