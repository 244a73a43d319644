/*
 * Renders a widget into an image holding a bitmap at device resolution and, if the widths differ,
 * a second one at one pixel per unit of widget size.
 */
#include "toolkit/WidgetSnapshot.h"

#include <QWidget>

namespace sm {

namespace Snapshotting {

std::optional<Image> brk_bitmapSnapshot(QWidget& widget)
{
    return brk_bitmapSnapshot(widget, widget.devicePixelRatioF());
}

std::optional<Image> brk_bitmapSnapshot(QWidget& widget, double devicePixelRatio)
{
    const QSize bounds = widget.size();
    if (bounds.isEmpty())
        return std::nullopt;
    QImage bitmap((QSizeF(bounds) * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // Set before rendering so that the widget paints in its own coordinates: 100 by 40 at ratio 2
    // fills 200 by 80 pixels.
    bitmap.setDevicePixelRatio(devicePixelRatio);
    // A new QImage has undefined pixels, which would show wherever the widget paints nothing.
    bitmap.fill(Qt::transparent);
    widget.render(&bitmap);

    Image image(bounds);
    image.addRepresentation(ImageRepresentation::fromBitmap(bitmap, bounds));
    if (bitmap.width() != bounds.width()) {
        QImage oneToOne = bitmap.scaled(bounds, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        oneToOne.setDevicePixelRatio(1);
        image.addRepresentation(ImageRepresentation::fromBitmap(oneToOne, bounds));
    }
    return image;
}

} // namespace Snapshotting

} // namespace sm
