#include "views/SlideMovieWidgets.h"

#include "rendering/SlideMediaVideoView.h"
#include "rendering/SlideView.h"
#include "views/VideoPlayingNoticeView.h"
#include "views/VideoView.h"

#include <cmath>

namespace sm {

SlideMovieWidgets::SlideMovieWidgets(SlideMediaVideoView& item, QWidget* host)
    : m_item(&item)
{
    const std::uint64_t mode = item.displayMode();
    // Back to front: the picture, the controls, the notice.
    if (item.videoSink()) {
        m_videoView = new VideoView(item.videoSink(), item.backgroundColor(), int(item.fillMode()), host);
        m_videoView->hide();
    }
    if (SlideMediaVideoView::displayModeHasControls(mode)) {
        m_controlsView = new VideoControlsView(host);
        m_controlsView->setDelegate(this);
        m_controlsView->hide();
    }
    if (SlideMediaVideoView::displayModeHasPlayingNotice(mode)) {
        m_playingNotice = new VideoPlayingNoticeView(host);
        m_playingNotice->hide();
    }
    if (const auto& player = item.player())
        m_playingConnection = QObject::connect(player.get(), &VideoPlayer::isPlayingChanged, host, [this] { playingStateChanged(); });
    playingStateChanged();
}

SlideMovieWidgets::~SlideMovieWidgets()
{
    QObject::disconnect(m_playingConnection);
    delete m_playingNotice.data();
    delete m_controlsView.data();
    delete m_videoView.data();
}

void SlideMovieWidgets::playingStateChanged()
{
    const bool playing = m_item && m_item->player() && m_item->player()->isPlaying();
    if (m_controlsView)
        m_controlsView->setPlaying(playing);
    if (m_playingNotice)
        m_playingNotice->setVisibility(playing);
}

void SlideMovieWidgets::togglePlayPause()
{
    if (m_item)
        m_item->togglePlayPause();
}

void SlideMovieWidgets::place(const SlideView& slideView)
{
    const bool shown = m_item && SlideView::isItemShown(*m_item) && !m_item->frame().isEmpty();
    if (!shown) {
        for (QWidget* widget : {static_cast<QWidget*>(m_videoView.data()), static_cast<QWidget*>(m_controlsView.data()),
                                static_cast<QWidget*>(m_playingNotice.data())})
            if (widget)
                widget->hide();
        return;
    }
    const QRectF itemRect = slideView.rectInView(*m_item, m_item->bounds());
    const QRectF content = slideView.rectInView(*m_item, m_item->contentRectInItem());
    // What of the picture lies inside the item: a filled movie is cut by it.
    const QRectF visible = content.intersected(itemRect);
    if (m_videoView) {
        const QRect geometry = visible.toAlignedRect();
        m_videoView->setGeometry(geometry);
        m_videoView->setVideoRect(content.translated(-QPointF(geometry.topLeft())));
        m_videoView->setVisible(!geometry.isEmpty());
    }
    if (m_controlsView) {
        m_controlsView->setGeometry(itemRect.toAlignedRect());
        m_controlsView->show();
        m_controlsView->raise();
    }
    if (m_playingNotice) {
        // Sized at its new width first, so that its height is measured there.
        const QRect band = visible.toAlignedRect();
        m_playingNotice->resize(band.width(), m_playingNotice->height());
        const int height = int(std::ceil(m_playingNotice->heightForCurrentWidth()));
        m_playingNotice->setGeometry(band.x(), band.bottom() + 1 - height, band.width(), height);
        m_playingNotice->setVisible(!band.isEmpty());
        m_playingNotice->raise();
    }
}

} // namespace sm
