#pragma once
// The widgets of an online-video item, by the item's display mode: the
// live player page over the player rectangle (preview and presentation),
// shown once the page has loaded; and on the presenter's current slide the
// play button over the item and the playing notice along the bottom of
// the player rectangle, both following the video's VideoPlayer.

#include "views/LiveContentWidgets.h"
#include "views/VideoItemControls.h"
#include "views/WebVideoView.h"

#include <QPointer>

#include <memory>

namespace sm {

class SlideMediaWebVideoView;

class SlideWebVideoWidgets : public LiveContentWidgets {
public:
    SlideWebVideoWidgets(SlideMediaWebVideoView& item, QWidget* host);
    ~SlideWebVideoWidgets() override;

    void place(const SlideView& slideView) override;

    WebVideoView* webView() const { return m_webView; }
    VideoControlsView* controlsView() const { return m_controls->controlsView(); }
    VideoPlayingNoticeView* playingNotice() const { return m_controls->playingNotice(); }

private:
    void showWebViewWhenPlaced();

    QPointer<SlideMediaWebVideoView> m_item;
    QPointer<WebVideoView> m_webView;
    std::unique_ptr<VideoItemControls> m_controls;
    bool m_itemShown = false;
};

} // namespace sm
