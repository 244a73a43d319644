#pragma once
// Colours written as hexadecimal digits, as the themes, the interface palette
// and colour commands write them.

#include <QColor>
#include <QString>

#include <optional>

namespace sm {

// Reads the text as one unsigned hexadecimal number V (leading white space
// skipped, an optional 0x prefix, digits up to the first non-digit; no digit
// gives 0; too many saturate) and answers the opaque sRGB colour
// red = (V >> 16) / 255, green = ((V >> 8) & 255) / 255, blue = (V & 255) / 255.
// Nothing is masked off red, so more than six digits give red above 1
// (an extended-range colour). Nothing, "#…" and non-hex text give black.
QColor colorWithHexColorString(const std::optional<QString>& hex);
// The same colour with the given alpha.
QColor colorWithHexColorString(const std::optional<QString>& hex, double alpha);
// Hue = a random byte / 256, full saturation and brightness, half opacity.
QColor randomColor();

} // namespace sm
