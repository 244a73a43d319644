/*
 * Paints one of two images across the whole button, picked by the playing flag. A click does not
 * change the flag; only setPlaying() does.
 */
#include "views/VideoPlayButton.h"

#include "foundation/ImageInterfaceArt.h"

#include <QPainter>

namespace sm {

VideoPlayButton::VideoPlayButton(QWidget* parent)
    : QAbstractButton(parent)
{
    // Clicking or tabbing leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::ArrowCursor);
}

void VideoPlayButton::setPlaying(bool playing)
{
    // Repeated reports of the same state cause no repaint.
    if (playing == m_playing)
        return;
    m_playing = playing;
    update();
}

QString VideoPlayButton::imageName() const
{
    return m_playing ? QStringLiteral("video-pause") : QStringLiteral("video-play");
}

void VideoPlayButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const Image image = m_playing ? SlidemillImages::videoPauseImage() : SlidemillImages::videoPlayImage();
    image.draw(painter, QRectF(rect()));
}

} // namespace sm
