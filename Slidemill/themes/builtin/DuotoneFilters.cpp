#include "themes/builtin/DuotoneFilters.h"

#include "themes/builtin/DuotoneFilterOps.h"

#include <cmath>

namespace sm {

QColor blendedColor(const QColor& color, double fraction, const QColor& other)
{
    const QColor a = color.toRgb(), b = other.toRgb();
    auto mix = [fraction](float from, float to) { return float(from * (1.0 - fraction) + to * fraction); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()), mix(a.alphaF(), b.alphaF()));
}

std::optional<QImage> DuotoneFilter::outputImage() const
{
    if (!inputImage())
        return std::nullopt;
    if (inputImage()->isNull())
        return QImage();
    return afterDuotone(DuotoneFilterOps::falseColor(beforeDuotone(*inputImage()), color1, color2));
}

double ZurichFilter::dotWidth() const
{
    const double width = 4.6 * effectScaleFactor();
    // A zero factor (nothing to scale by) or an infinite or undefined one
    // (an empty drawing rectangle) would make no dots at all.
    if (!std::isfinite(width) || width < 1.0)
        return 1.0;
    return width;
}

QImage ZurichFilter::beforeDuotone(const QImage& image) const
{
    // The angle is 19.1 radians as the theme was designed, not a conversion
    // from degrees; the grid turns about the point (150, 150).
    return DuotoneFilterOps::dotScreen(image, QPointF(150, 150), 19.1, dotWidth(), 0.54);
}

QImage SketchnoteFilter::afterDuotone(const QImage& image) const
{
    return DuotoneFilterOps::vignette(image, 2.0, 0.64);
}

} // namespace sm
