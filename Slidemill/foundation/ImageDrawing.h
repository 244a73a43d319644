#pragma once
// Turning drawings into images: rasterising an image at a pixel size, and a
// one-page PDF image drawn by a callback (the PDF snapshots of slides,
// tables, media and presenter views). The bitmap snapshot of a widget is
// the toolkit's (toolkit/WidgetSnapshot.h).
// Sizes are in points unless called pixel sizes; a pixel size is turned
// into whole pixels by dropping the fraction.

#include "foundation/ImageExtras.h"

#include <functional>
#include <optional>

class QPainter;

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

} // namespace sm
