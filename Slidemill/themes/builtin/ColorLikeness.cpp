/*
 * Compares two colours by hue and mean channel brightness, both read after conversion to RGB, so
 * colours given in other models share one scale.
 */
#include "themes/builtin/ColorLikeness.h"

#include <cmath>

namespace sm {

namespace ColorLikeness {

double hueOfColor(const QColor& color)
{
    const float hue = color.toRgb().hsvHueF();
    return hue < 0.0f ? 0.0 : double(hue);
}

double brightnessOfColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return (rgb.redF() + rgb.greenF() + rgb.blueF()) / 3.0;
}

bool colorsAreAlike(const QColor& a, const QColor& b)
{
    // Pure red (0, 0.333) and mid grey (0, 0.5) count as alike.
    return std::abs(hueOfColor(a) - hueOfColor(b)) < 0.1 && std::abs(brightnessOfColor(a) - brightnessOfColor(b)) < 0.374;
}

} // namespace ColorLikeness

} // namespace sm
