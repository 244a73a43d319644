/*
 * Turns a slide's facts and a theme's numbers into the text styles and layout of a centred slide.
 * slideFacts() comes first, since its result decides the sizes, spacings and insets used by the
 * other functions. setParagraphStyles() and setLayout() then write into the stylesheet they are
 * given, and the first also returns the paragraph so that a theme can derive more styles from it.
 * A slide must be present for slideFacts() and setLayout().
 */
#include "themes/builtin/CentredStyles.h"

#include "themes/AbstractStylesheet.h"
#include "themes/LayoutRules.h"

namespace sm::CentredStyles {

using namespace StyleMaking;

namespace {

constexpr quint64 alignLeft = 0;
constexpr quint64 alignCentre = 2;

// Picks one of three rule sets: headers with a scalable one, headers alone, or mixed content. It
// takes the insets as arguments so that its rules match those set on the stylesheet.
LayoutDescriptorList layoutDescriptors(const Slide& slide, const SlideFacts& facts, const LayoutValues& values,
                                       const EdgeInsets& contentInsets, const EdgeInsets& footerInsets)
{
    using namespace LayoutRules;
    LayoutDescriptorList list;
    // Has to come before the plain only-headers test, which would also accept such a slide.
    if (facts.onlyHeaders && slide.hasScalableElement()) {
        // A "[fit]" header: each header just below the previous one's text.
        list.push_back(rule(headers, unusedSpaceTop, place, headers, capHeight, -30));
    } else if (facts.onlyHeaders) {
        // The first rule spaces any header after another; the second gives the gap before a
        // first-level header, which has its own value beside a split image.
        list.push_back(rule(headers, lastBaseline, place, headers, capHeight, values.headerGap));
        list.push_back(rule(headers, lastBaseline, place, header1, capHeight,
                            facts.splitImage ? values.firstLevelHeaderGapSplitImage : values.firstLevelHeaderGap));
    } else {
        // Distances below the container's top are negative. With the top inset of 60, blocks start
        // with their cap height 60 down, while headers are centred 105 down (45 + 60).
        list.push_back(rule(container, top, place, blocks, capHeight, -contentInsets.top));
        list.push_back(rule(container, top, place, headers, centre, -45 - contentInsets.top));
        // Centring alone would let a tall header reach too far up, so this rule also bounds its
        // cap height by the theme's minimum.
        list.push_back(rule(container, top, atLeast, headers, capHeight, values.minimumHeaderCapHeightFromTop));
        // Only the third distance scales: -50 becomes about -33.3 when k is 2/3.
        appendBodyRules(list, {-60, -90, -50 * facts.k, -210, -70});
    }
    // Added whichever branch ran, so footnotes and footer are placed on header-only slides too.
    appendFootnoteAndFooterRules(list, 22 * facts.k, contentInsets.bottom, footerInsets.bottom);
    return list;
}

} // namespace

// Dereferences the slide without a check, so callers must make sure there is one.
SlideFacts slideFacts(const AbstractStylesheet& stylesheet, const Sizing& sizing)
{
    const Slide& slide = *stylesheet.slide();
    SlideFacts facts;
    facts.splitImage = slide.hasSplitImage();
    facts.onlyHeaders = slide.foregroundHasOnlyHeaders();
    facts.onlyQuote = slide.foregroundHasOnlyQuote();
    facts.k = facts.splitImage ? sizing.splitImageScale : 1.0;
    facts.baseSize = facts.splitImage ? sizing.splitImageBaseSize : sizing.baseSize;
    facts.codeSize = facts.splitImage ? sizing.splitImageCodeSize : sizing.codeSize;
    facts.listItemSpacing = facts.splitImage ? sizing.splitImageListItemSpacing : sizing.listItemSpacing;
    // Any ratio other than 16:9 gets the narrower inset of 40. Unlike the sizes, it does not
    // depend on a split image.
    facts.sideInset = stylesheet.aspectRatio() == AspectRatio::Ratio16x9 ? 50.0 : 40.0;
    return facts;
}

Sizing ostrichSizing()
{
    // Each split-image value is two thirds of its full counterpart (60 and 40, 36 and 24, 20 and
    // 13.33), so they should be changed together with the scale.
    return {.splitImageScale = 2.0 / 3.0,
            .baseSize = 60,
            .splitImageBaseSize = 40,
            .codeSize = 36,
            .splitImageCodeSize = 24,
            .listItemSpacing = 20,
            .splitImageListItemSpacing = 13.333333333333332};
}

double HeaderSize::forSlide(const SlideFacts& facts) const
{
    // The header-only case is settled first, and each case then has its own split-image size;
    // these are separate numbers, not multiples of k.
    if (facts.onlyHeaders)
        return facts.splitImage ? onlyHeadersSplitImage : onlyHeaders;
    return facts.splitImage ? splitImage : other;
}

double quoteSize(const SlideFacts& facts)
{
    // A quote alone gets 100, or about 66.7 with a k of 2/3. Elsewhere the unset value means no
    // size is given here.
    return facts.onlyQuote ? 100 * facts.k : TextStyle::UnsetDouble;
}

double quoteAuthorSpacing(const SlideFacts& facts, double spacing)
{
    return facts.onlyQuote ? spacing * facts.k : TextStyle::UnsetDouble;
}

TextStylePtr setParagraphStyles(AbstractStylesheet& stylesheet, const SlideFacts& facts, const SchemeInputs& inputs,
                                const TextStyleAttributes& paragraphAttributes, double quoteAuthorSpacingBefore)
{
    namespace Key = TextStyleKey;
    // Works on a copy of the theme's attributes. The four keys are inserted afterwards, so a
    // family, colour, size or alignment supplied by the theme is replaced.
    TextStyleAttributes attributes = paragraphAttributes;
    attributes.insert(Key::family, optionalValue(inputs.textFont));
    attributes.insert(Key::color, inputs.textColor);
    attributes.insert(Key::size, facts.baseSize);
    attributes.insert(Key::alignment, alignCentre);
    const TextStylePtr paragraph = newStyle(attributes);
    stylesheet.setParagraph(paragraph);
    stylesheet.setFootnote(derivedStyle(paragraph, {{Key::size, 30 * facts.k}}));
    const TextStylePtr footer = derivedStyle(paragraph, {{Key::size, 20}});
    stylesheet.setFooter(footer);
    // Footer and slide number share one style object and so always look alike.
    stylesheet.setSlideNumber(footer);
    stylesheet.setMath(newStyle({{Key::alignment, alignCentre}}));
    // Built anew instead of from the paragraph, so that centring and theme extras such as line
    // height do not reach code, which is left-aligned at a line height of 1.
    stylesheet.setCode(newStyle({{Key::alignment, alignLeft},
                                 {Key::lineHeightMultiple, 1},
                                 {Key::family, optionalValue(inputs.codeFont)},
                                 {Key::color, optionalValue(inputs.baseCodeColor)},
                                 {Key::size, facts.codeSize}}));
    stylesheet.setInlineCodeBlock(newStyle({{Key::family, optionalValue(inputs.codeFont)}}));
    // Outside quote-only slides the spacing passed in is the unset value when it comes from
    // quoteAuthorSpacing().
    stylesheet.setQuoteAuthor(derivedStyle(paragraph, {{Key::paragraphSpacingBefore, quoteAuthorSpacingBefore}}));
    stylesheet.setList(paragraph);
    stylesheet.setListItem(derivedStyle(paragraph, {{Key::paragraphSpacing, facts.listItemSpacing}}));
    stylesheet.setLink(newStyle({{Key::underlineStyle, 1}}));
    stylesheet.setTableCell(newStyle({{Key::alignment, alignLeft}}));
    return paragraph;
}


// List indents shrink with k beside a split image, but the insets do not.
void setLayout(AbstractStylesheet& stylesheet, const SlideFacts& facts, const LayoutValues& values)
{
    const Slide& slide = *stylesheet.slide();
    stylesheet.setLeadingIndentForUnorderedList(values.listIndent * facts.k);
    stylesheet.setLeadingIndentForOrderedList(values.listIndent * facts.k);
    stylesheet.setExtendedleadingIndentForOrderedList(values.extendedListIndent * facts.k);
    const EdgeInsets footerInsets{0, facts.sideInset, 25, facts.sideInset};
    // With a footer the bottom inset drops from 60 to 25, the same value as the footer's own
    // bottom inset.
    const EdgeInsets contentInsets{60, facts.sideInset, slide.hasFooter() ? 25.0 : 60.0, facts.sideInset};
    stylesheet.setFooterInsets(footerInsets);
    stylesheet.setContentInsets(contentInsets);
    stylesheet.setUnorderedListBullet(values.unorderedListBullet);
    stylesheet.setQuoteAuthorPrefix(QStringLiteral("\u2014 "));
    stylesheet.setInlineImageAlignment(0);
    stylesheet.setConsolidatedSlideNumberSuffix(QStringLiteral(" \u2014 "));
    stylesheet.setTableStyleDescriptor(std::make_shared<const TableStyleDescriptor>(values.tableMargin, values.tableSeparatorHeight));
    // Must receive the same two insets as the setters above, or the rules and the stylesheet would
    // disagree about where content ends.
    stylesheet.setLayoutDescriptors(layoutDescriptors(slide, facts, values, contentInsets, footerInsets));
}

} // namespace sm::CentredStyles
