/*
 * Turns a scheme's colours and fonts and a theme's values into every style and layout setting of
 * one slide, and supplies the font measures and the strong style that the family's hooks use.
 * setup() first works out what kind of slide it has, then makes the paragraph style, from which
 * headers, quotes and lists are derived, and last the insets and layout rules. Its steps build on
 * each other: a style must exist before another is derived from it. The measures and
 * strongStyleForAttributes() work from a font alone and need no slide.
 */
#include "themes/builtin/CourierFamily.h"
#include "themes/builtin/SharedHooks.h"

namespace sm::CourierStyles {

namespace {

using namespace StyleMaking;
using namespace LayoutRules;

// Header sizes h1 to h3 (h4 is always 24).
struct HeaderSizes {
    double h1, h2, h3;
};

// A side image moves the sizes about one step down: a first-level header goes from 100 to 65 on a
// slide of headers only, and from 65 to 52 on other slides.
HeaderSizes headerSizes(bool sideImage, bool onlyHeaders)
{
    if (onlyHeaders)
        return sideImage ? HeaderSizes{65, 52, 40} : HeaderSizes{100, 65, 40};
    return sideImage ? HeaderSizes{52, 40, 30} : HeaderSizes{65, 52, 40};
}

LayoutDescriptorList layoutDescriptors(const Slide& slide, const CourierStyleValues& values, bool sideImage, double scale,
                                       const EdgeInsets& contentInsets, const EdgeInsets& footerInsets)
{
    LayoutDescriptorList list;
    // The fitted case is tested first because such a slide also passes the next test. Neither
    // headers-only branch ties the first header to the container's top here; commonHookForms()
    // asks for those slides to be centred.
    if (slide.foregroundHasOnlyHeaders() && slide.hasScalableElement()) {
        // A "[fit]" header: each header's cap height on the previous one's descender line.
        list.push_back(rule(headers, descender, place, headers, capHeight, 0));
    } else if (slide.foregroundHasOnlyHeaders()) {
        // Later rules win: headers of the same level sit closer.
        list.push_back(rule(headers, lastBaseline, place, headers, capHeight, -70));
        // Two first-level headers stand 39 apart, but a first-level one followed by a second-level
        // one matches only the general rule and keeps 70. Placed before that rule, these four
        // would have no effect.
        list.push_back(rule(header1, lastBaseline, place, header1, capHeight, -39));
        list.push_back(rule(header2, lastBaseline, place, header2, capHeight, -26));
        list.push_back(rule(header3, lastBaseline, place, header3, capHeight, -15));
        list.push_back(rule(header4, lastBaseline, place, header4, capHeight, -10));
    } else {
        list.push_back(rule(container, top, place, headersAndBlocks, capHeight, -contentInsets.top));
        appendBodyRules(list, {-35, -100, -(sideImage ? values.sideImageBlockSpacing : values.blockSpacing), -186, -70});
    }
    // The spacing repeats the footnote text size set in setup(), 20 times the same scale, so the
    // two must change together.
    appendFootnoteAndFooterRules(list, 20 * scale, contentInsets.bottom, footerInsets.bottom);
    return list;
}

// The first set is a copy and the second is only read, so the theme's values, which all its slides
// share, stay unchanged.
TextStyleAttributes merged(TextStyleAttributes attributes, const TextStyleAttributes& more)
{
    attributes.insert(more);
    return attributes;
}

} // namespace

// The stylesheet must already have its slide, which is dereferenced at once, and baseSize must not
// be zero, since it divides the side-image size.
void setup(AbstractStylesheet& stylesheet, const CourierStyleInputs& inputs, const CourierStyleValues& values)
{
    namespace Key = TextStyleKey;
    const Slide& slide = *stylesheet.slide();
    const bool sideImage = slide.hasLeftImage() || slide.hasRightImage();
    const bool onlyHeaders = slide.foregroundHasOnlyHeaders();
    const bool onlyQuote = slide.foregroundHasOnlyQuote();
    const double b = sideImage ? values.sideImageBaseSize : values.baseSize;
    // With 38 and 28 the scale is about 0.737, so footnotes shrink from 20 to 14.7 points and list
    // indents from 50 to 36.8. Header sizes, the footer and the insets don't use it.
    const double f = sideImage ? values.sideImageBaseSize / values.baseSize : 1.0;
    const HeaderSizes h = headerSizes(sideImage, onlyHeaders);

    stylesheet.setBackgroundColor(inputs.backgroundColor);

    const TextStylePtr paragraph = newStyle(merged(
        {{Key::family, optionalValue(inputs.textFont)}, {Key::color, optionalValue(inputs.textColor)}, {Key::size, b}}, values.paragraph));
    stylesheet.setParagraph(paragraph);
    stylesheet.setFootnote(derivedStyle(paragraph, {{Key::size, 20 * f}}));
    stylesheet.setFooter(derivedStyle(paragraph, {{Key::alignment, 0}, {Key::weight, values.footerWeight}, {Key::size, 14.0}}));
    // Read back from the stylesheet, so the footer has to be set first; the slide number then
    // shares its weight and size.
    stylesheet.setSlideNumber(derivedStyle(stylesheet.footer(), {{Key::alignment, 1}}));
    stylesheet.setMath(newStyle({{Key::alignment, 2}}));

    // Weight, line height and alignment are given only here. Each lower level is derived from the
    // one above and replaces just the size.
    const TextStylePtr header1 = derivedStyle(paragraph, {{Key::weight, onlyHeaders ? values.headerOnlyHeaderWeight : values.headerWeight},
                                                          {Key::size, h.h1},
                                                          {Key::lineHeightMultiple, values.headerLineHeightMultiple},
                                                          {Key::alignment, onlyHeaders ? 2 : 0}});
    const TextStylePtr header2 = derivedStyle(header1, {{Key::size, h.h2}});
    const TextStylePtr header3 = derivedStyle(header2, {{Key::size, h.h3}});
    const TextStylePtr header4 = derivedStyle(header3, {{Key::size, 24.0}});
    setHeaderStyles(stylesheet, header1, header2, header3, header4);

    TextStyleAttributes quote = {{Key::weight, values.quoteWeight},
                                 {Key::fontTrait, 1},
                                 {Key::alignment, onlyQuote ? 2 : 0},
                                 {Key::size, onlyQuote ? values.quoteAloneSize * f : b}};
    // Without a value the key is left out and quotes keep the paragraph's line height. With
    // Courier's 0.8, a quote alone gets 0.8 and other quotes 1.0, although its paragraph has 1.2.
    if (values.quoteAloneLineHeightMultiple)
        quote.insert(Key::lineHeightMultiple, onlyQuote ? *values.quoteAloneLineHeightMultiple : 1.0);
    const TextStylePtr blockQuote = derivedStyle(paragraph, quote);
    stylesheet.setBlockQuote(blockQuote);
    // Derived from the quote, the author line would also take its large size and its font trait,
    // so both are undone here: the size returns to the base size and trait 1 is removed.
    stylesheet.setQuoteAuthor(derivedStyle(blockQuote, {{Key::weight, onlyQuote ? values.quoteAloneAuthorWeight : values.quoteAuthorWeight},
                                                        {Key::paragraphSpacingBefore, onlyQuote ? 30 * f : 0.0},
                                                        {Key::removeFontTrait, 1},
                                                        {Key::size, b}}));
    // Emphasis, strong, inline code and links hold only the fields they change and no size of
    // their own.
    stylesheet.setEmphasis(newStyle({{Key::fontTrait, 1}}));
    stylesheet.setStrong(newStyle(values.strong));
    const TextStylePtr inlineCode = newStyle({{Key::family, optionalValue(inputs.codeFont)}});
    stylesheet.setInlineCodeBlock(inlineCode);
    // The code block takes its family from the inline style and adds what a block needs, a colour
    // and a size: 39 points, or about 28.7 at the 28 to 38 scale.
    stylesheet.setCode(
        derivedStyle(inlineCode, merged({{Key::color, optionalValue(inputs.baseCodeColor)}, {Key::size, 39 * f}}, values.code)));
    stylesheet.setList(paragraph);
    stylesheet.setListItem(derivedStyle(paragraph, {{Key::paragraphSpacing, 20 * f}}));
    stylesheet.setLink(newStyle({{Key::underlineStyle, 1}, {Key::underlineWidth, 3.0}, {Key::underlineOffset, 3.0}}));

    stylesheet.setLeadingIndentForUnorderedList(50 * f);
    stylesheet.setLeadingIndentForOrderedList(50 * f);
    stylesheet.setExtendedleadingIndentForOrderedList(70 * f);
    const EdgeInsets footerInsets{0, 70, 36, 70};
    // A fitted header beside an image keeps the full right inset.
    const bool narrowRight = sideImage && !(onlyHeaders && slide.hasScalableElement());
    // The order is top, left, bottom, right. A slide with a footer and a side image, left or
    // right, gets 70, 70, 36, 35.
    const EdgeInsets contentInsets{70, 70, slide.hasFooter() ? 36.0 : 70.0, narrowRight ? 35.0 : 70.0};
    stylesheet.setFooterInsets(footerInsets);
    stylesheet.setContentInsets(contentInsets);
    stylesheet.setUnorderedListBullet(values.unorderedListBullet);
    stylesheet.setQuoteAuthorPrefix(QStringLiteral("— "));
    stylesheet.setInlineImageAlignment(0);

    stylesheet.setTableStyleDescriptor(std::make_shared<const TableStyleDescriptor>(values.tableMargin, values.tableSeparatorHeight));
    stylesheet.setTableHeader(newStyle(values.tableHeader));
    stylesheet.setTableCell(newStyle({}));
    stylesheet.setLayoutDescriptors(layoutDescriptors(slide, values, sideImage, f, contentInsets, footerInsets));
}

// The bands move into the returned function, which therefore outlives this call. The first band
// reached decides alone, so an anyWeight band placed before others would hide them.
FontMeasure byWeightAndSize(std::vector<WeightBand> bands)
{
    return [bands = std::move(bands)](const BuiltinStylesheetBase&, const FontDescriptor& font) {
        const int weight = BuiltinStylesheetBase::weightOfFont(font);
        for (const WeightBand& band : bands)
            if (weight >= band.minimumWeight)
                return band.steps.valueForSize(font.pointSize);
        return 0.0;
    };
}

FontMeasure strikethroughWidth(int heavyWeight, int thinBelowWeight)
{
    // An empty step list gives its one value at every size. With 9 and 2 as limits, a 50 point
    // font gets 6 at weight 9, 3 at weight 5 and 2 at weight 1.
    return byWeightAndSize({{heavyWeight, {{{65.0, 8.0}, {40.0, 6.0}}, 3.0}}, {thinBelowWeight, {{}, 3.0}}, {WeightBand::anyWeight, {{}, 2.0}}});
}

FontMeasure underlineOffset()
{
    return FontMeasures::bySize(FontMeasures::oneStep(30.0, 3.0, 6.0));
}

// A starting point: the theme adds its own width and offset measures to the result.
SharedHookForms commonHookForms()
{
    SharedHookForms forms;
    forms.strikethroughWithWidth = true;
    forms.linkUnderlineFromFont = true;
    forms.centering = ForegroundCentering::QuoteOrHeadersOnly;
    forms.ruleAboveFootnotesSpacing = 7.0;
    return forms;
}

TextStylePtr strongStyleForAttributes(const StylesheetAttributes& attributes, const TextStylePtr& strong, const CourierHookValues& hooks)
{
    // A null result tells the caller to use the base's strong attributes. Text without attributes
    // or a font counts as not heavy.
    if (!attributes || !attributes->font || BuiltinStylesheetBase::weightOfFont(*attributes->font) < hooks.heavyWeight)
        return nullptr;
    // Deriving keeps the theme's other strong fields under the lighter ones; with no strong style
    // set, the lighter ones stand alone.
    return strong ? derivedStyle(strong, hooks.strongInHeavyText) : newStyle(hooks.strongInHeavyText);
}

} // namespace sm::CourierStyles
