#pragma once
// What of a painter's coordinates can show: the part that reaches its
// device and its clip. Drawing leaves out what lies wholly outside, so that
// content running far past a slide's edge costs nothing to draw and leaves
// nothing on a PDF page that no reader can see.

#include <QPainter>
#include <QRectF>

#include <optional>

namespace sm {

// In the painter's current coordinates; empty when nothing reaches the
// device; none when that cannot be told (a device without a size of its
// own, such as a picture being recorded).
std::optional<QRectF> paintableArea(const QPainter& painter);

} // namespace sm
