/*
 * Turns scheme tables into usable values: hexadecimal strings become colours, one per string and
 * in order, and zero-based row positions become names, 0 giving Scheme1.
 */
#include "themes/builtin/BuiltinTheme.h"

#include "SlidemillLib/Color.h"

namespace sm::BuiltinSchemes {

std::vector<QColor> colorsFromHexStrings(const std::vector<const char*>& hexStrings)
{
    std::vector<QColor> colors;
    colors.reserve(hexStrings.size());
    for (const char* hex : hexStrings)
        colors.push_back(colorWithHexColorString(QString::fromLatin1(hex)));
    return colors;
}

QString schemeNameAtIndex(std::size_t index)
{
    return QStringLiteral("Scheme%1").arg(index + 1);
}

} // namespace sm::BuiltinSchemes
