/*
 * Supplies Libre's seven colour schemes and its fonts as variants. Sizes, spacing and italic
 * emphasis come from LibreFamilyStylesheet, so this is the place for colours and faces alone.
 */
#include "themes/builtin/LibreTheme.h"

namespace sm {

std::vector<ThemeVariant::Ptr> LibreTheme::variants() const
{
    // Colours: background, text, strong. Highlight: base code colour, then syntax colours.
    static const std::vector<SchemeColors> schemes = {
        {"20566B", {"20566B", "FFFFFF", "3abcdb"}, {"FFFFFF", "3abcdb", "dda0dd", "f5d76e", "ffa07e", "ffa07e"}},
        {"AD5531", {"AD5531", "FFFFFF", "f9bf3b"}, {"FFFFFF", "f9bf3b", "f9bf3b", "d3d3d3", "add8e6", "90ee90"}},
        {"707070", {"707070", "FFFFFF", "000000"}, {"FFFFFF", "FFEE4A", "030102", "73FDFF", "00ff7f", "00ff7f"}},
        {"6F3C5E", {"6F3C5E", "FFFFFF", "E29CC0"}, {"FFFFFF", "f1a9a0", "f9bf3b", "7bacdd", "00e0e0", "00e0e0"}},
        {"30459d", {"30459d", "FFFFFF", "7db2ff"}, {"FFFFFF", "FFD700", "00bfff", "00ff7f", "fc6399", "fc6399"}},
        {"FFFFFF", {"FFFFFF", "000000", "0098FF"}, {"000000", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
        {"000000", {"000000", "FFFFFF", "80FFC5"}, {"FFFFFF", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
    };
    // Header, text, code: the accessors of HeaderTextCodeVariant pick fonts by this position.
    // Swapping the first two would set body text in the header face without any error.
    return makeSchemes<LibreVariant>(
        schemes, {QStringLiteral("Libre Franklin"), QStringLiteral("Libre Baskerville"), QStringLiteral("Inconsolata")});
}

} // namespace sm
