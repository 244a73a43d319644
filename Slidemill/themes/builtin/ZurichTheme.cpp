/*
 * Offers six colour schemes and fills a slide's stylesheet in which the body text itself is bold.
 * That choice shapes the rest: strong text has to be marked by an underline, and code has to take
 * the boldness off again. setup() derives nearly all text styles from one base style and sends its
 * insets to both the stylesheet and the layout rules. strongAttributesForAttributes() completes
 * the underline, whose measures depend on the font in use and so cannot be fixed in setup().
 */
#include "themes/builtin/ZurichTheme.h"

#include "themes/builtin/DuotoneFilters.h"
#include "themes/builtin/FlowStyles.h"

namespace sm {

std::vector<ThemeVariant::Ptr> ZurichTheme::variants() const
{
    // Colours: background, text, light text, link. Highlight: base code colour, then syntax colours.
    static const std::vector<SchemeColors> schemes = {
        {"257EBD", {"257EBD", "000000", "FFFFFF", "FFD700"}, {"FFFFFF", "18EAEA", "B2B2B2", "FFD700", "FEB165", "FEB165"}},
        {"80868A", {"80868A", "000000", "FFFFFF", "98DCFE"}, {"FFFFFF", "98DCFE", "B2B2B2", "FEFF33", "FFC09A", "FFC09A"}},
        {"53AB97", {"53AB97", "000000", "FFFFFF", "FEFF33"}, {"FFFFFF", "BDFEB1", "CCCCCC", "FEFF33", "FFC1FA", "FFC1FA"}},
        {"D16842", {"D16842", "000000", "FFFFFF", "98DCFE"}, {"FFFFFF", "98DCFE", "CCCCCC", "FEFF33", "FFC1FA", "FFC1FA"}},
        {"ECA843", {"ECA843", "000000", "FFFFFF", "E53100"}, {"FFFFFF", "000000", "666666", "FEFF33", "E53100", "E53100"}},
        {"FFFFFF", {"FFFFFF", "000000", "80868A", "007CFB"}, {"80868A", "007CFB", "969696", "FD2500", "00DC00", "00DC00"}},
    };
    // textFont() reads the first font and codeFont() the second, so their order matters.
    return makeSchemes<ZurichVariant>(schemes, {QStringLiteral("Helvetica Neue"), QStringLiteral("Source Code Pro")});
}

void ZurichStylesheet::setup()
{
    namespace Key = TextStyleKey;
    using namespace FlowStyles;
    constexpr quint64 italicTrait = 1;
    constexpr quint64 boldTrait = 2;
    const Slide& s = *slide();
    const ZurichVariant& v = scheme();
    const bool split = s.hasSplitImage();
    const bool onlyHeaders = s.foregroundHasOnlyHeaders();
    const bool onlyQuote = s.foregroundHasOnlyQuote();
    // Beside a split image the base size goes from 48 to 36. The footer size, the insets and the
    // table values stay the same.
    const double k = split ? 0.75 : 1.0;
    const double base = 48 * k;

    setBackgroundColor(v.backgroundColor());

    // Every style derived from this one is bold unless it removes the trait.
    const TextStylePtr baseStyle = newStyle(
        {{Key::family, optionalValue(v.textFont())}, {Key::fontTrait, boldTrait}, {Key::color, v.textColor()}, {Key::size, base}});
    setParagraph(baseStyle);
    // The light colour set here passes on to the footer and the slide number, because each derives
    // from the one before. These calls must therefore stay in this order.
    setFootnote(derivedStyle(paragraph(), {{Key::size, 24 * k}, {Key::color, v.lightTextColor()}}));
    setFooter(derivedStyle(footnote(), {{Key::size, 14.0}, {Key::alignment, 0}}));
    setSlideNumber(derivedStyle(footer(), {{Key::alignment, 1}}));
    setMath(newStyle({{Key::alignment, 2}}));

    static const HeaderSizeTable headerSizes{{72, 64, 36, 24}, {96, 72, 48, 24}, {36, 30, 24, 20}, {48, 36, 24, 20}};
    // Replaces the base style's dark text colour with the light one; family and boldness are
    // inherited.
    setHeaders(*this, baseStyle, {{Key::color, v.lightTextColor()}, {Key::lineHeightMultiple, 0.83}},
               headerSizes.sizesFor(onlyHeaders, split));

    // A quote that fills the slide is twice the base size in either case: 96 to 48, or 72 to 36.
    // The space after it is 55, or 41.25 beside an image. Any other quote has the look of body
    // text, with line height and paragraph spacing explicitly unset.
    if (onlyQuote)
        setBlockQuote(derivedStyle(baseStyle, {{Key::size, split ? 72.0 : 96.0},
                                               {Key::lineHeightMultiple, 0.83},
                                               {Key::color, v.lightTextColor()},
                                               {Key::paragraphSpacing, 55 * k}}));
    else
        setBlockQuote(derivedStyle(baseStyle, {{Key::size, base},
                                               {Key::lineHeightMultiple, TextStyle::UnsetDouble},
                                               {Key::paragraphSpacing, TextStyle::UnsetDouble},
                                               {Key::color, v.textColor()}}));
    setQuoteAuthor(baseStyle);
    setEmphasis(newStyle({{Key::fontTrait, italicTrait}}));
    // The base style is already bold, so a bold trait would not set strong text apart.
    setStrong(newStyle({{Key::underlineStyle, 1}}));
    setList(baseStyle);
    setListItem(baseStyle);
    // Takes off the bold that the surrounding text brings along and states a weight, so that code
    // does not appear bold.
    setInlineCodeBlock(newStyle({{Key::family, optionalValue(v.codeFont())}, {Key::removeFontTrait, boldTrait}, {Key::weight, 5}}));
    // Inherits the removed bold from the inline style, which must be set before, and adds colour
    // and size.
    setCode(derivedStyle(inlineCodeBlock(), {{Key::color, optionalValue(v.baseCodeColor())}, {Key::size, base}}));
    setLink(newStyle({{Key::color, v.linkColor()}}));

    setLeadingIndentForUnorderedList(51 * k);
    setLeadingIndentForOrderedList(51 * k);
    setExtendedleadingIndentForOrderedList(77 * k);
    const EdgeInsets footerInsets{0, 41, 40, 41};
    const double side = onlyHeaders && s.hasScalableElement() ? 70.0 : 41.0;
    // With a footer the bottom inset is 40, the same as the footer's own; without one it matches
    // the 61 at the top.
    const EdgeInsets contentInsets{61, side, s.hasFooter() ? 40.0 : 61.0, side};
    setFooterInsets(footerInsets);
    setContentInsets(contentInsets);
    setUnorderedListBullet(QStringLiteral("—"));
    setQuoteAuthorPrefix(QStringLiteral("— "));
    setInlineImageAlignment(0);

    setTableHeader(newStyle({{Key::color, v.lightTextColor()}}));
    setTableCell(newStyle({}));
    setTableStyleDescriptor(std::make_shared<const TableStyleDescriptor>(35.0, 3.0));

    // Positional values, of which only the fifth and the last are scaled: beside a split image -50
    // becomes -37.5 and 24 becomes 18.
    const FlowSpacing spacing{-20, -80, -30, -100, -50 * k, -180, -80, 24 * k};
    setLayoutDescriptors(flowLayoutDescriptors(s, spacing, contentInsets, footerInsets));
}

const SharedHookForms& ZurichStylesheet::hookForms() const
{
    // One copy for all stylesheets of this class, taken on the first call and used without
    // changes.
    static const SharedHookForms forms = FlowStyles::twoStepLineHooks();
    return forms;
}

std::shared_ptr<const ImageFilter> ZurichStylesheet::imageFilter() const
{
    // Each call makes its own filter and fills in the colours before handing it out as const.
    auto filter = std::make_shared<ZurichFilter>();
    filter->color1 = blendedColor(scheme().backgroundColor(), 0.35, Qt::black);
    filter->color2 = scheme().backgroundColor();
    return filter;
}

StylesheetAttributes ZurichStylesheet::strongAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    // The base class goes first, since it may return a different font from the one passed in; the
    // underline is then measured on the font of the result.
    StylesheetAttributes result = BuiltinStylesheet::strongAttributesForAttributes(attributes);
    // Empty attributes pass through as they are, and without a font the underline measures are
    // left untouched.
    if (result && result->font) {
        result->underlineWidth = underlineWidthForFont(*result->font);
        result->underlineOffset = underlineOffsetForFont(*result->font);
    }
    return result;
}

} // namespace sm
