#pragma once
// The bitmap snapshot of a widget as drawn: an image of the widget's size
// in points.

#include "foundation/ImageExtras.h"

#include <optional>

class QWidget;

namespace sm {

namespace Snapshotting {

// An image of the widget as drawn, at the widget's device pixel ratio (or
// the one given). When the ratio is not 1 the image also holds the same
// bitmap at one pixel a point. Nothing for a widget of zero size.
std::optional<Image> brk_bitmapSnapshot(QWidget& widget);
std::optional<Image> brk_bitmapSnapshot(QWidget& widget, double devicePixelRatio);

} // namespace Snapshotting

} // namespace sm
