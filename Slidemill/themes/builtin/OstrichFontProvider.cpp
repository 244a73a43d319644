/*
 * Turns a weight into a named face by exact match: weight 9 yields no font rather than the nearest
 * face.
 */
#include "themes/builtin/OstrichFontProvider.h"

#include "themes/FontManager.h"

namespace sm {

std::optional<FontDescriptor> OstrichFontProvider::fontWithTraits(FontTraits, qint64 weight, double size) const
{
    if (weight == 10)
        return m_fonts.fontWithName(QStringLiteral("OstrichSans-Heavy"), size);
    if (weight == 6)
        return m_fonts.fontWithName(QStringLiteral("OstrichSans-Medium"), size);
    return std::nullopt;
}

} // namespace sm
