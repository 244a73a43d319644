#pragma once
// Colours written as hexadecimal digits, as the themes, the interface palette
// and colour commands write them.

#include <QColor>
#include <QString>

#include <optional>

namespace sm {

// Reads the text as one unsigned hexadecimal number V (leading white space
// skipped, an optional 0x prefix, digits up to the first non-digit; no digit
// gives 0; too many saturate). Three and four digits are the shorthands RGB
// and RGBA (f stands for ff), eight digits are RRGGBBAA. Any other count
// gives the opaque sRGB colour red = (V >> 16) / 255,
// green = ((V >> 8) & 255) / 255, blue = (V & 255) / 255: six digits are
// RRGGBB, and since nothing is masked off red, seven or more than eight give
// red above 1 (an extended-range colour). Nothing, "#…" and non-hex text
// give black.
QColor colorWithHexColorString(const std::optional<QString>& hex);
// The same colour with the given alpha (in place of any the digits give).
QColor colorWithHexColorString(const std::optional<QString>& hex, double alpha);
// Hue = a random byte / 256, full saturation and brightness, half opacity.
QColor randomColor();

} // namespace sm
