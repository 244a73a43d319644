#include "views/VideoView.h"

#include "foundation/Geometry.h"

#include <QPainter>
#include <QVideoSink>

namespace sm {

VideoView::VideoView(QVideoSink* sink, QColor backgroundColor, int fillMode, QWidget* parent)
    : QWidget(parent)
    , m_sink(sink)
    , m_backgroundColor(backgroundColor)
    , m_aspectRatioMode(VideoGravityForFillMode(fillMode))
{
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
    if (!m_frame.isValid())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QVideoFrame::PaintOptions options;
    options.aspectRatioMode = m_aspectRatioMode;
    options.backgroundColor = Qt::transparent;
    QVideoFrame frame = m_frame;
    frame.paint(&painter, videoRect(), options);
}

} // namespace sm
