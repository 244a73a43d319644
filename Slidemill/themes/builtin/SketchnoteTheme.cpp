#include "themes/builtin/SketchnoteTheme.h"

namespace sm {

namespace {

// The scheme of class V at the position in the table, without fonts.
template <class V>
ThemeVariant::Ptr schemeOfClass(const std::vector<SchemeColors>& table, std::size_t index)
{
    const SchemeColors& row = table.at(index);
    return ThemeVariant::variantWithName<V>(
        BuiltinSchemes::schemeNameAtIndex(index), BuiltinSchemes::colorsFromHexStrings({row.swatch}).front(),
        BuiltinSchemes::colorsFromHexStrings(row.colors),
        BuiltinSchemes::colorsFromHexStrings({row.highlightColors.begin(), row.highlightColors.end()}), {});
}

} // namespace

std::vector<ThemeVariant::Ptr> SketchnoteTheme::variants() const
{
    // Colours: background, text. Highlight: base code colour, then syntax
    // colours. The swatch shows one of the scheme's extra colours.
    static const std::vector<SchemeColors> schemes = {
        {"F8BF76", {"FFFFFF", "201832"}, {"201832", "C5914D", "969696", "1880FF", "35E380", "35E380"}},
        {"426072", {"FFFFFF", "426072"}, {"426072", "C3BC5F", "969696", "FCA4C5", "35E380", "35E380"}},
        {"FF008D", {"FFFFFF", "261C1E"}, {"261C1E", "FF008D", "969696", "1880FF", "35E380", "35E380"}},
        {"BFBDBC", {"FFFFFF", "191919"}, {"191919", "FF7F00", "969696", "1880FF", "35E380", "35E380"}},
        {"00FFB7", {"FFFFFF", "200849"}, {"200849", "00FFB7", "969696", "1880FF", "FF7F00", "FF7F00"}},
        {"000000", {"FFFFFF", "000000"}, {"000000", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
        {"FFFFFF", {"000000", "FFFFFF"}, {"FFFFFF", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
    };
    return {schemeOfClass<SketchnoteVariant>(schemes, 0), schemeOfClass<SketchnoteVariant2>(schemes, 1),
            schemeOfClass<SketchnoteVariant3>(schemes, 2), schemeOfClass<SketchnoteVariant4>(schemes, 3),
            schemeOfClass<SketchnoteVariant5>(schemes, 4), schemeOfClass<SketchnoteVariant6>(schemes, 5),
            schemeOfClass<SketchnoteVariant7>(schemes, 6)};
}

void SketchnoteTheme::beginSlideDeck()
{
    // Every deck starts at the first drawing, however often it is prepared.
    m_separatorCounter = 0;
}

std::shared_ptr<AbstractStylesheet> SketchnoteTheme::createStylesheetForSlide(const SlidePtr& slide, AspectRatio aspectRatio,
                                                                              const VariantPtr& variant)
{
    auto stylesheet = AbstractStylesheet::make<SketchnoteStylesheet>(variant, slide, aspectRatio);
    stylesheet->setSeparatorIndex(m_separatorCounter % 3);
    m_separatorCounter += stylesheet->numberOfSeparators();
    return stylesheet;
}

} // namespace sm
