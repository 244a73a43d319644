// How Letters from Sweden styles one slide, the same at either aspect ratio.
#include "themes/LayoutRules.h"
#include "themes/builtin/LettersFromSwedenHeaderSpacing.h"
#include "themes/builtin/LettersFromSwedenTheme.h"
#include "themes/builtin/StyleMaking.h"

namespace sm {

namespace {

// The slide's facts that decide its styles.
struct LettersFacts {
    // setup() fills these five by position. They are all bool, so a changed order would compile
    // and silently swap facts.
    bool split;
    bool onlyHeaders;
    bool onlyQuote;
    bool images;
    bool footer;
    // Sizes and spacings beside a half-slide picture are 5/6 of the others.
    double scale() const { return split ? 5.0 / 6.0 : 1.0; }
    // 36 times 5/6 is 30, in step with scale(). The strikethrough widths in hookForms() are looked
    // up by exact size, so a new value here needs an entry there too.
    double baseSize() const { return split ? 30.0 : 36.0; }
    // Headers grow on a slide of headers only without a half-slide picture.
    bool big() const { return onlyHeaders && !split; }
};

// Chooses the spacing between elements by the kind of slide, then adds the top edge and the
// footnote and footer rules that each kind shares.
LayoutDescriptorList slideLayoutRules(const Slide& slide, const LettersFacts& facts, const EdgeInsets& contentInsets,
                                      const EdgeInsets& footerInsets)
{
    using namespace LayoutRules;
    LayoutDescriptorList list;
    if (facts.onlyHeaders && slide.hasScalableElement()) {
        // Scalable headers are drawn at a size not known here, so the distance is given as a
        // function of the two views instead of a constant.
        list.push_back(SlideLayoutDescriptor::descriptorWithConstantBlock(headers, lastBaseline, place, headers, capHeight,
                                                                          LettersFromSwedenHeaderSpacing::spacingBetween));
    } else if (facts.onlyHeaders) {
        list.push_back(rule(headers, lastBaseline, place, headers, capHeight, -12));
    } else {
        // The values follow the field order of BodySpacing. Only the distance between body blocks
        // shrinks beside a half-slide picture, from -50 to about -41.7; the header distances stay
        // fixed.
        appendBodyRules(list, {-12, -90, -50 * facts.scale(), -157, -50});
    }
    // Negative because the first element lies below the container's top, while the bottom insets
    // are passed on as positive: an inset of 49 becomes -49.
    list.push_back(rule(container, top, place, headersAndBlocks, capHeight, -contentInsets.top));
    appendFootnoteAndFooterRules(list, 18 * facts.scale(), contentInsets.bottom, footerInsets.bottom);
    return list;
}

} // namespace

// Builds the slide's styles from one paragraph style, so that one has to come first. A slide must
// be set before this runs, since it is dereferenced at once.
void LettersFromSwedenStylesheet::setup()
{
    using namespace StyleMaking;
    namespace Key = TextStyleKey;
    const Slide& s = *slide();
    const LettersFromSwedenVariant& v = scheme();
    const LettersFacts facts{s.hasSplitImage(), s.foregroundHasOnlyHeaders(), s.foregroundHasOnlyQuote(), s.hasBackgroundImages(),
                             s.hasFooter()};
    const double g = facts.scale();
    const bool big = facts.big();
    const QVariant headerFont = optionalValue(v.headerFont());
    // Shared by the headers and the table header, so both stay equally heavy.
    constexpr qint64 posterWeight = 8;

    setBackgroundColor(v.backgroundColor());

    const TextStylePtr paragraph = newStyle({{Key::family, optionalValue(v.textFont())},
                                             {Key::color, facts.images ? v.textColorOnImage() : v.textColor()},
                                             {Key::size, facts.baseSize()},
                                             {Key::lineHeightMultiple, 1.1}});
    setParagraph(paragraph);
    // 18 points, or 15 beside a half-slide picture.
    setFootnote(derivedStyle(paragraph, {{Key::size, 18 * g}}));
    setFooter(derivedStyle(paragraph, {{Key::family, headerFont},
                                       {Key::lineHeightMultiple, 0.8},
                                       {Key::alignment, 0},
                                       {Key::weight, 14},
                                       {Key::size, 16}}));
    // Derived from the footer just set, so setFooter() has to run before this; only the alignment
    // differs.
    setSlideNumber(derivedStyle(footer(), {{Key::alignment, 1}}));
    setMath(newStyle({{Key::alignment, 2}}));

    // Each header level derives from the one above and changes only size and line height, so
    // family and weight are decided here for all six. The line height multiple falls as the size
    // grows: 0.67 at 130 points, but 1.15 at 20.
    const TextStylePtr header1 = derivedStyle(paragraph, {{Key::family, headerFont},
                                                          {Key::weight, posterWeight},
                                                          {Key::size, big ? 130 : 80},
                                                          {Key::lineHeightMultiple, big ? 0.67 : 0.72}});
    const TextStylePtr header2 = derivedStyle(header1, {{Key::size, big ? 100 : 60}, {Key::lineHeightMultiple, big ? 0.7 : 0.77}});
    const TextStylePtr header3 = derivedStyle(header2, {{Key::size, big ? 70 : 40}, {Key::lineHeightMultiple, big ? 0.74 : 0.86}});
    const TextStylePtr header4 = derivedStyle(header3, {{Key::size, big ? 40 : 20}, {Key::lineHeightMultiple, big ? 0.86 : 1.15}});
    setHeader1(header1);
    setHeader2(header2);
    setHeader3(header3);
    setHeader4(header4);
    setHeader5(header4);
    setHeader6(header4);

    // A quote alone is set like a header, its later lines indented past the
    // opening mark, and its author line indented the same.
    const double quoteIndent = facts.split ? 29 : 57;
    // Size and line height repeat the pairs of header1: 130 with 0.67, or 80 with 0.72 beside a
    // picture. The weight is not set here, so the header weight does not carry over to the quote.
    setBlockQuote(facts.onlyQuote ? derivedStyle(paragraph, {{Key::family, headerFont},
                                                             {Key::size, facts.split ? 80 : 130},
                                                             {Key::lineHeightMultiple, facts.split ? 0.72 : 0.67},
                                                             {Key::headIndent, quoteIndent}})
                                  : paragraph);
    setQuoteAuthor(facts.onlyQuote
                       ? derivedStyle(paragraph, {{Key::weight, 5}, {Key::removeFontTrait, 2}, {Key::firstLineHeadIndent, quoteIndent}})
                       : paragraph);
    setEmphasis(newStyle({{Key::color, v.emphasisColor()}}));
    // Strong is an underline here, not a heavier weight. Poster text is treated apart, in
    // strongAttributesForAttributes().
    setStrong(newStyle({{Key::underlineStyle, 1}, {Key::underlineWidth, 3}, {Key::underlineOffset, 4}}));
    setList(paragraph);
    setListItem(derivedStyle(paragraph, {{Key::paragraphSpacing, 28 * g}}));
    setCode(derivedStyle(paragraph, {{Key::color, optionalValue(v.baseCodeColor())}, {Key::family, optionalValue(v.codeFont())}}));
    // Inline code takes the size of the text around it.
    setInlineCodeBlock(derivedStyle(paragraph, {{Key::size, TextStyle::UnsetDouble}, {Key::family, optionalValue(v.codeFont())}}));
    setLink(newStyle({{Key::color, v.linkColor()}}));

    // Beside a half-slide picture the indents shrink with the text: 50 becomes about 41.7 and 73
    // about 60.8.
    setLeadingIndentForUnorderedList(50 * g);
    setLeadingIndentForOrderedList(50 * g);
    setExtendedleadingIndentForOrderedList(73 * g);
    const EdgeInsets footerInsets{0, 50, 27, 50};
    // With a footer the lower inset is measured from the footer line, not from the container's
    // edge, so 30 is enough there instead of 49.
    const EdgeInsets contentInsets{49, 50, facts.footer ? 30.0 : 49.0, 50};
    setFooterInsets(footerInsets);
    setContentInsets(contentInsets);
    setUnorderedListBullet(QStringLiteral("»"));
    // The author line carries no dash.
    setQuoteAuthorPrefix(QStringLiteral(""));
    setInlineImageAlignment(0);

    setTableStyleDescriptor(std::make_shared<const TableStyleDescriptor>(30.0, 3.0));
    setTableHeader(newStyle({{Key::family, headerFont}, {Key::weight, posterWeight}}));
    setTableCell(newStyle({}));

    // The rules get the same insets that were set above, which keeps the layout list and the
    // stylesheet's own insets in agreement.
    setLayoutDescriptors(slideLayoutRules(s, facts, contentInsets, footerInsets));
}

} // namespace sm
