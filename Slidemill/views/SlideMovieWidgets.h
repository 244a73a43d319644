#pragma once
// The widgets of a movie item, by the item's display mode: the playing
// picture (preview and presentation), the play button (preview and the
// presenter's current slide) and the playing notice (the presenter's
// current slide). The picture covers the movie's content rectangle, the
// controls the item, and the notice a band along the bottom of the visible
// picture. They follow the movie's VideoPlayer: the button shows pause
// while it plays, and the notice is visible then.

#include "views/LiveContentWidgets.h"
#include "views/VideoControlsView.h"
#include "views/VideoPlayingNoticeView.h"
#include "views/VideoView.h"

#include <QPointer>

namespace sm {

class SlideMediaVideoView;

class SlideMovieWidgets : public LiveContentWidgets, public VideoControlsViewDelegate {
public:
    SlideMovieWidgets(SlideMediaVideoView& item, QWidget* host);
    ~SlideMovieWidgets() override;

    void place(const SlideView& slideView) override;
    void togglePlayPause() override;

    VideoView* videoView() const { return m_videoView; }
    VideoControlsView* controlsView() const { return m_controlsView; }
    VideoPlayingNoticeView* playingNotice() const { return m_playingNotice; }

private:
    void playingStateChanged();

    QPointer<SlideMediaVideoView> m_item;
    QPointer<VideoView> m_videoView;
    QPointer<VideoControlsView> m_controlsView;
    QPointer<VideoPlayingNoticeView> m_playingNotice;
    QMetaObject::Connection m_playingConnection;
};

} // namespace sm
