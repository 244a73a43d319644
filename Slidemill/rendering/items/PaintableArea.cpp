/*
 * Maps the device's rectangle back through the inverted device transform and cuts it to the clip's
 * bounds.
 */
#include "rendering/items/PaintableArea.h"

#include <QPaintDevice>

namespace sm {

std::optional<QRectF> paintableArea(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    bool invertible = false;
    const QTransform toLogical = painter.deviceTransform().inverted(&invertible);
    if (!device || device->devType() == QInternal::Picture || device->width() <= 0 || device->height() <= 0 || !invertible)
        return std::nullopt;
    // At scale 2 a device 200 wide gives 100; under rotation this is the bounding rectangle,
    // larger than what shows.
    QRectF area = toLogical.mapRect(QRectF(0.0, 0.0, device->width(), device->height()));
    if (painter.hasClipping())
        area &= painter.clipBoundingRect();
    return area;
}

} // namespace sm
