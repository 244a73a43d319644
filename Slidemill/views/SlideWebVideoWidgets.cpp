#include "views/SlideWebVideoWidgets.h"

#include "rendering/SlideMediaWebVideoView.h"
#include "rendering/SlideView.h"

#include <cmath>

namespace sm {

SlideWebVideoWidgets::SlideWebVideoWidgets(SlideMediaWebVideoView& item, QWidget* host)
    : m_item(&item)
{
    const std::uint64_t mode = item.displayMode();
    if (SlideMediaWebVideoView::displayModeHasWebView(mode)) {
        m_webView = new WebVideoView(item, host);
        m_webView->hide();
        QObject::connect(m_webView, &WebVideoView::playerPageLoaded, m_webView, [this] { showWebViewWhenPlaced(); });
    }
    if (SlideMediaWebVideoView::displayModeHasControls(mode)) {
        m_controlsView = new VideoControlsView(host);
        m_controlsView->setDelegate(this);
        m_controlsView->hide();
        m_playingNotice = new VideoPlayingNoticeView(host);
        m_playingNotice->hide();
        // They start as made (play image, invisible) and follow the changes.
        if (const auto& player = item.player())
            m_playingConnection = QObject::connect(player.get(), &VideoPlayer::isPlayingChanged, host, [this] { playingStateChanged(); });
    }
}

SlideWebVideoWidgets::~SlideWebVideoWidgets()
{
    QObject::disconnect(m_playingConnection);
    delete m_playingNotice.data();
    delete m_controlsView.data();
    delete m_webView.data();
}

void SlideWebVideoWidgets::playingStateChanged()
{
    const bool playing = m_item && m_item->player() && m_item->player()->isPlaying();
    if (m_controlsView)
        m_controlsView->setPlaying(playing);
    if (m_playingNotice)
        m_playingNotice->setVisibility(playing);
}

void SlideWebVideoWidgets::togglePlayPause()
{
    if (m_item)
        m_item->togglePlayPause();
}

void SlideWebVideoWidgets::showWebViewWhenPlaced()
{
    if (m_webView)
        m_webView->setVisible(m_itemShown && m_webView->isLoaded() && !m_webView->geometry().isEmpty());
}

void SlideWebVideoWidgets::place(const SlideView& slideView)
{
    m_itemShown = m_item && SlideView::isItemShown(*m_item) && !m_item->frame().isEmpty();
    if (!m_itemShown) {
        for (QWidget* widget : {static_cast<QWidget*>(m_webView.data()), static_cast<QWidget*>(m_controlsView.data()),
                                static_cast<QWidget*>(m_playingNotice.data())})
            if (widget)
                widget->hide();
        return;
    }
    const WebVideoLayout layout = m_item->layout();
    const QRectF itemRect = slideView.rectInView(*m_item, m_item->bounds());
    const QRectF player = slideView.rectInView(*m_item, layout.playerRect);
    if (m_webView) {
        m_webView->setGeometry(player.toAlignedRect());
        showWebViewWhenPlaced();
    }
    if (m_controlsView) {
        m_controlsView->setGeometry(itemRect.toAlignedRect());
        m_controlsView->show();
        m_controlsView->raise();
    }
    if (m_playingNotice) {
        // Sized at its new width first, so that its height is measured there.
        const QRect band = itemRect.intersected(player).toAlignedRect();
        m_playingNotice->resize(band.width(), m_playingNotice->height());
        const int height = int(std::ceil(m_playingNotice->heightForCurrentWidth()));
        m_playingNotice->setGeometry(band.x(), band.bottom() + 1 - height, band.width(), height);
        m_playingNotice->setVisible(!band.isEmpty());
        m_playingNotice->raise();
    }
}

} // namespace sm
