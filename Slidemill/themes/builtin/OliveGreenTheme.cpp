/*
 * Supplies nine colour schemes and the fonts, while the styling itself is inherited from the Libre
 * family. The table is built on first use and kept, and each call makes its variants from it.
 */
#include "themes/builtin/OliveGreenTheme.h"

namespace sm {

// Colours are found by position: OliveGreenVariant reads 0 as background, 1 as text and 2 as
// strong, so reordering a row recolours slides without a compile error.
std::vector<ThemeVariant::Ptr> OliveGreenTheme::variants() const
{
    // Colours: background, text, strong. Highlight: base code colour (the text colour), then syntax colours.
    static const std::vector<SchemeColors> schemes = {
        {"F5E69D", {"F5E69D", "4C5759", "000000"}, {"4C5759", "F17C30", "999999", "00B4A6", "2595FB", "2595FB"}},
        {"4D4F51", {"4D4F51", "FFF3DE", "F2BE51"}, {"FFF3DE", "F1BD5A", "999999", "35E381", "76D6FF", "76D6FF"}},
        {"86C7EE", {"86C7EE", "38445B", "1054BA"}, {"38445B", "1054BA", "777777", "FFF286", "96FEE0", "96FEE0"}},
        {"50CF8F", {"50CF8F", "403D50", "C9FB9C"}, {"403D50", "C9FB9C", "4D4D4D", "73FDFF", "FFCFEF", "FFCFEF"}},
        {"FC4C69", {"FC4C69", "00005D", "FFEE4A"}, {"00005D", "FFEE4A", "4D4D4D", "73FDFF", "FFCFEF", "FFCFEF"}},
        {"764737", {"764737", "EFC07E", "80FFFF"}, {"EFC07E", "80FFFF", "C0C0C0", "FFF286", "35E381", "35E381"}},
        {"102447", {"102447", "BB93E1", "F6EDA8"}, {"BB93E1", "F5ECAC", "969696", "52FAFF", "35E381", "35E381"}},
        {"FFFFFF", {"FFFFFF", "000000", "FF2500"}, {"000000", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
        {"000000", {"000000", "FFFFFF", "00FF00"}, {"FFFFFF", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
    };
    // Named twice because text and code look up their fonts at separate indices, 0 and 1.
    return makeSchemes<OliveGreenVariant>(schemes, {QStringLiteral("OliveGreen Mono"), QStringLiteral("OliveGreen Mono")});
}

} // namespace sm
