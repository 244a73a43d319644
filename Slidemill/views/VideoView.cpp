/*
 * Paints one picture at a time: the latest valid frame, else the poster, else the bare background.
 * The sink's signal stores the frame and asks for a repaint, so painting reads only what is kept
 * here. Poster and frames share one area and one aspect mode, so the first frame takes the
 * poster's place without a jump.
 */
#include "views/VideoView.h"

#include "foundation/Geometry.h"

#include <QPainter>
#include <QVideoSink>

namespace sm {

VideoView::VideoView(QVideoSink* sink, QColor backgroundColor, int fillMode, QImage poster, QWidget* parent)
    : QWidget(parent)
    , m_sink(sink)
    , m_backgroundColor(backgroundColor)
    , m_aspectRatioMode(VideoGravityForFillMode(fillMode))
    , m_poster(std::move(poster))
{
    // Qt no longer clears the widget before painting, so paintEvent has to fill the whole
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (sink)
        connect(sink, &QVideoSink::videoFrameChanged, this, &VideoView::frameChanged);
}

QRectF VideoView::videoRect() const
{
    return m_videoRect.value_or(QRectF(rect()));
}

void VideoView::setVideoRect(const QRectF& rect)
{
    if (m_videoRect == rect)
        return;
    m_videoRect = rect;
    update();
}

void VideoView::frameChanged(const QVideoFrame& frame)
{
    m_frame = frame;
    update();
}

void VideoView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_frame.isValid()) {
        if (m_poster.isNull())
            return;
        // Placed as the frames will be.
        const QRectF area = videoRect();
        // A 1920x1080 poster in a 960x960 area becomes 960x540 when fitted, and centring puts its
        // top at 210.
        const QSizeF size = QSizeF(m_poster.size()).scaled(area.size(), m_aspectRatioMode);
        painter.drawImage(QRectF(area.center() - QPointF(size.width(), size.height()) / 2.0, size), m_poster);
        return;
    }
    QVideoFrame::PaintOptions options;
    options.aspectRatioMode = m_aspectRatioMode;
    options.backgroundColor = Qt::transparent;
    QVideoFrame frame = m_frame;
    frame.paint(&painter, videoRect(), options);
}

} // namespace sm
