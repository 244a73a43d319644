/*
 * Decides how runs of text and background pictures look once the slide's styles are set up.
 * Emphasis and strong first ask whether the run is in the poster face; if so, they switch its cut,
 * or colour it when it is already in the opposite cut, and otherwise they leave it to
 * BuiltinStylesheet. Footnotes and slide numbers take the base styling first and the expanded cut
 * afterwards. The scheme from variants() supplies the colours for text and picture filter alike.
 */
#include "themes/builtin/LettersFromSwedenTheme.h"

#include "foundation/Services.h"
#include "themes/FontManager.h"
#include "themes/builtin/DuotoneFilters.h"
#include "themes/builtin/SharedHooks.h"
#include "themes/builtin/StyleMaking.h"

#include <algorithm>

namespace sm {

namespace {

// The poster face's family names all begin so; its cuts are families of
// their own.
const QString posterFamilyPrefix = QStringLiteral("Trim Poster");
// Both cut names begin with the prefix above, which is how posterFontOf() can still recognise text
// that has already been switched.
const QString expandedCut = QStringLiteral("Trim Poster Expanded");
const QString extraCompressedCut = QStringLiteral("Trim Poster ExtraCompressed");

// The font of the attributes when the font manager reports a poster family
// for it.
std::optional<FontDescriptor> posterFontOf(const StylesheetAttributes& attributes)
{
    // Two things can be absent, the attributes as a whole and the font inside them; either way the
    // text does not count as poster text.
    if (!attributes || !attributes->font)
        return std::nullopt;
    if (!Services::current().fontManager().familyNameOfFont(*attributes->font).startsWith(posterFamilyPrefix))
        return std::nullopt;
    return attributes->font;
}

// The face's own (PostScript) name, which tells the cut.
QString fontNameOf(const FontDescriptor& font)
{
    // The lookup may find no face; the name in the descriptor then stands in for it.
    const FontFace* face = Services::current().fontManager().faceForDescriptor(font);
    return face ? face->faceName : font.faceName;
}

// A style that switches the text to one cut of the poster face.
const TextStylePtr& cutStyle(const QString& family)
{
    // Each style is built once and handed out by reference. Any family other than the expanded one
    // yields the extra-compressed style, so a third cut would need a branch of its own.
    static const TextStylePtr expanded = StyleMaking::newStyle({{TextStyleKey::family, expandedCut}});
    static const TextStylePtr extraCompressed = StyleMaking::newStyle({{TextStyleKey::family, extraCompressedCut}});
    return family == expandedCut ? expanded : extraCompressed;
}

} // namespace

std::vector<ThemeVariant::Ptr> LettersFromSwedenTheme::variants() const
{
    // Colours: background, text, text on pictures, emphasis, emphasis on
    // pictures, strikethrough, link. Highlight: base code colour, then syntax colours.
    static const std::vector<SchemeColors> schemes = {
        {"47B386", {"47B386", "2C3850", "EEEAE0", "F2EEE7", "C7DAFD", "F2EEE7", "FFF186"}, {"2C3850", "F2EEE7", "E0E5E3", "FFF186", "DFC1FA", "DFC1FA"}},
        {"FB6863", {"E8D6D2", "FB6863", "FFFFFF", "454445", "353435", "454445", "6D74C4"}, {"454445", "FC6A65", "898C8B", "6D74C4", "00CD9D", "00CD9D"}},
        {"21A6E3", {"21A6E3", "EDEAE3", "EDEAE3", "3F202D", "FDF07A", "3E202D", "FFAEC7"}, {"EDEAE3", "3F202D", "D9DDDB", "FFF186", "ADE8FF", "ADE8FF"}},
        {"FEE04A", {"122132", "FEE04A", "FEE04A", "81867F", "FFFFFF", "81867F", "E88A1F"}, {"FFFFFF", "FEE04A", "A6AAA8", "E88A1F", "0096FC", "0096FC"}},
        {"095293", {"095293", "FDCA42", "FFFFFF", "FFFFFF", "FBE4A1", "FFFFFF", "77D6FF"}, {"FFFFFF", "FDCA42", "C7CCCA", "77D6FF", "EB59CB", "EB59CB"}},
        {"FFFFFF", {"FFFFFF", "000000", "000000", "8B8B8B", "3F3F3F", "FC484D", "00DC00"}, {"000000", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
        {"000000", {"000000", "FFFFFF", "FFFFFF", "8B8B8B", "BFBFBF", "F14957", "FD2500"}, {"FFFFFF", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
    };
    // The order here is text, header, code, as the variant's accessors read it. Huerta and Libre
    // put the header font first, so a list copied from them would swap the two.
    return makeSchemes<LettersFromSwedenVariant>(
        schemes, {QStringLiteral("Trim Mono"), QStringLiteral("Trim Poster"), QStringLiteral("Trim Mono")});
}

const SharedHookForms& LettersFromSwedenStylesheet::hookForms() const
{
    // Built on the first call and shared by every stylesheet of this theme, so nothing in it may
    // depend on one slide or scheme; the width function receives the stylesheet as an argument
    // instead.
    static const SharedHookForms forms = [] {
        SharedHookForms f;
        f.strikethroughWithWidth = true;
        // The theme's own text sizes get widths of their own; any other size
        // a tenth of it.
        f.strikethroughWidth = [](const BuiltinStylesheetBase&, const FontDescriptor& font) {
            // These are the sizes setup() hands out, compared exactly. 130 gives 10 where a tenth
            // would be 13, and 36 gives 4 instead of 3.6. A footnote at 18 is not listed and gets
            // 1.8.
            static const std::pair<double, double> widths[] = {{130, 10}, {100, 8}, {70, 6}, {40, 4}, {80, 8}, {60, 6}, {20, 2}, {36, 4}, {30, 4}};
            for (const auto& [size, width] : widths)
                if (font.pointSize == size)
                    return width;
            return font.pointSize * 0.1;
        };
        f.quoteClosingMark = QStringLiteral("”");
        return f;
    }();
    return forms;
}

std::shared_ptr<const ImageFilter> LettersFromSwedenStylesheet::imageFilter() const
{
    const LettersFromSwedenVariant& s = scheme();
    // A text colour that is the same on pictures would leave the text in one of the picture's own
    // two colours, so emphasis takes its place. In the third scheme both text colours are EDEAE3,
    // so ink becomes 3F202D.
    const QColor ink = s.textColor() == s.textColorOnImage() ? s.emphasisColor() : s.textColor();
    const QColor paper = s.backgroundColor();
    auto filter = std::make_shared<LettersFromSwedenFilter>();
    // Sorting by brightness keeps color1 the darker one even in schemes with light text on a dark
    // background. On a tie ink comes first.
    const bool inkIsBrighter = ColorLikeness::brightnessOfColor(ink) > ColorLikeness::brightnessOfColor(paper);
    filter->color1 = inkIsBrighter ? paper : ink;
    filter->color2 = inkIsBrighter ? ink : paper;
    return filter;
}

StylesheetAttributes LettersFromSwedenStylesheet::strikethroughAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    // The base may return no attributes; that result is passed on as it is, and the colour is set
    // only on attributes that exist.
    StylesheetAttributes result = BuiltinStylesheet::strikethroughAttributesForAttributes(attributes);
    if (result)
        result->strikethroughColor = scheme().strikethroughColor();
    return result;
}

StylesheetAttributes LettersFromSwedenStylesheet::updateAttributesForStrongAndEmphasis(const StylesheetAttributes& attributes) const
{
    const LettersFromSwedenVariant& s = scheme();
    // Works without a slide as well, falling back to the plain emphasis colour.
    const QColor color = slide() && slide()->hasBackgroundImages() ? s.emphasisColorOnImage() : s.emphasisColor();
    return updateAttributesWithTextStyle(attributes, StyleMaking::newStyle({{TextStyleKey::color, color}}), true);
}

std::optional<StylesheetAttributes> LettersFromSwedenStylesheet::posterTextInCut(const StylesheetAttributes& attributes,
                                                                                 const QString& cut,
                                                                                 const QString& otherCutNameEnding) const
{
    // An empty result means that this is not poster text and tells the caller to use the base
    // styling. It is kept apart from the attributes, which can themselves be empty.
    const std::optional<FontDescriptor> poster = posterFontOf(attributes);
    if (!poster)
        return std::nullopt;
    // Switching the cut here would undo the other style. Strong inside emphasis, for example,
    // meets a face name ending in "Compressed", so the text stays extra-compressed and takes the
    // emphasis colour, and both remain visible.
    if (fontNameOf(*poster).endsWith(otherCutNameEnding))
        return updateAttributesForStrongAndEmphasis(attributes);
    return updateAttributesWithTextStyle(attributes, cutStyle(cut), true);
}

StylesheetAttributes LettersFromSwedenStylesheet::emphasisAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    if (auto inCut = posterTextInCut(attributes, extraCompressedCut, QStringLiteral("Expanded")))
        return *inCut;
    return BuiltinStylesheet::emphasisAttributesForAttributes(attributes);
}

StylesheetAttributes LettersFromSwedenStylesheet::strongAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    // "Compressed" ends the compressed and the extra-compressed cut alike.
    if (auto inCut = posterTextInCut(attributes, expandedCut, QStringLiteral("Compressed")))
        return *inCut;
    return BuiltinStylesheet::strongAttributesForAttributes(attributes);
}

StylesheetAttributes LettersFromSwedenStylesheet::expandedWhenGivenPosterText(const StylesheetAttributes& given,
                                                                              const StylesheetAttributes& styled) const
{
    // The test looks at the attributes as given, not as styled, so the answer does not depend on
    // which font the base styling leaves behind.
    return posterFontOf(given) ? updateAttributesWithTextStyle(styled, cutStyle(expandedCut), true) : styled;
}

StylesheetAttributes LettersFromSwedenStylesheet::footnoteAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    return expandedWhenGivenPosterText(attributes, BuiltinStylesheet::footnoteAttributesForAttributes(attributes));
}

StylesheetAttributes LettersFromSwedenStylesheet::slideNumberAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    return expandedWhenGivenPosterText(attributes, BuiltinStylesheet::slideNumberAttributesForAttributes(attributes));
}

std::optional<AttributedString> LettersFromSwedenStylesheet::prefixForElement(const SlideElement& element) const
{
    // Only the opening mark is added here; the closing one comes from hookForms(), so the two
    // should be changed together.
    if (element.type() == SlideElementTypeQuote)
        return AttributedString(QStringLiteral("“"));
    return BuiltinStylesheet::prefixForElement(element);
}

bool LettersFromSwedenStylesheet::centerForegroundViews() const
{
    if (BuiltinStylesheet::centerForegroundViews())
        return true;
    if (!slide())
        return false;
    const SlideElements& foreground = slide()->foregroundElements();
    // One element that is not a header, or a header without scaling, is enough to answer no. With
    // an empty foreground all_of is true, so such a slide is centred.
    return std::all_of(foreground.begin(), foreground.end(), [](const SlideElementPtr& element) {
        return element->isHeaderElement() && element->scaling() != SlideElementScalingNone;
    });
}

} // namespace sm
