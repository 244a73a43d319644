/*
 * Holds the theme's colour schemes as a table and has makeSchemes build the variants from it.
 * Colours and fonts are found by position, so their order must match the colorAt and fontAt
 * indices in TextLinkCodeVariant.
 */
#include "themes/builtin/SimpleTheme.h"

namespace sm {

std::vector<ThemeVariant::Ptr> SimpleTheme::variants() const
{
    // Colours: background, text, link. Highlight: base code colour, then syntax colours.
    static const std::vector<SchemeColors> schemes = {
        {"ffffff", {"ffffff", "373737", "007CFB"}, {"373737", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
        {"000000", {"000000", "FFFFFF", "00DC00"}, {"FFFFFF", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
        {"3F51B5", {"3F51B5", "ffffff", "00D484"}, {"ffffff", "00D484", "dda0dd", "FFD800", "75D5FF", "75D5FF"}},
        {"009688", {"009688", "ffffff", "7fffd4"}, {"ffffff", "7fffd4", "f1f227", "591d77", "123622", "c8f7c5"}},
        {"9e9e9e", {"9e9e9e", "ffffff", "0f4880"}, {"ffffff", "0f4880", "2a5547", "FDF900", "ADE8FF", "ADE8FF"}},
        {"607D8B", {"607D8B", "ffffff", "FFD800"}, {"ffffff", "FFD800", "d2d7d3", "3d1410", "00ffff", "00ffff"}},
        {"795548", {"795548", "ffffff", "00F3EE"}, {"ffffff", "00F3EE", "A6AAA8", "FEDB00", "F98700", "F98700"}},
    };
    // One font pair serves all the schemes: text first, code second. Swapping them would set body
    // text in the code face.
    return makeSchemes<SimpleVariant>(schemes, {QStringLiteral("Roboto"), QStringLiteral("Inconsolata")});
}

} // namespace sm
