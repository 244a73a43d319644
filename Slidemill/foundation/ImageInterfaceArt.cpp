/*
 * Each picture is a small drawing callback over a shared base. drawnImage() runs the callback once
 * per scale and collects the bitmaps in one Image, and templateImage() does the same and marks the
 * result as a template. Coordinates in the callbacks are therefore points, not pixels, and a
 * callback must draw the same thing on both runs. Coloured pictures start from drawnImage()
 * directly or tint a finished template. Apart from the placeholder, which is kept after its first
 * use, a picture is drawn anew on each call.
 */
#include "foundation/ImageInterfaceArt.h"

#include "foundation/ImageDrawing.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace sm::SlidemillImages {

namespace {

// An image drawn by the callback in points, at 1x and 2x.
Image drawnImage(QSizeF size, const std::function<void(QPainter&)>& draw)
{
    // Both bitmaps carry the same size in points and differ only in pixels: a 10 by 16 point image
    // gets one of 10 by 16 pixels and one of 20 by 32.
    Image image(size);
    for (int scale : {1, 2}) {
        QImage bitmap((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory, so it is cleared before anything is drawn on
        // it.
        bitmap.fill(Qt::transparent);
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        draw(painter);
        // Painting has to be finished before the bitmap is handed on.
        painter.end();
        image.addRepresentation(ImageRepresentation::fromBitmap(bitmap, size));
    }
    return image;
}

Image templateImage(QSizeF size, const std::function<void(QPainter&)>& draw)
{
    Image image = drawnImage(size, draw);
    image.setTemplate(true);
    return image;
}

Image chevron(bool pointingLeft)
{
    return templateImage({10, 16}, [pointingLeft](QPainter& painter) {
        QPainterPath path;
        // The tip and the open ends swap sides, so the left chevron runs (8,2), (2,8), (8,14). The
        // pen is 2 wide and reaches 1 point past the path, to 1 and 9 across, which still fits the
        // 10 point width.
        const double tip = pointingLeft ? 2.0 : 8.0;
        const double back = pointingLeft ? 8.0 : 2.0;
        path.moveTo(back, 2);
        path.lineTo(tip, 8);
        path.lineTo(back, 14);
        painter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    });
}

} // namespace

Image goLeftTemplateImage() { return chevron(true); }
Image goRightTemplateImage() { return chevron(false); }

Image addTemplateImage()
{
    return templateImage({20, 20}, [](QPainter& painter) {
        painter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap));
        // The round caps add 1 point at each end, so the strokes span 1 to 19 of the 20 points.
        painter.drawLine(QPointF(10, 2), QPointF(10, 18));
        painter.drawLine(QPointF(2, 10), QPointF(18, 10));
    });
}

Image iconViewTemplateImage()
{
    return templateImage({18, 14}, [](QPainter& painter) {
        // Tiles start at x 1, 7 and 13 and at y 1, 5.5 and 10. The last one ends at (17, 13),
        // which leaves a 1 point margin on every side of the 18 by 14 area.
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column)
                painter.fillRect(QRectF(1 + column * 6, 1 + row * 4.5, 4, 3), Qt::black);
        }
    });
}

Image flowViewTemplateImage()
{
    return templateImage({18, 14}, [](QPainter& painter) {
        // The large slide covers x 4 to 14. The narrow ones, at 0.5 to 2.5 and 15.5 to 17.5, each
        // leave a gap of 1.5 points, so the picture is symmetric about x = 9.
        painter.fillRect(QRectF(4, 2, 10, 10), Qt::black);
        painter.fillRect(QRectF(0.5, 4, 2, 6), Qt::black);
        painter.fillRect(QRectF(15.5, 4, 2, 6), Qt::black);
    });
}

Image themePickerLeftArrowImage() { return ImageExtras::brk_imageTintedWithColor(goLeftTemplateImage(), QColor(Qt::white)); }
Image themePickerRightArrowImage() { return ImageExtras::brk_imageTintedWithColor(goRightTemplateImage(), QColor(Qt::white)); }

Image newPresentationImage()
{
    const QSizeF size(290, 163);
    const Image plus = ImageExtras::brk_imageTintedWithColor(addTemplateImage(), QColor::fromRgbF(0, 0, 1));
    // Built with drawnImage(), not templateImage(), because the white and the blue are meant to
    // stay. Capturing by reference works because the callback has run for the last time when
    // drawnImage() returns.
    return drawnImage(size, [&](QPainter& painter) {
        painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
        const QSizeF p = plus.size();
        // (145, 81.5) is the middle of the 290 by 163 tile; a 20 by 20 plus starts at (135, 71.5).
        // A change of the tile size must change these numbers too.
        plus.draw(painter, QRectF(QPointF(145 - p.width() / 2, 81.5 - p.height() / 2), p));
    });
}

Image imagePlaceholderImage()
{
    // Drawn once: a deck may show it on every slide, and a PDF writer keeps
    // one copy of a picture it is handed again.
    static const Image placeholder = drawnImage({32, 24}, [](QPainter& painter) {
        const QColor ink(0x8C, 0x8C, 0x8C);
        painter.setPen(QPen(ink, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(1, 1, 30, 22), 2.5, 2.5);
        // The sun and the hills are filled shapes; with the frame's pen still set they would grow
        // by half its width.
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(23, 7.5), 2.5, 2.5);
        QPainterPath hills;
        hills.moveTo(4, 20);
        hills.lineTo(12, 10);
        hills.lineTo(18, 16);
        hills.lineTo(21, 13);
        hills.lineTo(28, 20);
        hills.closeSubpath();
        painter.drawPath(hills);
    });
    return placeholder;
}

namespace {
Image videoButtonImage(const std::function<void(QPainter&)>& symbol)
{
    return drawnImage({50, 50}, [&](QPainter& painter) {
        // The symbol callback inherits this painter state: no outline, and the white brush set
        // after the disc is drawn. It only has to add shapes.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 140));
        painter.drawEllipse(QRectF(1, 1, 48, 48));
        painter.setBrush(Qt::white);
        symbol(painter);
    });
}
} // namespace

Image videoPlayImage()
{
    return videoButtonImage([](QPainter& painter) {
        // The corners' mean x is (19 + 37 + 19) / 3 = 25, the disc's centre, so the triangle looks
        // balanced although its box reaches further right.
        const QPointF triangle[] = {{19, 14}, {37, 25}, {19, 36}};
        painter.drawPolygon(triangle, 3);
    });
}

Image videoPauseImage()
{
    return videoButtonImage([](QPainter& painter) {
        painter.drawRect(QRectF(17, 15, 6, 20));
        painter.drawRect(QRectF(27, 15, 6, 20));
    });
}

} // namespace sm::SlidemillImages
