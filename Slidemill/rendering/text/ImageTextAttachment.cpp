/*
 * Holds either a bitmap or a vector drawing and hands it out as a shared constant object, so
 * resizing makes a new attachment instead of changing one that a text already uses. Where both
 * could apply, the vector drawing decides the cell size and the drawing path. An attachment with
 * neither has no cell size, and draw returns early for it.
 */
#include "rendering/text/ImageTextAttachment.h"

#include "foundation/Services.h"
#include "rendering/assets/VectorPixmapCache.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace sm {

std::shared_ptr<const ImageTextAttachment> ImageTextAttachment::attachmentWithImage(QImage image, double alpha, double baselineOffset)
{
    return std::make_shared<const ImageTextAttachment>(std::move(image), alpha, baselineOffset);
}

std::shared_ptr<const ImageTextAttachment> ImageTextAttachment::attachmentWithVectorImage(Image image, QSizeF cellSize, double alpha,
                                                                                          double baselineOffset, QString pixmapName)
{
    // Made non-const so that the vector members, which the constructor does not take, can be
    // filled in before the object is shared as const.
    auto attachment = std::make_shared<ImageTextAttachment>(QImage(), alpha, baselineOffset);
    attachment->m_vectorImage = std::move(image);
    attachment->m_vectorCellSize = cellSize;
    attachment->m_pixmapName = std::move(pixmapName);
    return attachment;
}

std::shared_ptr<const ImageTextAttachment> ImageTextAttachment::emptyAttachment()
{
    return std::make_shared<const ImageTextAttachment>(QImage(), 1.0, 0.0);
}

QSizeF ImageTextAttachment::cellSize() const
{
    if (!m_vectorImage.isNull())
        return m_vectorCellSize;
    return m_image.isNull() ? QSizeF() : m_image.deviceIndependentSize();
}

std::shared_ptr<const ImageTextAttachment> ImageTextAttachment::withCellHeight(double height) const
{
    if (!m_vectorImage.isNull()) {
        const QSizeF size = m_vectorCellSize;
        const double width = size.height() > 0.0 ? size.width() * height / size.height() : 0.0;
        return attachmentWithVectorImage(m_vectorImage, QSizeF(width, height), m_alpha, 0.0, m_pixmapName);
    }
    QImage image = m_image;
    // The pixels stay untouched and only their density changes: an image 80 pixels high gets ratio
    // 4 for a height of 20, and cellSize then divides its width by 4 as well. A height of zero or
    // less keeps the old ratio.
    if (!image.isNull() && height > 0.0)
        image.setDevicePixelRatio(image.height() / height);
    return attachmentWithImage(std::move(image), m_alpha, 0.0);
}

void ImageTextAttachment::draw(QPainter& painter, const QRectF& cell) const
{
    if (cell.isEmpty() || !hasPicture())
        return;
    painter.save();
    // Multiplied with the painter's own opacity, so a picture at 0.5 in a layer at 0.5 is drawn at
    // 0.25.
    painter.setOpacity(painter.opacity() * m_alpha);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Pictures in a PDF stay as they are instead of being re-encoded as JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    if (m_vectorImage.isNull()) {
        painter.drawImage(cell, m_image);
    } else if (m_pixmapName.isEmpty() || !painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster) {
        m_vectorImage.draw(painter, cell);
    } else {
        const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QRectF device = painter.transform().mapRect(cell);
        // The small allowance keeps rounding noise from adding a pixel: 20.004 gives 20, while
        // 20.5 still gives 21. Without it, nearly equal cells would ask the cache for different
        // sizes.
        const QSize pixels(int(std::ceil(device.width() * ratio - 0.01)), int(std::ceil(device.height() * ratio - 0.01)));
        const QImage bitmap = Services::current().vectorPixmaps().pixmap(m_pixmapName, m_vectorImage, pixels);
        if (!bitmap.isNull())
            painter.drawImage(cell, bitmap);
    }
    painter.restore();
}

} // namespace sm
