/*
 * Builds the widgets the movie's display mode calls for, all hidden, and on each place() maps the
 * item's rectangles into the slide widget to position them. The item can disappear first, so it is
 * held weakly and checked before each use after construction.
 */
#include "views/SlideMovieWidgets.h"

#include "model/SlideDisplayMode.h"
#include "rendering/items/SlideView.h"
#include "rendering/media/SlideMediaVideoView.h"

namespace sm {

SlideMovieWidgets::SlideMovieWidgets(SlideMediaVideoView& item, QWidget* host)
    : m_item(&item)
{
    const SlideDisplayMode mode = item.displayMode();
    // Back to front: the picture, the controls, the notice.
    if (item.videoSink()) {
        m_videoView = new VideoView(item.videoSink(), item.backgroundColor(), int(item.fillMode()), item.posterImage(), host);
        m_videoView->hide();
    }
    m_controls = std::make_unique<VideoItemControls>(
        SlideMediaVideoView::displayModeHasControls(mode), SlideMediaVideoView::displayModeHasPlayingNotice(mode),
        item.player().get(),
        [this] {
            if (m_item)
                m_item->togglePlayPause();
        },
        host);
}

SlideMovieWidgets::~SlideMovieWidgets()
{
    // The controls go first, which cuts the player connection. Deleting through the weak pointer
    // does nothing if the host has already destroyed the picture.
    m_controls.reset();
    delete m_videoView.data();
}

void SlideMovieWidgets::place(const SlideView& slideView)
{
    const bool shown = m_item && SlideView::isItemShown(*m_item) && !m_item->frame().isEmpty();
    if (!shown) {
        if (m_videoView)
            m_videoView->hide();
        m_controls->hide();
        return;
    }
    const QRectF itemRect = slideView.rectInView(*m_item, m_item->bounds());
    const QRectF content = slideView.rectInView(*m_item, m_item->contentRectInItem());
    // What of the picture lies inside the item: a filled movie is cut by it.
    const QRectF visible = content.intersected(itemRect);
    if (m_videoView) {
        const QRect geometry = visible.toAlignedRect();
        m_videoView->setGeometry(geometry);
        // The full content rectangle in the picture widget's own coordinates. If the item spans x
        // 100 to 300 and the movie 50 to 350, the widget starts at 100 and the video at -50, 300
        // wide.
        m_videoView->setVideoRect(content.translated(-QPointF(geometry.topLeft())));
        m_videoView->setVisible(!geometry.isEmpty());
    }
    m_controls->place(itemRect, visible.toAlignedRect());
}

} // namespace sm
