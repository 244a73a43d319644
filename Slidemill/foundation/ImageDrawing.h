#pragma once
// Turning drawings into images: rasterising an image at a pixel size, a
// one-page PDF image drawn by a callback (the PDF snapshots of slides,
// tables, media and presenter views), and the bitmap snapshot of a widget.
// Sizes are in points unless called pixel sizes; a pixel size is turned
// into whole pixels by dropping the fraction.

#include "foundation/ImageExtras.h"

#include <functional>
#include <optional>

class QPainter;
class QWidget;

namespace sm {

namespace BitmapDrawing {

// A bitmap of the pixel size (premultiplied ARGB, sRGB) holding the whole
// image drawn to fill it, its point size the given one.
ImageRepresentation bitmapRepresentationWithSize(const Image& image, QSizeF pointSize, QSizeF pixelSize);

// An image of the point size whose one representation is that bitmap.
Image brk_rasterizedImageWithSize(const Image& image, QSizeF pointSize, QSizeF pixelSize);
Image brk_rasterizedImageWithSize(const Image& image, QSizeF size);

// An image made from a one-page PDF whose page is (0, 0, size) in points.
// The callback draws the page in Qt's coordinates: origin at the top left,
// y growing downwards, one unit a point. It runs once; the image stays a
// vector drawing.
Image brk_pdfImageWithSize(QSizeF size, const std::function<void(QPainter&)>& draw);

} // namespace BitmapDrawing

namespace Snapshotting {

// An image of the widget as drawn, at the widget's device pixel ratio (or
// the one given). When the ratio is not 1 the image also holds the same
// bitmap at one pixel a point. Nothing for a widget of zero size.
std::optional<Image> brk_bitmapSnapshot(QWidget& widget);
std::optional<Image> brk_bitmapSnapshot(QWidget& widget, double devicePixelRatio);

} // namespace Snapshotting

} // namespace sm
