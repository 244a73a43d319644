#pragma once
// Rectangle and size helpers, and the placement of pictures and movies in a
// frame by fill mode and alignment. Plain arithmetic on doubles: negative
// sizes are never normalised. Callable from any thread.

#include <QRectF>
#include <QSizeF>

namespace sm {

// r's size, centred in b's size; b's origin is ignored.
QRectF RectCenteredInBoundsOfRect(const QRectF& r, const QRectF& b);
// r's size, centred in b (b's origin counts).
QRectF RectCenteredInRect(const QRectF& r, const QRectF& b);
QRectF RectWithSizeCenteredInBoundsOfRect(const QRectF& b, const QSizeF& s);
QRectF RectWithSizeCenteredInRect(const QRectF& b, const QSizeF& s);
QRectF RectByOffsettingAndResizing(const QRectF& r, double dx, double dy, double dw, double dh);
QRectF RectWithHeight(const QRectF& r, double h);
QSizeF SizeScaledBy(const QSizeF& s, double f);
QRectF RectScaledBy(const QRectF& r, double f);

// The smallest rectangle with whole-number edges that contains r (origin
// rounded down, far edges rounded up).
QRectF IntegralRect(const QRectF& r);

// Fill modes and alignments as an image's alternative text gives them.
namespace MediaFillMode {
inline constexpr int Fill = 1; // cover the frame
inline constexpr int Fit = 2;  // fit inside it
// any other value: the media's own scale
} // namespace MediaFillMode
namespace MediaAlignment {
inline constexpr int Center = 0;
inline constexpr int Left = 4;
inline constexpr int Right = 8; // any other non-zero value is right too
} // namespace MediaAlignment

// The scale for content of size `content` in a frame of size `frame`: fill
// covers the frame, fit fits inside it, other modes use `ownScale`. A scale
// that is not a normal number (zero, subnormal, infinite, NaN) becomes 1.
double ScaleFactorForFillMode(int fillMode, const QSizeF& frame, const QSizeF& content, double ownScale);

// The content's whole-point rectangle inside `bounds`, relative to bounds'
// own origin: scaled, centred, and moved left or right by the alignment when
// narrower than the bounds.
QRectF MediaContentRectForFillMode(int fillMode, int alignment, const QSizeF& content, double ownScale,
                                   const QRectF& bounds);

// How a movie fills its view: fill keeps the aspect ratio and covers the
// view, fit keeps it and fits inside, anything else stretches.
Qt::AspectRatioMode VideoGravityForFillMode(int fillMode);

} // namespace sm
