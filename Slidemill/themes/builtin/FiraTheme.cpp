/*
 * Offers the theme's colour schemes and turns the chosen one, together with the slide's facts,
 * into text styles and layout values. setup() makes the paragraph style first, because the headers
 * and the quote derive from it. Line widths, line offsets and strong text are worked out later
 * from the font at hand, and all of them turn on the same test for heavy text in isHeavy().
 */
#include "themes/builtin/FiraTheme.h"

#include "themes/OverlayFilter.h"
#include "themes/builtin/CentredStyles.h"

namespace sm {

namespace {
// Weights of the family's faces that the styles name.
constexpr int lightWeight = 3;
constexpr int semiboldWeight = 7;
// Serves both as the weight setup() gives headers and quotes and as the threshold in isHeavy().
// Lowering it to 7 would make semibold text count as heavy too, and strong text within it would
// change colour instead of weight.
constexpr int heavyWeight = 10;

bool isHeavy(const FontDescriptor& font)
{
    return BuiltinStylesheetBase::weightOfFont(font) >= heavyWeight;
}
} // namespace

std::vector<ThemeVariant::Ptr> FiraTheme::variants() const
{
    // Colours: background, text, emphasis text. Highlight: base code colour, then syntax colours.
    static const std::vector<SchemeColors> schemes = {
        {"535D6A", {"535D6A", "EAE85C", "FFFFFF"}, {"ffffff", "fe7d00", "969696", "8dcbfe", "59f940", "59f940"}},
        {"423347", {"423347", "A9D8C8", "FFFFFF"}, {"A9D8C8", "F5D327", "92759D", "8DCBFE", "ffffff", "ffffff"}},
        {"2C2E67", {"2C2E67", "FFFFFF", "ff5089"}, {"FFFFFF", "4DB6FF", "969696", "FFCD4B", "ff5089", "ff5089"}},
        {"CECA9B", {"CECA9B", "d54e42", "FFFFFF"}, {"000000", "d54e42", "777f8a", "007306", "395ced", "395ced"}},
        {"000000", {"000000", "ffffff", "FE7D00"}, {"ffffff", "FE7D00", "a6aaa8", "8dcbfe", "59f940", "59f940"}},
        {"ffffff", {"ffffff", "000000", "FE7D00"}, {"000000", "FE7D00", "a6aaa8", "0096ff", "00b4a6", "00b4a6"}},
    };
    // The order of the fonts matters: FiraVariant reads the text font from position 0 and the code
    // font from position 1.
    return makeSchemes<FiraVariant>(schemes, {QStringLiteral("Fira Sans"), QStringLiteral("Fira Mono")});
}

void FiraStylesheet::setup()
{
    using namespace StyleMaking;
    using namespace CentredStyles;
    namespace Key = TextStyleKey;
    // The values for a half-slide image are the plain ones times 0.7: 50 becomes 35, 36 becomes
    // 25.2 and 20 becomes 14. Change them together to keep the proportions.
    const SlideFacts facts = slideFacts(*this, {.splitImageScale = 0.7,
                                                .baseSize = 50,
                                                .splitImageBaseSize = 35,
                                                .codeSize = 36,
                                                .splitImageCodeSize = 25.2,
                                                .listItemSpacing = 20,
                                                .splitImageListItemSpacing = 14});
    const QColor emphasisColor = scheme().emphasisTextColor();
    setBackgroundColor(scheme().backgroundColor());

    // Text keeps the scheme's colour on pictures too; the author line keeps
    // the paragraph's light weight.
    const TextStylePtr paragraph =
        setParagraphStyles(*this, facts, {scheme().textFont(), scheme().textColor(), scheme().codeFont(), scheme().baseCodeColor()},
                           {{Key::lineHeightMultiple, 0.8}, {Key::weight, lightWeight}}, quoteAuthorSpacing(facts, 23));

    const TextStylePtr header1 =
        derivedStyle(paragraph, {{Key::size, HeaderSize{90, 180, 75, 60}.forSlide(facts)}, {Key::weight, heavyWeight}});
    // The smaller headers each derive from header1 and replace its size alone, so a change to
    // header1's weight, or to the paragraph's font, colour or line height, reaches all of them.
    setHeaderStyles(*this, header1, derivedStyle(header1, {{Key::size, HeaderSize{50, 100, 60, 50}.forSlide(facts)}}),
                    derivedStyle(header1, {{Key::size, HeaderSize{30, 60, 40, 40}.forSlide(facts)}}),
                    derivedStyle(header1, {{Key::size, HeaderSize{20, 40, 20, 30}.forSlide(facts)}}));

    constexpr quint64 italicTrait = 1;
    // Emphasis and strong are new styles, not derived from the paragraph: they name a single
    // attribute and so carry no size, colour or family of their own into a header or quote.
    setEmphasis(newStyle({{Key::fontTrait, italicTrait}}));
    setStrong(newStyle({{Key::weight, semiboldWeight}}));
    setBlockQuote(derivedStyle(paragraph, {{Key::fontTrait, italicTrait},
                                           {Key::color, emphasisColor},
                                           {Key::size, quoteSize(facts)},
                                           {Key::weight, heavyWeight}}));
    setTableHeader(newStyle({{Key::weight, semiboldWeight}, {Key::alignment, 0}}));

    setLayout(*this, facts,
              {.listIndent = 65,
               .extendedListIndent = 80,
               .unorderedListBullet = QStringLiteral("\u2192"),
               .tableMargin = 30,
               .tableSeparatorHeight = 2,
               .headerGap = -74,
               .firstLevelHeaderGapSplitImage = -30,
               .firstLevelHeaderGap = -74,
               .minimumHeaderCapHeightFromTop = -70});
}

const SharedHookForms& FiraStylesheet::hookForms() const
{
    // Built on the first call and then shared by all stylesheets of this class, so nothing in it
    // may depend on the slide or the scheme.
    static const SharedHookForms forms = [] {
        SharedHookForms f;
        f.strikethroughWithWidth = true;
        f.linkUnderlineFromFont = true;
        f.centering = ForegroundCentering::UnlessHeaderLeads;
        f.smallerInlineCode = true;
        return f;
    }();
    return forms;
}

double FiraStylesheet::underlineWidthForFont(const FontDescriptor& font) const
{
    return font.pointSize * (isHeavy(font) ? 0.1 : 0.05);
}

double FiraStylesheet::underlineOffsetForFont(const FontDescriptor& font) const
{
    const double width = underlineWidthForFont(font);
    // Both cases come to a tenth of the font size: at 60 points heavy text has 1 x 6 and lighter
    // text 2 x 3. Changing one factor in underlineWidthForFont() therefore moves the line as well.
    return isHeavy(font) ? width : 2 * width;
}

double FiraStylesheet::strikethroughWidthForFont(const FontDescriptor& font) const
{
    return underlineWidthForFont(font);
}

StylesheetAttributes FiraStylesheet::strongAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    // The attributes and their font are both tested before the weight is read. Text without either
    // goes on to the base version unchanged, as does text lighter than weight 10.
    if (attributes && attributes->font && isHeavy(*attributes->font)) {
        const TextStylePtr inEmphasisColor = StyleMaking::newStyle({{TextStyleKey::color, scheme().emphasisTextColor()}});
        return updateAttributesWithTextStyle(attributes, inEmphasisColor, true);
    }
    return BuiltinStylesheet::strongAttributesForAttributes(attributes);
}

std::shared_ptr<const ImageFilter> FiraStylesheet::imageFilter() const
{
    return OverlayFilter::overlay(scheme().backgroundColor(), 0.6, 0.9);
}

} // namespace sm
