#pragma once
// The pixel operations the built-in themes' own background filters are made
// of: a two-colour map by brightness, a halftone dot screen and a darkening
// towards the picture's edges. Each returns a new premultiplied ARGB image of
// the picture's size and keeps every pixel's alpha.

#include <QColor>
#include <QImage>
#include <QPointF>

namespace sm::DuotoneFilterOps {

// Each pixel's luminance (Rec. 709 weights on its colour) blends from `dark`
// (black) to `light` (white). A missing (invalid) colour counts as black for
// `dark` and white for `light`.
QImage falseColor(const QImage& image, const QColor& dark, const QColor& light);

// A black-on-white halftone of the picture: round dots on a grid turned by
// `angle` radians about `center` (pixels), `width` pixels from dot to dot,
// each dot as large as the picture is dark there. `sharpness` from 0 (soft
// edges) to 1 (hard edges).
QImage dotScreen(const QImage& image, QPointF center, double angle, double width, double sharpness);

// Darkens towards the edges: a pixel at distance d from the centre, over the
// half diagonal, keeps 1 - intensity x min(1, d x radius / 2)^2 of its
// colour, so that from radius 2 on the corners lose the full intensity.
QImage vignette(const QImage& image, double radius, double intensity);

} // namespace sm::DuotoneFilterOps
