/*
 * Supplies Huerta's seven colour schemes and three font families as ready-made variants. The
 * styling is inherited whole from the Libre family stylesheet, so changes here alter colours and
 * faces but not sizes or layout.
 */
#include "themes/builtin/HuertaTheme.h"

namespace sm {

std::vector<ThemeVariant::Ptr> HuertaTheme::variants() const
{
    // Colours: background, text, strong. Highlight: base code colour, then syntax colours.
    static const std::vector<SchemeColors> schemes = {
        {"375269", {"375269", "FFFFFF", "7AE2D3"}, {"FFFFFF", "7AE2D3", "00FF7F", "DDA0DD", "F1F227", "F7CA18"}},
        {"EDE3D9", {"EDE3D9", "262423", "59A83F"}, {"262423", "59A83F", "1978D4", "D2527F", "5E50B5", "D35400"}},
        {"707070", {"707070", "FFFFFF", "000000"}, {"FFFFFF", "FFEE4A", "030102", "73FDFF", "00ff7f", "00ff7f"}},
        {"564A55", {"564A55", "FFFFFF", "F16E21"}, {"FFFFFF", "DDA0DD", "87D37C", "6BB9F0", "DDA0DD", "F4D03F"}},
        {"132A3D", {"132A3D", "FFFFFF", "A6AEE8"}, {"FFFFFF", "A6AEE8", "00bfff", "00ff7f", "fc6399", "fc6399"}},
        {"FFFFFF", {"FFFFFF", "000000", "FF5E48"}, {"000000", "FF5E48", "969696", "4A82FF", "00DC00", "00DC00"}},
        {"000000", {"000000", "FFFFFF", "FFDA3E"}, {"FFFFFF", "FFDA3E", "969696", "FD2500", "00DC00", "00DC00"}},
    };
    // The order of the fonts is the contract: HeaderTextCodeVariant reads slot 0 as header, 1 as
    // text and 2 as code. The scheme colours are read by position too, 0 to 2.
    return makeSchemes<HuertaVariant>(schemes,
                                      {QStringLiteral("Alegreya"), QStringLiteral("Alegreya Sans"), QStringLiteral("Inconsolata")});
}

} // namespace sm
