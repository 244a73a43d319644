/*
 * Supplies seven colour schemes and the two fonts, while the Simple family does all the styling.
 * The table is built on the first call and reused by later ones.
 */
#include "themes/builtin/PlainJaneTheme.h"

namespace sm {

std::vector<ThemeVariant::Ptr> PlainJaneTheme::variants() const
{
    // Colours: background, text, link. Highlight: base code colour, then syntax colours.
    static const std::vector<SchemeColors> schemes = {
        {"ffffff", {"ffffff", "373737", "007CFB"}, {"373737", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
        {"000000", {"000000", "FFFFFF", "00DC00"}, {"FFFFFF", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
        {"52575F", {"52575F", "ffffff", "75D5FF"}, {"ffffff", "00D484", "A6AAA8", "FFD800", "75D5FF", "75D5FF"}},
        {"92D1F8", {"92D1F8", "2D3235", "7B24A2"}, {"2D3235", "00978C", "787878", "7B24A2", "00789E", "00789E"}},
        {"00B3A5", {"00B3A5", "ffffff", "323676"}, {"ffffff", "323676", "4C4C4C", "FDF900", "ADE8FF", "ADE8FF"}},
        {"FF796E", {"FF796E", "ffffff", "00538C"}, {"ffffff", "FFD800", "626564", "B51C1F", "00538C", "00538C"}},
        {"0264C0", {"0264C0", "ffffff", "00F3EE"}, {"ffffff", "00F3EE", "A6AAA8", "FEDB00", "F98700", "F98700"}},
    };
    // Fonts are matched to their roles by position, text first and code second. Swapping them
    // would still compile but set the slides in the monospaced face.
    return makeSchemes<PlainJaneVariant>(schemes, {QStringLiteral("Lato"), QStringLiteral("PT Mono")});
}

} // namespace sm
