#pragma once
// Where the slide layout's coordinates meet Qt's. An item's frame is kept
// in its parent's coordinates as the parent reads them: y growing downwards
// from the top-left corner in an element item (and for an item without
// parent), upwards from the bottom-left corner in a container. Painting and
// hit testing go through the top-down frame.

#include <QRectF>

namespace sm {

class SlideElementView;

// The smallest rectangle of whole-unit origin and size that holds the rectangle.
QRectF integralRect(const QRectF& rect);
// The rectangle seen from the other end of a box of that height: y-up to
// y-down and back (the same formula both ways).
QRectF flippedRect(const QRectF& rect, double boxHeight);

// The item's frame with y growing downwards from its parent's top-left corner.
QRectF topDownFrame(const SlideElementView& view);
// A rectangle of the item's own box (y growing downwards) in the box of
// its topmost ancestor, the slide.
QRectF rectInRoot(const SlideElementView& view, const QRectF& rect);
// The item's frame in the coordinates in which `to` reads its children's
// frames; `to` null: the slide's, y growing downwards. An item without
// parent stands at the zero rectangle.
QRectF convertFrame(const SlideElementView& view, const SlideElementView* to);

} // namespace sm
