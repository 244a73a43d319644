/*
 * Defines the theme's colour schemes and, for one slide, its text styles, insets and spacing
 * rules. setup() reads the scheme and a few facts about the slide, such as a half-slide image or a
 * lone quote, and picks sizes from the pairs of constants by them. Most styles derive from the
 * paragraph, so a change there spreads widely. Layout values are gathered in one structure and
 * applied in a single call once it is full, while hookForms() holds what does not depend on the
 * slide.
 */
#include "themes/builtin/FranziskaTheme.h"

#include "themes/builtin/SlideLayoutValues.h"
#include "themes/builtin/StyleMaking.h"

namespace sm {

namespace {

using namespace StyleMaking;

// Weights of the text family: the light headers, the text, the heavy faces.
constexpr int franziskaLightWeight = 2;
// The lowest weight at which emphasis is underlined. Text at the light weight 2 or the heavy
// weight 11 falls outside the range of 3 to 10 and gets italics instead.
constexpr int textWeight = 3;
constexpr int franziskaHeavyWeight = 11;
constexpr int codeWeight = 5;

// A value without a half-slide image, and with one.
struct BySplit {
    double whole, split;
    double operator()(bool splitImage) const { return splitImage ? split : whole; }
};

// Sizes and spacings beside a half-slide image are scaled by this; the
// values that have their own entries below are set by hand instead.
constexpr BySplit scale{1.0, 0.8333333333333334};
constexpr BySplit baseSize{36.0, 30.0};
// Headers shrink by their own steps: the scale would make header1 62.5 points, not 55. The base
// size, code size and list item spacing do equal the scaled values, as 36 x 0.8333 = 30 shows, so
// they need changing along with the scale.
constexpr BySplit header1Size{75, 55};
constexpr BySplit header2Size{55, 45};
constexpr BySplit header3Size{35, 30};
constexpr BySplit header4Size{25, 20};
constexpr BySplit quoteAloneSize{75, 55};
// Shrinks in step with the quote's size rather than by the scale: 47 x 55 / 75 = 34.47, where the
// scale would give 39.17.
constexpr BySplit quoteAloneSpacing{47, 34.46666666666667};
constexpr BySplit listItemSpacing{35, 29.166666666666668};
constexpr BySplit codeSize{36, 30};

} // namespace

std::vector<ThemeVariant::Ptr> FranziskaTheme::variants() const
{
    // Colours: background, text, link. Highlight: base code colour, then syntax colours.
    static const std::vector<SchemeColors> schemes = {
        {"B2B2B2", {"B2B2B2", "303030", "0096FC"}, {"303030", "AF52E5", "DFDFDF", "FFF186", "0096FC", "0096FC"}},
        {"CAF4F8", {"CAF4F8", "4793CC", "AF52E5"}, {"4793CC", "AF52E5", "7C7C7C", "ED7519", "2E8B5B", "2E8B5B"}},
        // The swatch shows the text colour: the background is a pale beige.
        {"F6354D", {"E9DFD6", "F6354D", "2595FB"}, {"F6354D", "FF8C3C", "7C7C7C", "2595FB", "00B3A5", "00B3A5"}},
        {"B1A59E", {"B1A59E", "FEF2DA", "CBEFFF"}, {"FEF2DA", "FDD632", "7C7C7C", "AF52E5", "CBEFFF", "CBEFFF"}},
        {"E6B816", {"E6B816", "F9FF00", "1C71BE"}, {"F9FF00", "786517", "FEFEFE", "AF52E5", "1C71BE", "1C71BE"}},
        {"4B1F24", {"4B1F24", "FF2D42", "FFF186"}, {"FF2D42", "FFF186", "FEFEFE", "AF52E5", "75D5FF", "75D5FF"}},
        {"ABD7B4", {"ABD7B4", "444F58", "FF2886"}, {"444F58", "FF2886", "FEFEFE", "AF52E5", "0085BD", "0085BD"}},
        {"000000", {"000000", "FFFFFF", "007CFB"}, {"FFFFFF", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
        {"FFFFFF", {"FFFFFF", "000000", "007CFB"}, {"000000", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
    };
    // Positions matter here: FranziskaVariant reads the text font at 0 and the code font at 1, and
    // takes the background, text and link colours by position as well.
    return makeSchemes<FranziskaVariant>(schemes, {QStringLiteral("Franziska FF"), QStringLiteral("Anonymous Pro")});
}

void FranziskaStylesheet::setup()
{
    namespace Key = TextStyleKey;
    // The styles below depend on the slide's facts. Without a slide nothing is set here, not even
    // the background colour.
    if (!slide())
        return;
    const FranziskaVariant& v = scheme();
    const Slide& s = *slide();
    const bool split = s.hasSplitImage();
    const bool onlyQuote = s.foregroundHasOnlyQuote();
    const double f = scale(split);
    // These markers have to be written into a derived style to cancel the paragraph's own size and
    // weight. Leaving the keys out would keep 36 points and weight 3.
    const QVariant unsetSize = TextStyle::UnsetDouble;
    const QVariant unsetWeight = TextStyle::UnsetInteger;

    setBackgroundColor(v.backgroundColor());

    const TextStylePtr paragraph = newStyle({{Key::family, optionalValue(v.textFont())},
                                             {Key::weight, textWeight},
                                             {Key::color, v.textColor()},
                                             {Key::size, baseSize(split)}});
    setParagraph(paragraph);
    setFootnote(derivedStyle(paragraph, {{Key::size, 18 * f}}));
    setFooter(derivedStyle(paragraph, {{Key::alignment, 0}, {Key::weight, franziskaHeavyWeight}, {Key::size, 14.0}}));
    // Derives from the footer just set, so setFooter() has to come first.
    setSlideNumber(derivedStyle(footer(), {{Key::alignment, 1}}));
    setMath(newStyle({{Key::alignment, 2}}));

    const TextStylePtr header1 = derivedStyle(paragraph, {{Key::weight, franziskaLightWeight}, {Key::size, header1Size(split)}});
    const TextStylePtr header2 = derivedStyle(header1, {{Key::size, header2Size(split)}});
    // The weight jumps from 2 to 11 here, and header4 inherits it.
    const TextStylePtr header3 = derivedStyle(header2, {{Key::weight, franziskaHeavyWeight}, {Key::size, header3Size(split)}});
    const TextStylePtr header4 = derivedStyle(header3, {{Key::size, header4Size(split)}});
    setHeaderStyles(*this, header1, header2, header3, header4);

    // A quote among other content takes its size and weight from the text around it.
    setBlockQuote(onlyQuote ? derivedStyle(paragraph, {{Key::weight, franziskaLightWeight},
                                                       {Key::size, quoteAloneSize(split)},
                                                       {Key::paragraphSpacing, quoteAloneSpacing(split)}})
                            : derivedStyle(paragraph, {{Key::weight, unsetWeight}, {Key::size, unsetSize}, {Key::paragraphSpacing, 31 * f}}));
    // Beside a lone quote the author keeps the paragraph's size, 36 or 30 points, against 75 or 55
    // for the quote itself.
    setQuoteAuthor(onlyQuote ? derivedStyle(paragraph, {{Key::weight, franziskaHeavyWeight}, {Key::fontTrait, 1}})
                             : derivedStyle(paragraph, {{Key::weight, unsetWeight}, {Key::fontTrait, 0}}));
    // Underline style 1 is also the sign by which strongAttributesForAttributes() recognises
    // emphasised text.
    setEmphasis(newStyle({{Key::underlineStyle, 1}, {Key::underlineWidth, 1.0}, {Key::underlineOffset, 3.0}}));
    // The context name must stay equal to the one strongAttributesForAttributes() compares with.
    // If they differed, strong text nested in strong text would no longer be left alone: at weight
    // 11 it would turn light.
    setStrong(newStyle({{Key::context, QStringLiteral("strong")}, {Key::weight, franziskaHeavyWeight}}));
    setList(paragraph);
    setListItem(derivedStyle(paragraph, {{Key::paragraphSpacing, listItemSpacing(split)}}));
    const TextStylePtr inlineCode = newStyle({{Key::family, optionalValue(v.codeFont())}});
    // Names just the family, so inline code brings no size, weight or colour of its own; the code
    // block derives from it and adds all three.
    setInlineCodeBlock(inlineCode);
    setCode(derivedStyle(inlineCode,
                         {{Key::color, optionalValue(v.baseCodeColor())}, {Key::size, codeSize(split)}, {Key::weight, codeWeight}}));
    setLink(newStyle({{Key::color, v.linkColor()}}));

    SlideLayoutValues layout;
    layout.unorderedListIndent = 57 * f;
    layout.orderedListIndent = 57 * f;
    layout.extendedOrderedListIndent = 70 * f;
    // Side insets at other aspect ratios are 0.8 of those at 16:9: 100 becomes 80, 80 becomes 64
    // and 50 becomes 40.
    const bool wide = aspectRatio() == AspectRatio::Ratio16x9;
    const double footerSide = wide ? 100 : 80;
    layout.footerInsets = {0, footerSide, 40, footerSide};
    // A left image narrows the left side; the right side shrinks to match.
    const bool leftImage = s.hasLeftImage();
    const double left = leftImage ? (wide ? 80 : 64) : (wide ? 100 : 80);
    const double right = leftImage ? (wide ? 50 : 40) : (wide ? 100 : 80);
    // The order is top, left, bottom, right.
    layout.contentInsets = {70, left, s.hasFooter() ? 40.0 : 60.0, right};
    layout.unorderedListBullet = QStringLiteral("☞");
    layout.quoteAuthorPrefix = QStringLiteral("—");
    layout.tableMargin = 35;
    layout.tableSeparatorHeight = 1;
    layout.footnoteSpacing = 18 * f;
    // Only the distance between body elements follows the scale, going from -50 to about -41.7
    // beside a half-slide image; the distances that involve headers stay fixed.
    layout.spacingRules = SlideLayout::spacingRules(s, {.fitHeaders = -10,
                                                         .headers = -75,
                                                         .headerToHeader = -35,
                                                         .bodyToHeader = -120,
                                                         .bodyToBody = -50 * f,
                                                         .headerTopToBody = -198,
                                                         .headerToBodyAtLeast = -75});
    SlideLayout::applyValues(*this, layout);
    setTableHeader(newStyle({{Key::weight, franziskaHeavyWeight}}));
    setTableCell(newStyle({}));
}

const SharedHookForms& FranziskaStylesheet::hookForms() const
{
    static const SharedHookForms forms = [] {
        SharedHookForms f;
        f.ruleAboveFootnotesSpacing = 5.0;
        f.ruleAboveFootnotesHeight = 0.75;
        f.ruleAboveFootnotesAlpha = 0.15;
        // Pairs with the opening mark that prefixForElement() puts before a quote; change both
        // together.
        f.quoteClosingMark = QStringLiteral("❞");
        return f;
    }();
    return forms;
}

} // namespace sm
