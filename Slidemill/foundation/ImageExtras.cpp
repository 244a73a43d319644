/*
 * Draws, picks, encodes and tints images that carry several representations. Image::draw prefers a
 * vector drawing and otherwise chooses a bitmap by pixel width, whereas the PNG export chooses by
 * width in points. Tinting builds a new image and paints the colour over a bitmap of each
 * representation.
 */
#include "foundation/ImageExtras.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

namespace sm {

ImageRepresentation ImageRepresentation::fromBitmap(QImage bitmap, QSizeF pointSize)
{
    ImageRepresentation representation;
    representation.bitmap = std::move(bitmap);
    representation.size = pointSize;
    return representation;
}

void Image::draw(QPainter& painter, const QRectF& target) const
{
    if (m_representations.empty() || target.isEmpty())
        return;
    for (const ImageRepresentation& r : m_representations) {
        // A drawing of empty size is passed over, as the scale below divides by its size.
        if (!r.isBitmap() && !r.size.isEmpty()) {
            painter.save();
            painter.translate(target.topLeft());
            painter.scale(target.width() / r.size.width(), target.height() / r.size.height());
            painter.drawPicture(0, 0, r.picture);
            painter.restore();
            return;
        }
    }
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // m11 is the painter's horizontal scale. A target 100 wide, unscaled on a device of pixel
    // ratio 2, needs 200 pixels.
    const double neededWidth = target.width() * painter.transform().m11() * ratio;
    const ImageRepresentation* best = nullptr;
    for (const ImageRepresentation& r : m_representations) {
        if (!r.isBitmap())
            continue;
        // With 200 pixels needed and widths 100, 400, 200 in that order, the choice moves from 100
        // to 400, which covers, and then to 200, which covers with less. With 500 needed it stops
        // at 400, the widest.
        const bool covers = r.bitmap.width() >= neededWidth;
        if (!best)
            best = &r;
        else if (covers && (best->bitmap.width() < neededWidth || r.bitmap.width() < best->bitmap.width()))
            best = &r;
        else if (!covers && best->bitmap.width() < neededWidth && r.bitmap.width() > best->bitmap.width())
            best = &r;
    }
    if (!best)
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, best->bitmap);
    painter.restore();
}

namespace ImageExtras {

std::optional<ImageRepresentation> brk_largestBitmapImageRepresentation(const Image& image)
{
    const ImageRepresentation* largest = nullptr;
    for (const ImageRepresentation& r : image.representations()) {
        // The strict comparison keeps the earlier of two equal widths.
        if (r.isBitmap() && r.size.width() > 0 && (!largest || r.size.width() > largest->size.width()))
            largest = &r;
    }
    if (!largest)
        return std::nullopt;
    return *largest;
}

std::optional<QByteArray> brk_pngData(const Image& image)
{
    const auto representation = brk_largestBitmapImageRepresentation(image);
    if (!representation)
        return std::nullopt;
    // Changing the texts detaches this copy, so the caller's image keeps its own.
    QImage bitmap = representation->bitmap;
    for (const QString& key : bitmap.textKeys())
        bitmap.setText(key, QString());
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(bitmap))
        return std::nullopt;
    return data;
}

Image brk_imageTintedWithColor(const Image& image, const std::optional<QColor>& color)
{
    // Without a colour the image comes back as it is, template flag included.
    if (!color)
        return image;
    Image tinted(image.size());
    for (const ImageRepresentation& r : image.representations()) {
        QImage bitmap;
        if (r.isBitmap()) {
            bitmap = r.bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        } else {
            // A drawing of 40 by 20 points gets 80 by 40 pixels, and the painter's scale of 2 maps
            // points onto them. The bitmap starts out uninitialised, hence the transparent fill.
            bitmap = QImage((r.size * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
            bitmap.fill(Qt::transparent);
            QPainter painter(&bitmap);
            painter.scale(2, 2);
            painter.drawPicture(0, 0, r.picture);
        }
        QPainter painter(&bitmap);
        // SourceAtop keeps the alpha of the pixels below, so clear areas stay clear and soft edges
        // stay soft.
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.fillRect(bitmap.rect(), *color);
        painter.end();
        // Passing on the size in points keeps the doubled bitmap from counting as a larger image.
        tinted.addRepresentation(ImageRepresentation::fromBitmap(bitmap, r.size));
    }
    return tinted;
}

} // namespace ImageExtras

} // namespace sm
