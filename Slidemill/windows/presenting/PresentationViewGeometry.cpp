/*
 * Compares aspect ratios to size the slide, then centres it in the visible part and lowers it if
 * it passes that part's top. The functions keep no state, and QRectF's bottom(), y plus height,
 * serves as the upper edge here.
 */
#include "windows/presenting/PresentationViewGeometry.h"

#include "foundation/Geometry.h"

namespace sm::PresentationViewGeometry {

QSizeF containerSize(QSizeF bounds, QSizeF referenceSize)
{
    if (bounds.width() <= 0 || bounds.height() <= 0 || referenceSize.width() <= 0 || referenceSize.height() <= 0)
        return {};
    const double viewAspect = bounds.width() / bounds.height();
    const double refAspect = referenceSize.width() / referenceSize.height();
    // Bounds of 1000 by 500 (ratio 2) with a 1920 by 1080 reference (about 1.78) take the full
    // height: about 889 by 500.
    if (refAspect > viewAspect)
        return {bounds.width(), bounds.width() / refAspect};
    return {refAspect * bounds.height(), bounds.height()};
}

QRectF slideContainerFrame(const QRectF& viewFrameInWindow, const QRectF& windowContentBounds, QSizeF referenceSize)
{
    QRectF visible = viewFrameInWindow.intersected(windowContentBounds);
    if (visible.isEmpty())
        visible = QRectF();
    // Into the view's own coordinates.
    visible.translate(-viewFrameInWindow.topLeft());

    const QSizeF size = containerSize(viewFrameInWindow.size(), referenceSize);
    QRectF container(visible.topLeft() + QPointF((visible.width() - size.width()) / 2, (visible.height() - size.height()) / 2), size);
    // Bottom-up, the top edge is the larger y.
    const double excess = container.bottom() - visible.bottom();
    // A slide 300 high in a part from y 100 to 300 is centred at 50 to 350; the excess of 50 moves
    // it to 0 to 300.
    if (excess > 0)
        container.translate(0, -excess);
    return IntegralRect(container);
}

QRectF flippedRect(const QRectF& rect, double height)
{
    return QRectF(rect.x(), height - rect.y() - rect.height(), rect.width(), rect.height());
}

} // namespace sm::PresentationViewGeometry
