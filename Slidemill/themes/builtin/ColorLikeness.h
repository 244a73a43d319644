#pragma once
// Whether two colours look alike, by the rules the built-in themes were
// tuned with.

#include <QColor>

namespace sm {

namespace ColorLikeness {
// The hue from 0 to 1, greys 0 (Qt says -1 for them; the themes' rules were
// tuned for 0).
double hueOfColor(const QColor& color);
// (red + green + blue) / 3.
double brightnessOfColor(const QColor& color);
// Hues less than 0.1 apart and brightnesses less than 0.374 apart.
bool colorsAreAlike(const QColor& a, const QColor& b);
} // namespace ColorLikeness

} // namespace sm
