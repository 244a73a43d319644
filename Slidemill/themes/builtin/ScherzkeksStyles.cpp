// How Scherzkeks styles one slide: sizes and spacings shrink beside a
// half-slide picture, most of them to 8/11.
#include "themes/LayoutRules.h"
#include "themes/builtin/ScherzkeksTheme.h"
#include "themes/builtin/StyleMaking.h"

namespace sm {

namespace {

// A value without and with a half-slide picture.
struct BySplit {
    // Pairs are spelled out instead of computed from one factor because not every value shrinks by
    // the same ratio.
    double whole;
    double split;
    double operator()(bool splitImage) const { return splitImage ? split : whole; }
};

// This is 8/11, the ratio of the two base sizes: 40 / 55. Changing either base size means changing
// this factor too, or text and indents drift apart.
constexpr BySplit splitFactor{1.0, 0.7272727272727273};
constexpr BySplit baseSize{55.0, 40.0};
constexpr BySplit listItemSpacing{22.0, 16.0};
// Shrinks further than the rest: 8/11 of 48 would be about 34.9, not 22.3.
constexpr BySplit quoteAuthorSpacingOnQuoteSlide{48.0, 22.285714285714285};
constexpr BySplit codeSize{35.0, 25.454545454545457};

// Builds the rules in one of three ways, depending on whether the slide has more than headers and,
// if not, whether one of its elements can scale. The footnote and footer rules are added in every
// case.
LayoutDescriptorList slideLayoutRules(const Slide& slide, double f, const EdgeInsets& contentInsets, const EdgeInsets& footerInsets)
{
    using namespace LayoutRules;
    LayoutDescriptorList list;
    if (!slide.foregroundHasOnlyHeaders()) {
        list.push_back(rule(container, top, place, blocks, capHeight, -contentInsets.top));
        // With the top inset of 60 that setup() passes, the header's centre gets an offset of -91
        // and the blocks' cap height one of -60.
        list.push_back(rule(container, top, place, headers, centre, -31 - contentInsets.top));
        // A lower limit beside the centring rule above, for headers so tall that centring alone
        // would bring them too near the top edge.
        list.push_back(rule(container, top, atLeast, headers, capHeight, -30));
        appendBodyRules(list, {-50, -100, -50 * f, -210, -70});
    } else if (slide.hasScalableElement()) {
        list.push_back(rule(headers, unusedSpaceTop, place, headers, capHeight, -30));
    } else {
        // Stacks the headers by text lines, each cap height being placed from a last baseline, so
        // the distance doesn't depend on the fonts' own line spacing.
        list.push_back(rule(headers, lastBaseline, place, headers, capHeight, -60));
    }
    appendFootnoteAndFooterRules(list, 20 * f, contentInsets.bottom, footerInsets.bottom);
    return list;
}

} // namespace

// Needs a current slide, since slide() is dereferenced at once. The order matters in places:
// derived styles copy from ones built earlier, and the layout rules come last because they use the
// insets.
void ScherzkeksStylesheet::setup()
{
    using namespace StyleMaking;
    namespace Key = TextStyleKey;
    const Slide& s = *slide();
    const ScherzkeksVariant& v = scheme();
    const bool split = s.hasSplitImage();
    const bool onlyHeaders = s.foregroundHasOnlyHeaders();
    const bool onlyQuote = s.foregroundHasOnlyQuote();
    const bool imageSlide = s.hasBackgroundImages();
    const double f = splitFactor(split);
    const double b = baseSize(split);
    constexpr quint64 bold = 2;

    // Background and text colours swap roles on picture slides: imageFilter() lays the text colour
    // over the picture, and the text then takes the background colour to stand out from it.
    setBackgroundColor(imageSlide ? v.backgroundColorForSlideWithBackgroundImage() : v.backgroundColor());
    // On pictures the text takes the scheme's background colour.
    const QColor textColor = imageSlide ? v.backgroundColor() : v.textColor();

    const TextStylePtr paragraph = newStyle({{Key::family, optionalValue(v.textFont())},
                                             {Key::color, textColor},
                                             {Key::size, b},
                                             {Key::weight, 8},
                                             {Key::alignment, 2},
                                             {Key::lineHeightMultiple, 0.8},
                                             {Key::removeFontTrait, bold}});
    setParagraph(paragraph);
    // Gives 22 points, or 16 beside a picture. The footer below has a fixed size of 14 instead.
    setFootnote(derivedStyle(paragraph, {{Key::size, 22 * f}}));
    setFooter(derivedStyle(paragraph, {{Key::alignment, 2}, {Key::size, 14}}));
    // Reads the footer style back, so setFooter() must have run before.
    setSlideNumber(derivedStyle(footer(), {{Key::alignment, 2}}));
    setMath(newStyle({{Key::alignment, 2}}));
    setList(paragraph);
    setListItem(derivedStyle(paragraph, {{Key::paragraphSpacing, listItemSpacing(split)}}));

    // Sizes here don't follow the 8/11 factor: level 1 is 180 on a slide of headers alone and 100
    // otherwise, and stays at 100 beside a picture.
    const TextStylePtr header1 = newStyle({{Key::family, optionalValue(v.headerFont())},
                                           {Key::fontTrait, bold},
                                           {Key::color, textColor},
                                           {Key::size, onlyHeaders && !split ? 180 : 100},
                                           {Key::alignment, 2},
                                           {Key::lineHeightMultiple, 0.8}});
    const TextStylePtr header2 = derivedStyle(header1, {{Key::size, split ? 65 : (onlyHeaders ? 140 : 80)}});
    // Built from the paragraph, not from header1, so levels 3 to 6 use the text font without the
    // bold trait. Emphasis in them is therefore underlined and not shadowed.
    const TextStylePtr header3 = derivedStyle(paragraph, {{Key::size, onlyHeaders ? (split ? 40 : 70) : b}});
    const TextStylePtr header4 = derivedStyle(header3, {{Key::size, split ? 30 : 40}});
    setHeader1(header1);
    setHeader2(header2);
    setHeader3(header3);
    setHeader4(header4);
    setHeader5(header4);
    setHeader6(header4);

    // Quote text elsewhere keeps the attributes it is given.
    setBlockQuote(onlyQuote ? derivedStyle(header1, {{Key::size, split ? 65 : 140}}) : nullptr);
    // The extra space above the author applies only when the quote has the slide to itself;
    // elsewhere the unset value leaves the spacing open.
    setQuoteAuthor(derivedStyle(paragraph, {{Key::size, 40 * f},
                                            {Key::paragraphSpacingBefore,
                                             onlyQuote ? quoteAuthorSpacingOnQuoteSlide(split) : TextStyle::UnsetDouble}}));
    // Has neither size nor colour, so code within a sentence takes both from the text around it.
    // Code blocks add their own below.
    const TextStylePtr inlineCode = newStyle({{Key::family, optionalValue(v.codeFont())}, {Key::weight, 7}});
    setInlineCodeBlock(inlineCode);
    setCode(derivedStyle(inlineCode, {{Key::alignment, 0},
                                      {Key::lineHeightMultiple, 1},
                                      {Key::color, imageSlide ? QVariant(v.backgroundColor()) : optionalValue(v.baseCodeColor())},
                                      {Key::size, codeSize(split)}}));
    // Removing the bold trait matters in level 1 and 2 headers, which are bold: there strong text
    // becomes lighter and is marked by its colour.
    setStrong(newStyle({{Key::removeFontTrait, bold}, {Key::color, v.strongColor()}}));
    setEmphasis(newStyle({{Key::removeFontTrait, bold}, {Key::underlineStyle, UnderlineStyle::Thick}}));
    setLink(newStyle({{Key::color, v.linkColor()}}));

    // Beside a picture the three indents become about 19.6, 37.8 and 58.2.
    setLeadingIndentForUnorderedList(27 * f);
    setLeadingIndentForOrderedList(52 * f);
    setExtendedleadingIndentForOrderedList(80 * f);
    const double side = aspectRatio() == AspectRatio::Ratio4x3 ? 48.0 : 60.0;
    const EdgeInsets footerInsets{0, side, 35, side};
    // With a footer the content's bottom inset equals the footer's 35; without one it matches the
    // top inset of 60.
    const EdgeInsets contentInsets{60, side, s.hasFooter() ? 35.0 : 60.0, side};
    setFooterInsets(footerInsets);
    setContentInsets(contentInsets);
    setUnorderedListBullet(QStringLiteral("·"));
    setQuoteAuthorPrefix(QStringLiteral("— "));
    setInlineImageAlignment(0);
    setConsolidatedSlideNumberSuffix(QStringLiteral(" — "));

    setTableStyleDescriptor(std::make_shared<const TableStyleDescriptor>(35.0, 2.0));
    setTableHeader(newStyle({{Key::letterCase, 1}, {Key::alignment, 0}}));
    setTableCell(newStyle({{Key::alignment, 0}}));

    setLayoutDescriptors(slideLayoutRules(s, f, contentInsets, footerInsets));
}

} // namespace sm
