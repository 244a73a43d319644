/*
 * Works out both zoom transforms from three rectangles; the scale comes from the widths alone.
 */
#include "windows/preview/PreviewZoomGeometry.h"

#include <cmath>

namespace sm {

std::optional<PreviewZoomTransforms> previewZoomTransforms(const QRectF& r, const QRectF& S, const QRectF& c)
{
    if (r.isEmpty() || S.isEmpty() || c.isEmpty())
        return std::nullopt;
    const double s = S.width() / r.width();
    // Rejects a zero, infinite or NaN ratio, so that 1/s below stays finite.
    if (!std::isnormal(s))
        return std::nullopt;
    PreviewZoomTransforms transforms;
    transforms.zoomFactor = s;
    // Row vectors: the left factor acts first.
    transforms.previewAtThumbnail = QTransform::fromScale(1 / s, 1 / s) * QTransform::fromTranslate(c.x() - S.x(), c.y() - S.y());
    // With s = 4, S.x = 100 and c.x = 50 the move is 100 - 200 = -100, so the thumbnail's left
    // edge lands at 50 * 4 - 100 = 100.
    transforms.gridZoomedIn = QTransform::fromScale(s, s) * QTransform::fromTranslate(S.x() - c.x() * s, S.y() - c.y() * s);
    return transforms;
}

} // namespace sm
