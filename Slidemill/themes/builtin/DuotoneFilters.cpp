/*
 * Runs a picture through a fixed chain: an optional step, the two-colour map, another optional
 * step. The base apply() sets that order, and a subclass joins in by overriding the hook before or
 * after the map. A subclass that does so also adds its step's name to the base hash and
 * description.
 */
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

QImage DuotoneFilter::apply(const QImage& image, const FilterGeometry& geometry) const
{
    // A null picture ends here, so neither hook is called with one.
    if (image.isNull())
        return QImage();
    return afterDuotone(DuotoneFilterOps::falseColor(beforeDuotone(image, geometry), color1, color2));
}

Hash DuotoneFilter::hash() const
{
    return hashMembers(std::string_view("duotone"), color1, color2);
}

QVariantMap DuotoneFilter::description() const
{
    return {{QStringLiteral("kind"), QStringLiteral("duotone")},
            {QStringLiteral("color1"), color1},
            {QStringLiteral("color2"), color2}};
}

bool DuotoneFilter::hasEqualParameters(const ImageFilter& other) const
{
    // The cast is unchecked: callers must already know that `other` is a DuotoneFilter.
    const auto& duotone = static_cast<const DuotoneFilter&>(other);
    return color1 == duotone.color1 && color2 == duotone.color2;
}

double ZurichFilter::dotWidth(double effectScaleFactor)
{
    // A factor of 2 gives 9.2 pixels; 0.2 gives 0.92, which is raised to 1. NaN compares false
    // with < 1.0, so only the isfinite() test catches it.
    const double width = 4.6 * effectScaleFactor;
    // A zero factor (nothing to scale by) or an infinite or undefined one
    // (an empty drawing rectangle) would make no dots at all.
    if (!std::isfinite(width) || width < 1.0)
        return 1.0;
    return width;
}

Hash ZurichFilter::hash() const
{
    return combineHash(DuotoneFilter::hash(), hashValue(std::string_view("dotScreen")));
}

QVariantMap ZurichFilter::description() const
{
    QVariantMap d = DuotoneFilter::description();
    d.insert(QStringLiteral("dotScreen"), true);
    return d;
}

QImage ZurichFilter::beforeDuotone(const QImage& image, const FilterGeometry& geometry) const
{
    // The angle is 19.1 radians as the theme was designed, not a conversion
    // from degrees; the grid turns about the point (150, 150).
    return DuotoneFilterOps::dotScreen(image, QPointF(150, 150), 19.1, dotWidth(geometry.effectScaleFactor), 0.54);
}

Hash SketchnoteFilter::hash() const
{
    return combineHash(DuotoneFilter::hash(), hashValue(std::string_view("vignette")));
}

QVariantMap SketchnoteFilter::description() const
{
    QVariantMap d = DuotoneFilter::description();
    d.insert(QStringLiteral("vignette"), true);
    return d;
}

QImage SketchnoteFilter::afterDuotone(const QImage& image) const
{
    // Works on the tinted picture, so edges can get darker than color1. Halfway to a corner a
    // pixel keeps 1 - 0.64 x 0.5^2 = 0.84 of its colour, in the corner 0.36.
    return DuotoneFilterOps::vignette(image, 2.0, 0.64);
}

} // namespace sm
