/*
 * Offers seven colour schemes and, for one slide, fills a stylesheet from the chosen scheme's
 * colours and fonts. setup() reads the slide's facts first (split image, headers only, quote only)
 * and derives sizes, insets and layout rules from them. Several styles are built from ones already
 * stored in the stylesheet, so the order of its setter calls matters. The emphasis and strong
 * overrides start from attributes that already carry a font, and recognise header text by the same
 * weight constant that setup() gives the headers.
 */
#include "themes/builtin/TitilliumTheme.h"

#include "themes/builtin/DuotoneFilters.h"
#include "themes/builtin/FlowStyles.h"

namespace sm {

namespace {
// The header weight, and the weight emphasis falls back to inside headers.
constexpr int titilliumHeavyWeight = 11;
constexpr int regularWeight = 5;
// The traits are bits of one mask, so italic and bold together would be 3; a further trait needs a
// bit of its own.
constexpr quint64 italicTrait = 1;
constexpr quint64 boldTrait = 2;
} // namespace

std::vector<ThemeVariant::Ptr> TitilliumTheme::variants() const
{
    // Colours: background, text, emphasis. Highlight: base code colour, then syntax colours.
    static const std::vector<SchemeColors> schemes = {
        {"323438", {"323438", "FFFFFF", "4cf797"}, {"FFFFFF", "1cd4ff", "a6aaa8", "ff86ff", "4cf797", "4cf797"}},
        {"00c8d0", {"00c8d0", "FFFFFF", "c5fcd6"}, {"FFFFFF", "ffebba", "006568", "2e2732", "ad34e5", "ad34e5"}},
        {"acc2cc", {"acc2cc", "FFFFFF", "ff5300"}, {"FFFFFF", "5f6f00", "5f6b71", "593936", "ff5300", "ff5300"}},
        {"7268ff", {"7268ff", "FFFFFF", "ffea79"}, {"FFFFFF", "18EAEA", "B2B2B2", "FFD700", "FEB165", "FEB165"}},
        {"969b9b", {"969b9b", "f2ecc4", "992c3c"}, {"f2ecc4", "c5fcd6", "52575f", "FFD700", "992c3c", "992c3c"}},
        {"5bbd3e", {"5bbd3e", "ffffff", "feef00"}, {"FFFFFF", "99234e", "dcdde0", "58fcf4", "feef00", "feef00"}},
        {"ff5050", {"ff5050", "ffffff", "feef00"}, {"FFFFFF", "7CFDFF", "C2C2C2", "4C1C18", "feef00", "feef00"}},
    };
    // The order of the fonts is fixed by the scheme's getters: textFont() reads index 0 and
    // codeFont() index 1.
    return makeSchemes<TitilliumVariant>(schemes, {QStringLiteral("Titillium"), QStringLiteral("OliveGreen Mono")});
}

// Needs a slide, since slide() is dereferenced without a check.
void TitilliumStylesheet::setup()
{
    namespace Key = TextStyleKey;
    using namespace FlowStyles;
    const Slide& s = *slide();
    const TitilliumVariant& v = scheme();
    const bool split = s.hasSplitImage();
    const bool onlyHeaders = s.foregroundHasOnlyHeaders();
    const bool onlyQuote = s.foregroundHasOnlyQuote();
    // One factor shrinks most sizes beside a split image: the base size of 40 becomes 30 and the
    // list indent of 45 becomes 33.75. The footer size, the insets and the table values are not
    // scaled.
    const double k = split ? 0.75 : 1.0;
    const double base = 40 * k;

    setBackgroundColor(v.backgroundColor());

    const TextStylePtr baseStyle = newStyle(
        {{Key::family, optionalValue(v.textFont())}, {Key::color, v.textColor()}, {Key::size, base}, {Key::lineHeightMultiple, 1.2}});
    setParagraph(baseStyle);
    // paragraph() reads back the style stored just above, so these calls form a chain: paragraph,
    // footnote, footer, slide number. Each one inherits what it does not override, such as the
    // text colour.
    setFootnote(derivedStyle(paragraph(), {{Key::size, 18 * k}}));
    setFooter(derivedStyle(footnote(), {{Key::size, 15.0}, {Key::alignment, 0}}));
    setSlideNumber(derivedStyle(footer(), {{Key::fontTrait, boldTrait}}));
    setMath(newStyle({{Key::alignment, 2}}));

    static const HeaderSizeTable headerSizes{{70, 52, 44, 30}, {110, 70, 40, 30}, {60, 52, 40, 30}, {90, 70, 52, 40}};
    // Headers start from the base style and so keep its family and colour, but replace its line
    // height of 1.2 with 1.0. The weight must stay the constant that isHeavyText() compares with,
    // or emphasis inside headers would take the ordinary path.
    setHeaders(*this, baseStyle, {{Key::lineHeightMultiple, 1.0}, {Key::weight, titilliumHeavyWeight}}, headerSizes.sizesFor(onlyHeaders, split));

    // header1() has to be set by now. A quote alone on its slide takes over the header's heavy
    // weight as well as its size, so emphasis inside it is treated as in a header.
    setBlockQuote(onlyQuote ? header1() : baseStyle);
    setQuoteAuthor(baseStyle);
    setEmphasis(newStyle({{Key::fontTrait, italicTrait}}));
    setStrong(newStyle({{Key::fontTrait, boldTrait}}));
    setList(baseStyle);
    // Half the base size: 20 points between items, or 15 beside a split image.
    setListItem(derivedStyle(baseStyle, {{Key::paragraphSpacing, 0.5 * 40 * k}}));
    setInlineCodeBlock(newStyle({{Key::family, optionalValue(v.codeFont())}, {Key::fontTrait, boldTrait}, {Key::weight, regularWeight}}));
    // Builds on the inline code style, which must be set first, and adds the colour and size that
    // the inline style leaves open.
    setCode(derivedStyle(inlineCodeBlock(), {{Key::color, optionalValue(v.baseCodeColor())}, {Key::size, base}}));
    setLink(newStyle({}));

    setLeadingIndentForUnorderedList(45 * k);
    setLeadingIndentForOrderedList(45 * k);
    setExtendedleadingIndentForOrderedList(70 * k);
    const EdgeInsets footerInsets{0, 50, 50, 50};
    // Only a slide of nothing but headers with a scalable element gets the wider inset; a scalable
    // element beside other content keeps 50.
    const double inset = onlyHeaders && s.hasScalableElement() ? 55.0 : 50.0;
    const EdgeInsets contentInsets{inset, inset, inset, inset};
    setFooterInsets(footerInsets);
    setContentInsets(contentInsets);
    setUnorderedListBullet(QStringLiteral("•"));
    setQuoteAuthorPrefix(QStringLiteral("— "));
    setInlineImageAlignment(0);
    // The slide number and the footer share one line, a tab apart.
    setConsolidatedSlideNumberSuffix(QStringLiteral("\t"));

    setTableStyleDescriptor(std::make_shared<const TableStyleDescriptor>(50.0, 2.0));
    setTableHeader(newStyle({{Key::fontTrait, boldTrait}}));
    setTableCell(newStyle({}));

    // The values are positional. Only the fifth and the last follow the split scale: -50 becomes
    // -37.5 and 9 becomes 6.75.
    const FlowSpacing spacing{-10, -45, -50, -100, -50 * k, -164, -50, 9 * k};
    // These are the same insets as given to the setters above; differing values would make the
    // layout rules disagree with the stylesheet.
    setLayoutDescriptors(flowLayoutDescriptors(s, spacing, contentInsets, footerInsets));
}

const SharedHookForms& TitilliumStylesheet::hookForms() const
{
    // Built on the first call and shared by all stylesheets of this class, so nothing that depends
    // on a slide or scheme may go in. The lambda changes one field of its own copy before the
    // result becomes const.
    static const SharedHookForms forms = [] {
        SharedHookForms f = FlowStyles::twoStepLineHooks();
        f.ruleAboveFootnotesSpacing = 4.0;
        return f;
    }();
    return forms;
}

std::shared_ptr<const ImageFilter> TitilliumStylesheet::imageFilter() const
{
    // The filter is writable only here: the colours are filled in before it is returned as a
    // pointer to const.
    auto filter = std::make_shared<TitilliumFilter>();
    filter->color1 = blendedColor(scheme().backgroundColor(), 0.35, Qt::black);
    filter->color2 = blendedColor(scheme().backgroundColor(), 0.15, Qt::white);
    return filter;
}

bool TitilliumStylesheet::isHeavyText(const StylesheetAttributes& attributes) const
{
    // Empty attributes and attributes without a font count as not heavy. The order of the tests
    // keeps the font from being read before it is known to exist.
    return attributes && attributes->font && weightOfFont(*attributes->font) >= titilliumHeavyWeight;
}

StylesheetAttributes TitilliumStylesheet::emphasisAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    if (!isHeavyText(attributes))
        return BuiltinStylesheet::emphasisAttributesForAttributes(attributes);
    // Can be static because it holds no scheme colour. It lowers the weight to 5 and also takes
    // away the bold trait, as either could keep the text heavy.
    static const TextStylePtr regularItalic = FlowStyles::newStyle(
        {{TextStyleKey::weight, regularWeight}, {TextStyleKey::removeFontTrait, boldTrait}, {TextStyleKey::fontTrait, italicTrait}});
    return updateAttributesWithTextStyle(attributes, regularItalic, true);
}

StylesheetAttributes TitilliumStylesheet::strongAttributesForAttributes(const StylesheetAttributes& attributes) const
{
    if (!isHeavyText(attributes))
        return BuiltinStylesheet::strongAttributesForAttributes(attributes);
    // Built anew on each call because the colour belongs to the scheme; a static style would keep
    // the first scheme's colour for all the others.
    return updateAttributesWithTextStyle(attributes, FlowStyles::newStyle({{TextStyleKey::color, scheme().emphasisColor()}}), true);
}

} // namespace sm
