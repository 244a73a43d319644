/*
 * Makes new images out of drawings, in two ways. The raster path draws an existing image into a
 * fresh bitmap and wraps it with a point size. The PDF path records a callback's drawing once as a
 * picture, then replays that into a PDF, so both forms in the representation show the same thing.
 */
#include "foundation/ImageDrawing.h"

#include <QBuffer>
#include <QColorSpace>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace sm {

namespace BitmapDrawing {

ImageRepresentation bitmapRepresentationWithSize(const Image& image, QSizeF pointSize, QSizeF pixelSize)
{
    const QSize pixels(int(std::floor(pixelSize.width())), int(std::floor(pixelSize.height())));
    QImage bitmap(pixels, QImage::Format_ARGB32_Premultiplied);
    // A size of zero pixels or a failed allocation gives a null bitmap. The representation
    // returned then fails isBitmap(), and brk_rasterizedImageWithSize leaves it out, giving an
    // image without representations.
    if (bitmap.isNull())
        return ImageRepresentation::fromBitmap({}, pointSize);
    bitmap.setColorSpace(QColorSpace::SRgb);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    // The target is in pixels, not points, so Image::draw picks its source bitmap by the real
    // pixel width.
    image.draw(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    return ImageRepresentation::fromBitmap(bitmap, pointSize);
}

Image brk_rasterizedImageWithSize(const Image& image, QSizeF pointSize, QSizeF pixelSize)
{
    Image result(pointSize);
    ImageRepresentation representation = bitmapRepresentationWithSize(image, pointSize, pixelSize);
    if (representation.isBitmap())
        result.addRepresentation(std::move(representation));
    return result;
}

Image brk_rasterizedImageWithSize(const Image& image, QSizeF size)
{
    return brk_rasterizedImageWithSize(image, size, size);
}

Image brk_pdfImageWithSize(QSizeF size, const std::function<void(QPainter&)>& draw)
{
    ImageRepresentation representation;
    representation.size = size;
    {
        QPainter painter(&representation.picture);
        draw(painter);
    }

    QBuffer buffer(&representation.pdfData);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter and then the writer, which completes the PDF bytes
        // before the representation is moved into the image.
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one painter unit is one point, matching the page size.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        // Images in the drawing stay lossless (the writer's default is JPEG).
        painter.setRenderHint(QPainter::LosslessImageRendering);
        painter.drawPicture(0, 0, representation.picture);
    }

    Image image(size);
    image.addRepresentation(std::move(representation));
    return image;
}

} // namespace BitmapDrawing

} // namespace sm
