#pragma once
// The play button over a video item and the notice that it plays, for a
// movie or an online video alike: the button shows pause while the item's
// VideoPlayer plays, and the notice is visible then. The picture under
// them is the item's own business.

#include "views/VideoControlsView.h"
#include "views/VideoPlayingNoticeView.h"

#include <QPointer>

#include <functional>

class QRect;
class QRectF;
class QWidget;

namespace sm {

class VideoPlayer;

class VideoItemControls : public VideoControlsViewDelegate {
public:
    // Children of `host`; a button only `withButton`, a notice only
    // `withNotice`. `togglePlayPause` runs when the button is pressed.
    VideoItemControls(bool withButton, bool withNotice, VideoPlayer* player, std::function<void()> togglePlayPause,
                      QWidget* host);
    ~VideoItemControls() override;
    VideoItemControls(const VideoItemControls&) = delete;
    VideoItemControls& operator=(const VideoItemControls&) = delete;

    // The button over the item, the notice along the bottom of `band`, both
    // above their siblings.
    void place(const QRectF& item, const QRect& band);
    void hide();

    void togglePlayPause() override;

    VideoControlsView* controlsView() const { return m_controlsView; }
    VideoPlayingNoticeView* playingNotice() const { return m_playingNotice; }

private:
    void playingStateChanged();

    QPointer<VideoPlayer> m_player;
    std::function<void()> m_togglePlayPause;
    QPointer<VideoControlsView> m_controlsView;
    QPointer<VideoPlayingNoticeView> m_playingNotice;
    QMetaObject::Connection m_playingConnection;
};

} // namespace sm
