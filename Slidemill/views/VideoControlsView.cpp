/*
 * Fades a centred play button in and out over a movie by animating its opacity, without hiding the
 * button itself. Mouse movement and clicks show it and restart a single-shot timer; the timer, the
 * mouse leaving and the hidden-cursor notification fade it out. Clicks are passed to the delegate,
 * and the playing state comes in separately through setPlaying().
 */
#include "views/VideoControlsView.h"

#include "foundation/Geometry.h"
#include "views/PresentationModeCursorNotifications.h"
#include "views/VideoPlayButton.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPropertyAnimation>

namespace sm {

VideoControlsView::VideoControlsView(QWidget* parent, std::chrono::milliseconds hideInterval)
    : QWidget(parent)
    , m_playButton(new VideoPlayButton(this))
    , m_opacity(new QGraphicsOpacityEffect(m_playButton))
    , m_fade(new QPropertyAnimation(m_opacity, "opacity", this))
{
    // Without tracking, moves would arrive only while a mouse button is held.
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    m_opacity->setOpacity(1.0);
    m_playButton->setGraphicsEffect(m_opacity);
    m_fade->setDuration(int(FadeDuration.count()));
    connect(m_playButton, &QAbstractButton::clicked, this, &VideoControlsView::playButtonDown);

    m_controlsTimer.setSingleShot(true);
    m_controlsTimer.setInterval(hideInterval);
    connect(&m_controlsTimer, &QTimer::timeout, this, &VideoControlsView::hideControls);
    // The interval runs from construction, so an untouched button fades out too.
    resetControlsVisibilityTimer();

    NotificationCenter& center = NotificationCenter::defaultCenter();
    m_hideCursorObservation = center.addObserver(PresentationModeDidHideCursor, nullptr, [this](const Notification&) { hideControls(); });
    // This shows the button without starting the interval; the next mouse move does that.
    m_unhideCursorObservation = center.addObserver(PresentationModeDidUnhideCursor, nullptr, [this](const Notification&) { showControls(); });
}

VideoControlsView::~VideoControlsView() = default;

void VideoControlsView::setPlaying(bool playing)
{
    m_playing = playing;
    m_playButton->setPlaying(playing);
}

double VideoControlsView::buttonOpacity() const
{
    return m_opacity->opacity();
}

void VideoControlsView::fadeButtonTo(double opacity)
{
    m_targetOpacity = opacity;
    m_fade->stop();
    // Starting from the present opacity avoids a jump when a fade is reversed midway: at 0.4, a
    // show runs from 0.4 to 1.0.
    m_fade->setStartValue(m_opacity->opacity());
    m_fade->setEndValue(opacity);
    m_fade->start();
}

void VideoControlsView::showControls()
{
    m_playButton->show();
    fadeButtonTo(1.0);
}

void VideoControlsView::hideControls()
{
    // The button stays shown, only transparent.
    m_controlsTimer.stop();
    fadeButtonTo(0.0);
}

void VideoControlsView::resetControlsVisibilityTimer()
{
    m_controlsTimer.start();
}

void VideoControlsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // In a 400 by 300 overlay the 50-point square sits at (175, 125).
    const QRectF square = RectWithSizeCenteredInBoundsOfRect(QRectF(rect()), QSizeF(VideoPlayButton::Side, VideoPlayButton::Side));
    m_playButton->setGeometry(IntegralRect(square).toRect());
}

void VideoControlsView::mouseMoveEvent(QMouseEvent* event)
{
    showControls();
    resetControlsVisibilityTimer();
    // The slide below may want the movement too (a link's cursor).
    event->ignore();
}

void VideoControlsView::leaveEvent(QEvent* event)
{
    hideControls();
    QWidget::leaveEvent(event);
}

void VideoControlsView::playButtonDown()
{
    // The button can be clicked while transparent, so a click brings it back into view first.
    showControls();
    resetControlsVisibilityTimer();
    if (m_delegate)
        m_delegate->togglePlayPause();
}

} // namespace sm
