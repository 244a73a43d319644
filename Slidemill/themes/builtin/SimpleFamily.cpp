/*
 * Fills a slide's stylesheet from six scheme values and from what the slide contains. The setup
 * function picks a base size, derives most text styles from one base style by overriding a few
 * keys, and hands the same insets to the stylesheet and to the layout rules. A style has to exist
 * before another is derived from it, so the order of the steps matters. Apart from that, hookForms
 * answers one constant set of choices that holds for every slide.
 */
#include "themes/builtin/SimpleFamily.h"

#include "themes/LayoutRules.h"
#include "themes/builtin/SharedHooks.h"
#include "themes/builtin/StyleMaking.h"

#include <cmath>

namespace sm::SimpleStyles {

namespace {

using namespace StyleMaking;
using namespace LayoutRules;

LayoutDescriptorList layoutDescriptors(const Slide& slide, double scale, const EdgeInsets& contentInsets, const EdgeInsets& footerInsets)
{
    LayoutDescriptorList list;
    // Has to be tested before the plain header-only case, whose condition is true for these slides
    // too.
    if (slide.foregroundHasOnlyHeaders() && slide.hasScalableElement()) {
        list.push_back(rule(headers, descender, place, headers, capHeight, -20));
    } else if (slide.foregroundHasOnlyHeaders()) {
        list.push_back(rule(headers, lastBaseline, place, headers, capHeight, -70));
    } else {
        list.push_back(rule(container, top, place, blocks, capHeight, -contentInsets.top));
        list.push_back(rule(container, top, place, headers, capHeight, -contentInsets.top));
        list.push_back(rule(headers, lastBaseline, place, headers, capHeight, -50));
        list.push_back(rule(blocks, lastBaseline, place, headers, capHeight, -100));
        // This gap alone follows the slide's scale: beside a half-slide image it is -50 * 28/38,
        // about -36.8, while the gaps next to headers stay fixed.
        list.push_back(rule(blocks, lastBaseline, place, blocks, capHeight, -50 * scale));
        list.push_back(rule(headers, lastBaseline, atLeast, blocks, capHeight, -70));
    }
    appendFootnoteAndFooterRules(list, 22 * scale, contentInsets.bottom, footerInsets.bottom);
    return list;
}

} // namespace

void setup(AbstractStylesheet& stylesheet, const SimpleStyleInputs& inputs)
{
    namespace Key = TextStyleKey;
    // The stylesheet must already have its slide, as the pointer is dereferenced here without a
    // test.
    const Slide& slide = *stylesheet.slide();
    const bool split = slide.hasSplitImage();
    const bool onlyHeaders = slide.foregroundHasOnlyHeaders();
    const double base = split ? 28.0 : 38.0;
    // Lengths multiplied by this are given for the 38-point base. Beside a half-slide image it is
    // 28/38, so a 22-point footnote shrinks to about 16.2.
    const double s = base / 38.0;
    // 4:3 slides are narrower.
    const double sideInset = stylesheet.aspectRatio() == AspectRatio::Ratio16x9 ? 80.0 : 64.0;

    stylesheet.setBackgroundColor(inputs.backgroundColor);

    const TextStylePtr baseStyle = newStyle({{Key::family, optionalValue(inputs.textFont)}, {Key::color, optionalValue(inputs.textColor)}, {Key::size, base}});
    stylesheet.setMath(newStyle({{Key::alignment, 2}}));
    const TextStylePtr paragraph = derivedStyle(baseStyle, {{Key::lineHeightMultiple, 1.1}});
    stylesheet.setParagraph(paragraph);
    stylesheet.setFootnote(derivedStyle(paragraph, {{Key::size, 22 * s}}));
    // The footer keeps its 15 points whatever the base size.
    stylesheet.setFooter(derivedStyle(paragraph, {{Key::size, 15.0}, {Key::weight, 11}, {Key::alignment, 0}}));
    // Reads the footer style back from the stylesheet, so setFooter has to come first.
    stylesheet.setSlideNumber(derivedStyle(stylesheet.footer(), {{Key::alignment, 1}}));

    // Each level derives from the one above, so the alignment and line height set here reach all
    // four. Alone on a full slide the sizes run 70, 55, 38, 24; with other content beside a
    // half-slide image they run 45, 38, 28, 24.
    const TextStylePtr header1 = derivedStyle(
        baseStyle,
        {{Key::alignment, 2}, {Key::size, onlyHeaders ? (split ? 60.0 : 70.0) : (split ? 45.0 : 55.0)}, {Key::lineHeightMultiple, 1.0}});
    const TextStylePtr header2 = derivedStyle(header1, {{Key::size, onlyHeaders ? (split ? 50.0 : 55.0) : (split ? 38.0 : 45.0)}});
    const TextStylePtr header3 = derivedStyle(header2, {{Key::size, onlyHeaders || !split ? 38.0 : 28.0}});
    const TextStylePtr header4 = derivedStyle(header3, {{Key::size, 24.0}, {Key::weight, 9}});
    setHeaderStyles(stylesheet, header1, header2, header3, header4);

    // A quote alone gets 70 points, or about 51.6 beside a half-slide image; with other content it
    // has the body's size.
    stylesheet.setBlockQuote(derivedStyle(
        baseStyle, {{Key::size, slide.foregroundHasOnlyQuote() ? 70 * s : base}, {Key::alignment, 2}, {Key::lineHeightMultiple, 1.0}}));
    stylesheet.setQuoteAuthor(derivedStyle(
        baseStyle, {{Key::paragraphSpacingBefore, 50 * s}, {Key::size, base}, {Key::fontTrait, 1}, {Key::alignment, 2}}));
    stylesheet.setEmphasis(newStyle({{Key::fontTrait, 1}}));
    stylesheet.setStrong(newStyle({{Key::weight, 11}}));
    stylesheet.setList(derivedStyle(paragraph, {{Key::paragraphSpacing, 28 * s}}));
    stylesheet.setListItem(paragraph);
    // Sets the family only; code blocks add colour, size and line height to it below.
    const TextStylePtr inlineCode = newStyle({{Key::family, optionalValue(inputs.codeFont)}});
    stylesheet.setInlineCodeBlock(inlineCode);
    stylesheet.setCode(derivedStyle(
        inlineCode, {{Key::color, optionalValue(inputs.baseCodeColor)}, {Key::size, 34 * s}, {Key::lineHeightMultiple, 1.2}}));
    stylesheet.setLink(newStyle({{Key::color, optionalValue(inputs.linkColor)}}));

    stylesheet.setLeadingIndentForUnorderedList(40 * s);
    stylesheet.setLeadingIndentForOrderedList(41 * s);
    stylesheet.setExtendedleadingIndentForOrderedList(65 * s);
    const EdgeInsets footerInsets{0, sideInset, 35, sideInset};
    // An image narrows the inset on its own side only. With a footer the bottom inset equals the
    // footer's own 35.
    const EdgeInsets contentInsets{80, slide.hasLeftImage() ? 40.0 : sideInset, slide.hasFooter() ? 35.0 : 60.0,
                                   slide.hasRightImage() ? 40.0 : sideInset};
    stylesheet.setFooterInsets(footerInsets);
    stylesheet.setContentInsets(contentInsets);
    stylesheet.setUnorderedListBullet(QStringLiteral("•"));
    stylesheet.setQuoteAuthorPrefix(QStringLiteral("— "));
    // The bullet a little smaller than the text, raised to sit at its middle.
    stylesheet.setUnorderedListBulletStyle(
        derivedStyle(baseStyle, {{Key::size, std::round(0.8 * base)}, {Key::baselineOffset, 4.0 / 38.0}}));
    stylesheet.setInlineImageAlignment(0);

    stylesheet.setTableStyleDescriptor(std::make_shared<const TableStyleDescriptor>(34.0, 1.5));
    stylesheet.setTableHeader(newStyle({{Key::weight, 11}}));
    stylesheet.setTableCell(newStyle({}));
    // The rules get the inset values set above, so both places agree on the margins.
    stylesheet.setLayoutDescriptors(layoutDescriptors(slide, s, contentInsets, footerInsets));
}

const SharedHookForms& hookForms()
{
    // Built on the first call and shared by all stylesheets of the family, so nothing in it may
    // depend on one slide or scheme.
    static const SharedHookForms forms = [] {
        SharedHookForms f;
        // The comparison below is strict: body text at exactly 38 points gets a line of 3, a
        // 55-point header 4, and a 24-point one 2.
        f.strikethroughWithWidth = true;
        // 4 above 38 points, 3 above 24, else 2.
        f.strikethroughWidth = FontMeasures::bySize(SizeSteps{{{38.0, 4.0}, {24.0, 3.0}}, 2.0, /*strictlyAbove*/ true});
        // Relies on the background colour that setup stores in the stylesheet.
        f.backgroundVeil = BackgroundVeil::StylesheetBackground;
        f.centering = ForegroundCentering::QuoteOrHeadersOnly;
        f.ruleAboveFootnotesSpacing = 4.0;
        return f;
    }();
    return forms;
}

} // namespace sm::SimpleStyles
