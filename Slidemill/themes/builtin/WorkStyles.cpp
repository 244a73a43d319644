/*
 * Fills the stylesheet of one slide from plain colours, fonts and a few sizes, and keeps nothing
 * about the slide itself. setup() reads the slide's facts, picks a scale and the header sizes,
 * derives the text styles from two base styles, and last passes its insets on to
 * layoutDescriptors(). Scale and insets thus reach both the styles and the layout rules from the
 * same variables. hookForms() stands apart: it returns one fixed set that depends on neither slide
 * nor scheme.
 */
#include "themes/builtin/WorkStyles.h"

#include "themes/AbstractStylesheet.h"
#include "themes/LayoutRules.h"
#include "themes/builtin/SharedHooks.h"
#include "themes/builtin/StyleMaking.h"

namespace sm::WorkStyles {

namespace {

using StyleMaking::derivedStyle;
using StyleMaking::newStyle;
using StyleMaking::optionalValue;
using StyleMaking::setHeaderStyles;

// Bold and italic, in the font manager's trait mask.
constexpr quint64 boldTrait = 2;
// Italic (1) and bold (2) added together, so one value can set or remove both.
constexpr quint64 boldItalicTraits = 3;

// The first part of the list is one of three alternatives chosen by the slide's content; the
// container and footer rules at the end apply in every case.
LayoutDescriptorList layoutDescriptors(const Slide& slide, double scale, const EdgeInsets& contentInsets, const EdgeInsets& footerInsets)
{
    using namespace LayoutRules;
    LayoutDescriptorList list;
    // This narrower case must be tested first, since a slide that meets it also meets the next
    // condition.
    if (slide.foregroundHasOnlyHeaders() && slide.hasScalableElement()) {
        // A "[fit]" header: each header's cap height on the previous one's descender line.
        list.push_back(rule(headers, descender, place, headers, capHeight, 0));
    } else if (slide.foregroundHasOnlyHeaders()) {
        // Covers headers of mixed levels. Two neighbours of the same level also fit one of the
        // four rules below, whose gaps narrow with the level from 46 to 14.
        list.push_back(rule(headers, lastBaseline, place, headers, capHeight, -60));
        list.push_back(rule(header1, lastBaseline, place, header1, capHeight, -46));
        list.push_back(rule(header2, lastBaseline, place, header2, capHeight, -41));
        list.push_back(rule(header3, lastBaseline, place, header3, capHeight, -26));
        list.push_back(rule(header4, lastBaseline, place, header4, capHeight, -14));
    } else {
        // Only the third distance follows the split scale: at 0.8 it goes from -60 to -48.
        appendBodyRules(list, {-30, -100, -60 * scale, -170, -90});
    }
    // Distances downwards are negative in these rules, so the top inset of 50 is passed as -50.
    list.push_back(rule(container, top, place, headersAndBlocks, capHeight, -contentInsets.top));
    appendFootnoteAndFooterRules(list, 24 * scale, contentInsets.bottom, footerInsets.bottom);
    return list;
}

} // namespace

// The sizes are fixed numbers, not products of a theme's split scale, so changing splitImageScale
// leaves headers as they are. For h1 they give 72 on a slide of headers only, 64 if that has a
// split image, 40 on other slides and 32 beside an image.
HeaderSizes headerSizes(bool splitImage, bool onlyHeaders)
{
    if (onlyHeaders)
        return splitImage ? HeaderSizes{64, 40, 27, 24} : HeaderSizes{72, 64, 40, 27};
    return splitImage ? HeaderSizes{32, 27, 24, 18} : HeaderSizes{40, 27, 24, 18};
}

// The stylesheet must already have its slide, which is dereferenced unchecked. A caller that wants
// a different style has to set it after this call, as everything here is written unconditionally.
void setup(AbstractStylesheet& stylesheet, const WorkStyleInputs& inputs, const WorkStyleValues& values)
{
    namespace Key = TextStyleKey;
    const Slide& slide = *stylesheet.slide();
    // The two sides are kept apart because the content insets below depend on which one holds the
    // image.
    const bool leftImage = slide.hasLeftImage();
    const bool rightImage = slide.hasRightImage();
    const bool split = leftImage || rightImage;
    const bool onlyHeaders = slide.foregroundHasOnlyHeaders();
    const bool onlyQuote = slide.foregroundHasOnlyQuote();
    const double f = split ? values.splitImageScale : 1.0;
    // The text size beside an image is a value of its own and is not computed from the scale. The
    // defaults agree (40 * 0.8 = 32), but a theme that changes one has to adjust the other to keep
    // text and spacings in proportion.
    const double s = split ? values.splitImageBaseSize : values.baseSize;
    const HeaderSizes h = headerSizes(split, onlyHeaders);

    stylesheet.setBackgroundColor(inputs.backgroundColor);

    const TextStylePtr paragraph = newStyle({{Key::family, optionalValue(inputs.textFont)}, {Key::size, s}, {Key::color, inputs.textColor}});
    // The size here is only a start value; header1 replaces it, and the lower levels replace
    // header1's.
    const TextStylePtr headerBase = newStyle({{Key::family, optionalValue(inputs.headerFont)}, {Key::color, inputs.textColor}, {Key::size, s}});
    stylesheet.setParagraph(paragraph);
    stylesheet.setFootnote(derivedStyle(paragraph, {{Key::size, 24 * f}}));
    stylesheet.setFooter(derivedStyle(paragraph, {{Key::size, 15.0}, {Key::alignment, 0}}));
    // Reads the footer style back, so the footer must be set first; its fixed size of 15 carries
    // over.
    stylesheet.setSlideNumber(derivedStyle(stylesheet.footer(), {{Key::alignment, 1}}));
    stylesheet.setMath(newStyle({{Key::alignment, 2}}));

    // Each level derives from the one above and changes only the size, so bold and the line height
    // set here reach header4 too.
    const TextStylePtr header1 = derivedStyle(
        headerBase, {{Key::size, h.h1}, {Key::fontTrait, boldTrait}, {Key::lineHeightMultiple, onlyHeaders ? 0.9 : 1.0}});
    const TextStylePtr header2 = derivedStyle(header1, {{Key::size, h.h2}});
    const TextStylePtr header3 = derivedStyle(header2, {{Key::size, h.h3}});
    const TextStylePtr header4 = derivedStyle(header3, {{Key::size, h.h4}});
    setHeaderStyles(stylesheet, header1, header2, header3, header4);

    // A quote alone on its slide is 72 points, or 57.6 at a scale of 0.8; among other content it
    // has the text size.
    const TextStylePtr blockQuote = derivedStyle(
        paragraph, {{Key::size, onlyQuote ? 72 * f : s}, {Key::fontTrait, boldItalicTraits}, {Key::alignment, onlyQuote ? 2 : 0}});
    stylesheet.setBlockQuote(blockQuote);
    // Derived from the quote to keep its alignment, so the bold italic that comes with it has to
    // be removed again.
    stylesheet.setQuoteAuthor(derivedStyle(blockQuote, {{Key::size, s},
                                                        {Key::paragraphSpacingBefore, onlyQuote ? 10 * f : 0.0},
                                                        {Key::removeFontTrait, boldItalicTraits},
                                                        {Key::weight, 5}}));
    stylesheet.setEmphasis(newStyle({{Key::color, inputs.strongColor}}));
    stylesheet.setStrong(newStyle({{Key::fontTrait, boldTrait}}));
    stylesheet.setCode(
        newStyle({{Key::family, optionalValue(inputs.codeFont)}, {Key::size, 37 * f}, {Key::color, optionalValue(inputs.baseCodeColor)}}));
    // Names only the family, unlike the code block style, which also fixes size and colour.
    stylesheet.setInlineCodeBlock(newStyle({{Key::family, optionalValue(inputs.codeFont)}}));
    stylesheet.setList(paragraph);
    stylesheet.setListItem(derivedStyle(paragraph, {{Key::paragraphSpacing, 15 * f}}));
    stylesheet.setLink(newStyle({{Key::underlineStyle, 1}}));
    // Outside slides of headers only, header1 is 40, or 32 beside an image. With the default
    // values that equals the text size, so table headings then differ from cells in font and
    // boldness, not in size.
    stylesheet.setTableHeader(header1);
    stylesheet.setTableCell(newStyle({}));

    stylesheet.setLeadingIndentForUnorderedList(55 * f);
    stylesheet.setLeadingIndentForOrderedList(55 * f);
    stylesheet.setExtendedleadingIndentForOrderedList(78 * f);
    const EdgeInsets footerInsets{0, 80, 40, 80};
    // With a left image both sides are 60, with a right image they are 80 and 40, and with none 80
    // each. The left image decides if both are present. A footer lowers the bottom inset from 50
    // to 40.
    const EdgeInsets contentInsets{50, leftImage ? 60.0 : 80.0, slide.hasFooter() ? 40.0 : 50.0,
                                   leftImage ? 60.0 : (rightImage ? 40.0 : 80.0)};
    stylesheet.setFooterInsets(footerInsets);
    stylesheet.setContentInsets(contentInsets);
    stylesheet.setUnorderedListBullet(QStringLiteral("—"));
    stylesheet.setQuoteAuthorPrefix(QStringLiteral("— "));
    stylesheet.setInlineImageAlignment(0);

    stylesheet.setTableStyleDescriptor(std::make_shared<const TableStyleDescriptor>(30.0, values.tableSeparatorHeight));
    stylesheet.setLayoutDescriptors(layoutDescriptors(slide, f, contentInsets, footerInsets));
}

const SharedHookForms& hookForms()
{
    // Filled once, on the first call, and then shared by every theme that returns this reference;
    // a change here reaches all of them.
    static const SharedHookForms forms = [] {
        SharedHookForms f;
        f.strikethroughWithWidth = true;
        f.linkUnderlineFromFont = true;
        f.strikethroughWidth = FontMeasures::lineWidthByBoldSize();
        f.underlineWidth = FontMeasures::lineWidthByBoldSize();
        f.underlineOffset = FontMeasures::underlineOffsetByBoldSize();
        f.strongColorOnBoldText = true;
        f.backgroundVeil = BackgroundVeil::SchemeBackground;
        f.centering = ForegroundCentering::QuoteOnly;
        return f;
    }();
    return forms;
}

} // namespace sm::WorkStyles
