#pragma once
// The one object a player page can reach, registered as "app" on its web
// channel: the page says that its player is ready and that the player's
// state changed, and nothing else. The channel also shows the page what
// every object has (its name, its "destroyed" signal, deleteLater): the
// name changes nothing here, and the channel refuses to delete an object
// it was given, so the page can never cut its own reports. The reports go to the online-video view
// that loaded the page, if it is still there.

#include <QObject>
#include <QPointer>

namespace sm {

class SlideMediaWebVideoView;

class WebVideoBridge : public QObject {
    Q_OBJECT
public:
    explicit WebVideoBridge(SlideMediaWebVideoView* view, QObject* parent = nullptr);

public slots:
    void webViewPlayerDidLoad();
    // The player's state: 1 playing, 2 paused, 0 ended, others in between.
    void webViewPlayerStateChanged(int state);

private:
    QPointer<SlideMediaWebVideoView> m_view;
};

} // namespace sm
