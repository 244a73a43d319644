#pragma once
// Where a presentation view puts its slide: the slide at the presentation's
// aspect ratio, as large as the view's bounds allow, centred in the part of
// the view that the window shows. When the window shows only part of the
// view, the slide is centred in that part, but its top edge never rises
// above the part's top: a slide taller than the part runs off at the bottom.
//
// The rule is written bottom-up (y grows upwards, origins at the lower-left
// corner), as slide geometry is stated; flippedRect turns a rectangle of
// either kind into the other for a given height, which the widget does once.

#include <QRectF>
#include <QSizeF>

namespace sm::PresentationViewGeometry {

// The slide's size fitted into the bounds at the reference size's ratio:
// the bounds' full width when the slide is relatively wider, else the
// bounds' full height (also when the ratios are equal). Empty for empty
// bounds or an empty reference size.
QSizeF containerSize(QSizeF bounds, QSizeF referenceSize);

// The slide's frame in the view's own coordinates. viewFrameInWindow is the
// view's frame and windowContentBounds the window's content area, both in
// the window's coordinates; the view's bounds are viewFrameInWindow's size.
// The result has whole-point edges (the smallest such rectangle around the
// fitted one).
QRectF slideContainerFrame(const QRectF& viewFrameInWindow, const QRectF& windowContentBounds, QSizeF referenceSize);

// The same rectangle seen from the other vertical direction, inside a space
// of that height.
QRectF flippedRect(const QRectF& rect, double height);

} // namespace sm::PresentationViewGeometry
