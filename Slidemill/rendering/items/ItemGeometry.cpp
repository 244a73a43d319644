/*
 * Carries rectangles between nested views whose y axes may run up or down. Frames are restated
 * top-down and added along the parents to reach the root, and from there moved into the target
 * view.
 */
#include "rendering/items/ItemGeometry.h"

#include "rendering/items/SlideElementView.h"

#include <cmath>

namespace sm {

// Rounds outwards so that nothing is cut off: 1.2 to 3.5 becomes 1 to 4, a width of 3.
QRectF integralRect(const QRectF& rect)
{
    const QRectF r = rect.normalized();
    const double left = std::floor(r.left());
    const double top = std::floor(r.top());
    return QRectF(left, top, std::ceil(r.right()) - left, std::ceil(r.bottom()) - top);
}

// Its own inverse: in a box of height 100, y 10 with height 20 becomes 70, and 70 becomes 10
// again.
QRectF flippedRect(const QRectF& rect, double boxHeight)
{
    return QRectF(rect.x(), boxHeight - rect.y() - rect.height(), rect.width(), rect.height());
}

QRectF topDownFrame(const SlideElementView& view)
{
    const SlideElementView* parent = view.parentView();
    if (!parent || parent->isFlipped())
        return view.frame();
    return flippedRect(view.frame(), parent->frame().height());
}

QRectF rectInRoot(const SlideElementView& view, const QRectF& rect)
{
    QRectF result = rect;
    // Stops at the view without a parent, whose own frame is not added.
    for (const SlideElementView* item = &view; item->parentView(); item = item->parentView())
        result.translate(topDownFrame(*item).topLeft());
    return result;
}

QRectF convertFrame(const SlideElementView& view, const SlideElementView* to)
{
    if (!view.parentView())
        return {};
    QRectF rect = rectInRoot(view, view.bounds());
    if (!to)
        return rect;
    rect.translate(-rectInRoot(*to, to->bounds()).topLeft());
    // The rectangle is top-down here, so a target that is not flipped needs it mirrored within its
    // height.
    return to->isFlipped() ? rect : flippedRect(rect, to->frame().height());
}

} // namespace sm
