/*
 * Computes rectangles for centring, offsetting and scaling, and from them the place of media in a
 * frame. MediaContentRectForFillMode chains the pieces: it gets a scale from the fill mode,
 * centres the scaled size, shifts it for the alignment and rounds outwards to whole numbers.
 */
#include "foundation/Geometry.h"

#include <cmath>

namespace sm {

// With b 100 wide at x 50 and r 40 wide, x is 30 here and 80 in RectCenteredInRect. If r is the
// larger, the origin turns negative and it overhangs equally on both sides.
QRectF RectCenteredInBoundsOfRect(const QRectF& r, const QRectF& b)
{
    return QRectF((b.width() - r.width()) / 2, (b.height() - r.height()) / 2, r.width(), r.height());
}

QRectF RectCenteredInRect(const QRectF& r, const QRectF& b)
{
    return QRectF(b.x() + (b.width() - r.width()) / 2, b.y() + (b.height() - r.height()) / 2, r.width(), r.height());
}

QRectF RectWithSizeCenteredInBoundsOfRect(const QRectF& b, const QSizeF& s)
{
    return QRectF((b.width() - s.width()) / 2, (b.height() - s.height()) / 2, s.width(), s.height());
}

QRectF RectWithSizeCenteredInRect(const QRectF& b, const QSizeF& s)
{
    return QRectF(b.x() + (b.width() - s.width()) / 2, b.y() + (b.height() - s.height()) / 2, s.width(), s.height());
}

QRectF RectByOffsettingAndResizing(const QRectF& r, double dx, double dy, double dw, double dh)
{
    return QRectF(r.x() + dx, r.y() + dy, r.width() + dw, r.height() + dh);
}

QRectF RectWithHeight(const QRectF& r, double h) { return QRectF(r.x(), r.y(), r.width(), h); }

QSizeF SizeScaledBy(const QSizeF& s, double f) { return QSizeF(s.width() * f, s.height() * f); }

QRectF RectScaledBy(const QRectF& r, double f)
{
    return QRectF(r.x() * f, r.y() * f, r.width() * f, r.height() * f);
}

QRectF IntegralRect(const QRectF& r)
{
    const double left = std::floor(r.x());
    const double top = std::floor(r.y());
    // Rounds the far edge and not the width: x 0.5 and width 10 end at 10.5, so the result runs
    // from 0 to 11.
    const double right = std::ceil(r.x() + r.width());
    const double bottom = std::ceil(r.y() + r.height());
    return QRectF(left, top, right - left, bottom - top);
}

double ScaleFactorForFillMode(int fillMode, const QSizeF& frame, const QSizeF& content, double ownScale)
{
    // Content of 400 by 200 in a 100 by 100 frame gives ratios 4 and 2. Fill takes 1/2 and yields
    // 200 by 100; fit takes 1/4 and yields 100 by 50.
    const double rx = content.width() / frame.width();
    const double ry = content.height() / frame.height();
    double scale;
    // fmin and fmax take the other operand when one is NaN.
    if (fillMode == MediaFillMode::Fill)
        scale = 1.0 / std::fmin(rx, ry);
    else if (fillMode == MediaFillMode::Fit)
        scale = 1.0 / std::fmax(rx, ry);
    else
        scale = ownScale;
    return std::isnormal(scale) ? scale : 1.0;
}

QRectF MediaContentRectForFillMode(int fillMode, int alignment, const QSizeF& content, double ownScale,
                                   const QRectF& bounds)
{
    const double scale = ScaleFactorForFillMode(fillMode, bounds.size(), content, ownScale);
    const QSizeF scaled(content.width() * scale, content.height() * scale);
    QRectF r = RectWithSizeCenteredInBoundsOfRect(bounds, scaled);
    // Content at least as wide as the bounds stays centred whatever the alignment. In bounds 300
    // wide, content 100 wide starts at 100 when centred, 0 at the left and 200 at the right.
    if (alignment != MediaAlignment::Center && bounds.width() > scaled.width())
        r.moveLeft(alignment == MediaAlignment::Left ? 0.0 : bounds.width() - scaled.width());
    return IntegralRect(r);
}

Qt::AspectRatioMode VideoGravityForFillMode(int fillMode)
{
    switch (fillMode) {
    case MediaFillMode::Fill: return Qt::KeepAspectRatioByExpanding;
    case MediaFillMode::Fit: return Qt::KeepAspectRatio;
    default: return Qt::IgnoreAspectRatio;
    }
}

} // namespace sm
