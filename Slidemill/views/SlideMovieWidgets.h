#pragma once
// The widgets of a movie item, by the item's display mode: the playing
// picture (preview and presentation), the play button (preview and the
// presenter's current slide) and the playing notice (the presenter's
// current slide). The picture covers the movie's content rectangle, the
// controls the item, and the notice a band along the bottom of the visible
// picture. They follow the movie's VideoPlayer: the button shows pause
// while it plays, and the notice is visible then.

#include "views/LiveContentWidgets.h"
#include "views/VideoItemControls.h"
#include "views/VideoView.h"

#include <QPointer>

#include <memory>

namespace sm {

class SlideMediaVideoView;

class SlideMovieWidgets : public LiveContentWidgets {
public:
    SlideMovieWidgets(SlideMediaVideoView& item, QWidget* host);
    ~SlideMovieWidgets() override;

    void place(const SlideView& slideView) override;

    VideoView* videoView() const { return m_videoView; }
    VideoControlsView* controlsView() const { return m_controls->controlsView(); }
    VideoPlayingNoticeView* playingNotice() const { return m_controls->playingNotice(); }

private:
    QPointer<SlideMediaVideoView> m_item;
    QPointer<VideoView> m_videoView;
    std::unique_ptr<VideoItemControls> m_controls;
};

} // namespace sm
