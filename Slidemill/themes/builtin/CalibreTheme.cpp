/*
 * Supplies the colour schemes, text sizes and table line height that set Calibre apart, and leaves
 * the remaining styling to the LibreFamilyStylesheet base. The two table methods let the base
 * compute its attributes and then lay one shared style over the result.
 */
#include "themes/builtin/CalibreTheme.h"

namespace sm {

namespace {
// Holds nothing but the line height, so merging it into a cell brings in no font, colour or size.
// It is created on first use and is immutable, which lets every cell share it.
const TextStylePtr& tighterLines()
{
    static const TextStylePtr style =
        std::make_shared<const TextStyle>(TextStyle::textStyleWithAttributes({{TextStyleKey::lineHeightMultiple, 0.9}}));
    return style;
}
} // namespace

std::vector<ThemeVariant::Ptr> CalibreTheme::variants() const
{
    // Colours: background, text, strong. Highlight: base code colour, then syntax colours.
    static const std::vector<SchemeColors> schemes = {
        {"222326", {"222326", "FFFFFF", "FFE038"}, {"FFFFFF", "3abcdb", "dda0dd", "f5d76e", "ffa07e", "ffa07e"}},
        {"132A3D", {"132A3D", "FFFFFF", "f9bf3b"}, {"FFFFFF", "f9bf3b", "f9bf3b", "d3d3d3", "add8e6", "90ee90"}},
        {"707070", {"707070", "FFFFFF", "000000"}, {"FFFFFF", "FFEE4A", "030102", "73FDFF", "00ff7f", "00ff7f"}},
        {"6F3C5E", {"6F3C5E", "FFFFFF", "E29CC0"}, {"FFFFFF", "f1a9a0", "f9bf3b", "7bacdd", "00e0e0", "00e0e0"}},
        {"30459d", {"30459d", "FFFFFF", "7db2ff"}, {"FFFFFF", "FFD700", "00bfff", "00ff7f", "fc6399", "fc6399"}},
        {"FFFFFF", {"FFFFFF", "000000", "0098FF"}, {"000000", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
        {"000000", {"000000", "FFFFFF", "80FFC5"}, {"FFFFFF", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
    };
    // The fonts are listed as header, text, code, whereas Business Class puts its text font first.
    return makeSchemes<CalibreVariant>(schemes, {QStringLiteral("Calibre"), QStringLiteral("Calibre Light"), QStringLiteral("Inconsolata")});
}

WorkStyleValues CalibreStylesheet::styleValues() const
{
    WorkStyleValues values;
    // The three numbers belong together: 48 * 2 / 3 = 32, the base size beside a split image.
    // Fields not assigned here keep the defaults of WorkStyleValues.
    values.splitImageScale = 2.0 / 3.0;
    values.baseSize = 48.0;
    values.splitImageBaseSize = 32.0;
    // Rows are told apart by spacing alone.
    values.tableSeparatorHeight = 0.0;
    return values;
}

StylesheetAttributes CalibreStylesheet::tableHeaderAttributesForAttributes(const StylesheetAttributes& attributes,
                                                                           std::int64_t alignment) const
{
    // The base runs first so that the 0.9 is applied to its finished attributes.
    return updateAttributesWithTextStyle(LibreFamilyStylesheet::tableHeaderAttributesForAttributes(attributes, alignment), tighterLines(), true);
}

// Uses the same style as the header cells, so both kinds of row keep equal line heights.
StylesheetAttributes CalibreStylesheet::tableCellAttributesForAttributes(const StylesheetAttributes& attributes,
                                                                         std::int64_t contentAlignment) const
{
    return updateAttributesWithTextStyle(LibreFamilyStylesheet::tableCellAttributesForAttributes(attributes, contentAlignment),
                                         tighterLines(), true);
}

} // namespace sm
