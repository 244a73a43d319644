/*
 * Holds one image and repaints when it is replaced, drawing it in the rectangle that imageRect
 * computes from the current view size.
 */
#include "toolkit/ImageView.h"

#include <QPainter>

namespace sm {

ImageView::ImageView(QWidget* parent)
    : QWidget(parent)
{
}

void ImageView::setImage(const Image& image)
{
    m_image = image;
    update();
}

QRectF ImageView::imageRect() const
{
    const QSizeF size = m_image.size();
    // An image larger than the view gets a negative origin: 100 wide in a view of 60 starts at
    // -20.
    return QRectF(QPointF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0), size);
}

void ImageView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_image.draw(painter, imageRect());
}

} // namespace sm
