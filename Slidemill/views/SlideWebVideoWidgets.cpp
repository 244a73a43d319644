/*
 * Puts a web player page and the controls over an online video item. The page becomes visible only
 * when place() has found the item shown and the page has loaded; either can come last, so both
 * paths end in showWebViewWhenPlaced().
 */
#include "views/SlideWebVideoWidgets.h"

#include "model/SlideDisplayMode.h"
#include "rendering/items/SlideView.h"
#include "rendering/media/SlideMediaWebVideoView.h"

namespace sm {

SlideWebVideoWidgets::SlideWebVideoWidgets(SlideMediaWebVideoView& item, QWidget* host)
    : m_item(&item)
{
    const SlideDisplayMode mode = item.displayMode();
    if (SlideMediaWebVideoView::displayModeHasWebView(mode)) {
        m_webView = new WebVideoView(item, host);
        m_webView->hide();
        // The web view is also the connection's context, so deleting it in the destructor ends the
        // callback that captures this.
        QObject::connect(m_webView, &WebVideoView::playerPageLoaded, m_webView, [this] { showWebViewWhenPlaced(); });
    }
    const bool controls = SlideMediaWebVideoView::displayModeHasControls(mode);
    m_controls = std::make_unique<VideoItemControls>(
        controls, controls, item.player().get(),
        [this] {
            if (m_item)
                m_item->togglePlayPause();
        },
        host);
}

SlideWebVideoWidgets::~SlideWebVideoWidgets()
{
    m_controls.reset();
    delete m_webView.data();
}

void SlideWebVideoWidgets::showWebViewWhenPlaced()
{
    if (m_webView)
        m_webView->setVisible(m_itemShown && m_webView->isLoaded() && !m_webView->geometry().isEmpty());
}

void SlideWebVideoWidgets::place(const SlideView& slideView)
{
    // Remembered for a page that finishes loading between two placements.
    m_itemShown = m_item && SlideView::isItemShown(*m_item) && !m_item->frame().isEmpty();
    if (!m_itemShown) {
        if (m_webView)
            m_webView->hide();
        m_controls->hide();
        return;
    }
    const WebVideoLayout layout = m_item->layout();
    const QRectF itemRect = slideView.rectInView(*m_item, m_item->bounds());
    const QRectF player = slideView.rectInView(*m_item, layout.playerRect);
    if (m_webView) {
        m_webView->setGeometry(player.toAlignedRect());
        showWebViewWhenPlaced();
    }
    // The page takes the whole player rectangle, but the band is cut to the item: an item from 0
    // to 200 and a player from 20 to 220 give a band from 20 to 200.
    m_controls->place(itemRect, itemRect.intersected(player).toAlignedRect());
}

} // namespace sm
