#pragma once
// A transparent overlay over a movie with one play/pause button in its
// centre. The button fades in when the mouse moves over the movie and fades
// out when the mouse has been still for the hide interval (1.5 s), when it
// leaves, and when presentation mode hides the idle cursor; it fades in
// again when presentation mode shows the cursor. Fades take 250 ms. A click
// on the button shows it, restarts the interval and asks the delegate to
// toggle play and pause. Clicks beside the button go to the widget below.

#include "platform/NotificationCenter.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

namespace sm {

class VideoPlayButton;

class VideoControlsViewDelegate {
public:
    virtual ~VideoControlsViewDelegate() = default;
    virtual void togglePlayPause() = 0;
};

class VideoControlsView : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds DefaultHideInterval{1500};
    static constexpr std::chrono::milliseconds FadeDuration{250};

    explicit VideoControlsView(QWidget* parent = nullptr, std::chrono::milliseconds hideInterval = DefaultHideInterval);
    ~VideoControlsView() override;

    // Not owned; null makes a click do nothing but show the button.
    VideoControlsViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(VideoControlsViewDelegate* delegate) { m_delegate = delegate; }

    bool playing() const { return m_playing; }
    void setPlaying(bool playing);

    VideoPlayButton* playButton() const { return m_playButton; }
    // The button's opacity now, and the one it is fading to.
    double buttonOpacity() const;
    double buttonTargetOpacity() const { return m_targetOpacity; }
    // The pending hide.
    const QTimer& controlsTimer() const { return m_controlsTimer; }

    void showControls();
    void hideControls();
    void resetControlsVisibilityTimer();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void fadeButtonTo(double opacity);
    void playButtonDown();

    VideoControlsViewDelegate* m_delegate = nullptr;
    bool m_playing = false;
    VideoPlayButton* m_playButton;
    QGraphicsOpacityEffect* m_opacity;
    QPropertyAnimation* m_fade;
    double m_targetOpacity = 1.0;
    QTimer m_controlsTimer;
    Observation m_hideCursorObservation;
    Observation m_unhideCursorObservation;
};

} // namespace sm
