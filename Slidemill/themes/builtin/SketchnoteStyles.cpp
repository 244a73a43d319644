// How Sketchnote styles one slide.
#include "themes/LayoutRules.h"
#include "themes/builtin/SketchnoteTheme.h"
#include "themes/builtin/StyleMaking.h"

namespace sm {

namespace {

// The hooks for strong text and for the quote ornament spell out the text and dingbat families
// again, so a renamed font has to be changed there as well.
const QString textFamily = QStringLiteral("Sketchnote Text");
const QString dingbatFamily = QStringLiteral("Sketchnote Dingbats");
const QString codeFamily = QStringLiteral("Anonymous Pro");

// The slide's facts that decide its styles.
struct SketchnoteFacts {
    // Setup fills these fields by position. They are all bool, so a swapped pair would still
    // compile and quietly style slides by the wrong fact.
    bool leftImage;
    bool rightImage;
    bool onlyHeaders;
    bool onlyQuote;
    // Comes from hasBackgroundImages() and steers colours; split() steers sizes and does not look
    // at it.
    bool images;
    bool split() const { return leftImage || rightImage; }
    // Sizes beside a half-slide picture are three quarters of the others.
    double scale() const { return split() ? 0.75 : 1.0; }
};

LayoutDescriptorList slideLayoutRules(const Slide& slide, const SketchnoteFacts& facts, const EdgeInsets& contentInsets,
                                      const EdgeInsets& footerInsets)
{
    using namespace LayoutRules;
    LayoutDescriptorList list;
    // Tested first because the next condition is true for these slides too. With a scalable
    // element the distance is taken from the descender instead of the last baseline, and is 5
    // instead of -49.
    if (facts.onlyHeaders && slide.hasScalableElement()) {
        list.push_back(rule(headers, descender, place, headers, capHeight, 5));
    } else if (facts.onlyHeaders) {
        list.push_back(rule(headers, lastBaseline, place, headers, capHeight, -49));
    } else {
        list.push_back(rule(container, top, place, headersAndBlocks, capHeight, -contentInsets.top));
        // Of these five distances only the third follows the scale: beside a half-slide picture it
        // is -37.5.
        appendBodyRules(list, {-50, -100, -50 * facts.scale(), -216, -80});
    }
    // The first length is the product that setup also uses for the footnote size: 22, or 16.5
    // beside a half-slide picture.
    appendFootnoteAndFooterRules(list, 22 * facts.scale(), contentInsets.bottom, footerInsets.bottom);
    return list;
}

} // namespace

// Settles the slide's facts first, then sets the text styles, the indents and insets, and last the
// layout rules, which need the insets. The stylesheet must have its slide by then. Where colours
// compete, a background picture goes before the header-only or quote-only look, and that before
// the ordinary colours.
void SketchnoteStylesheet::setup()
{
    using namespace StyleMaking;
    namespace Key = TextStyleKey;
    const Slide& slide = *this->slide();
    const SketchnoteVariant& v = scheme();
    const SketchnoteFacts facts{slide.hasLeftImage(), slide.hasRightImage(), slide.foregroundHasOnlyHeaders(), slide.foregroundHasOnlyQuote(),
                                slide.hasBackgroundImages()};
    const bool split = facts.split();
    const double s = facts.scale();
    // Independent of the picture scale: this one narrows the side insets on slides that are not
    // 16:9, so 83 becomes 66.4.
    const double k = aspectRatio() == AspectRatio::Ratio16x9 ? 1.0 : 0.8;
    // A header-only slide with a background picture takes the picture's text colour. A quote alone
    // is not a case here; quoteColor below covers it.
    const std::optional<QColor> text = facts.images ? v.textColorOnImage() : facts.onlyHeaders ? v.headerTextColor() : v.textColor();
    // Quotes and their authors: the colour on pictures, the header colour
    // when alone on the slide, else the text's own.
    const QVariant quoteColor =
        facts.images ? optionalValue(v.textColorOnImage()) : facts.onlyQuote ? optionalValue(v.headerTextColor()) : TextStyle::null();

    // A header-only slide, a quote alone and a slide with pictures share the header background.
    // Their text colours are chosen for the same cases, so a case changed in one place has to
    // change in the others.
    setBackgroundColor(facts.images || facts.onlyQuote || facts.onlyHeaders ? v.headerBackgroundColor()
                                                                            : std::optional<QColor>(v.backgroundColor()));

    const TextStylePtr paragraph = newStyle(
        {{Key::family, textFamily}, {Key::color, optionalValue(text)}, {Key::size, split ? 30 : 40}, {Key::lineHeightMultiple, 1.2}});
    setParagraph(paragraph);
    setFootnote(derivedStyle(paragraph, {{Key::size, 22 * s}}));
    // The footer stays at 16 points beside a picture, while the footnotes above shrink.
    setFooter(derivedStyle(paragraph, {{Key::alignment, 0}, {Key::size, 16}}));
    // Derived from the footer just stored, so it has to follow setFooter.
    setSlideNumber(derivedStyle(footer(), {{Key::alignment, 1}}));
    setMath(newStyle({{Key::alignment, 2}}));

    // The picture test comes before the header-only test, so beside a half-slide picture the first
    // header has 60 points whatever else the slide holds. On a full slide it has 100 among headers
    // only, else 70.
    const TextStylePtr header1 = newStyle({{Key::family, sketchnoteSquareFamily},
                                           {Key::color, optionalValue(text)},
                                           {Key::size, split ? 60 : facts.onlyHeaders ? 100
                                                                                      : 70},
                                           {Key::lineHeightMultiple, 0.9},
                                           {Key::alignment, facts.onlyHeaders ? 2 : 4}});
    const TextStylePtr header2 = derivedStyle(header1, {{Key::size, split ? 50 : facts.onlyHeaders ? 70 : 60}});
    const TextStylePtr header3 =
        derivedStyle(header2, {{Key::size, split ? 35 : 45}, {Key::lineHeightMultiple, facts.onlyHeaders ? 1.0 : 0.9}});
    // Inherits the line height of the third level, so this one also has 1.0 on header-only slides
    // and 0.9 elsewhere.
    const TextStylePtr header4 = derivedStyle(header3, {{Key::size, split ? 25 : 30}});
    setHeaderStyles(*this, header1, header2, header3, header4);

    if (facts.onlyQuote) {
        // A quote alone looks like the first header of a header-only slide: the square face at 100
        // points, or 60 beside a half-slide picture. Deriving from the paragraph brings its colour
        // along, which quoteColor replaces.
        setBlockQuote(derivedStyle(paragraph, {{Key::family, sketchnoteSquareFamily},
                                               {Key::size, split ? 60 : 100},
                                               {Key::lineHeightMultiple, 0.9},
                                               {Key::alignment, 2},
                                               {Key::paragraphSpacing, 0},
                                               {Key::color, quoteColor}}));
        setQuoteAuthor(derivedStyle(paragraph, {{Key::fontTrait, 2},
                                                {Key::size, split ? 30 : 40},
                                                {Key::lineHeightMultiple, 0.8},
                                                {Key::alignment, 2},
                                                {Key::color, quoteColor}}));
    } else {
        // Inside other text a quote keeps that text's look.
        setBlockQuote(derivedStyle(paragraph, {{Key::family, TextStyle::null()},
                                               {Key::size, TextStyle::UnsetDouble},
                                               {Key::lineHeightMultiple, TextStyle::UnsetDouble},
                                               {Key::alignment, TextStyle::NaturalAlignment},
                                               {Key::paragraphSpacing, 18},
                                               {Key::color, quoteColor}}));
        // Deriving would keep the paragraph's size and line height, so they are unset one by one.
        // The family is not cleared as it is for the quote, so the author stays in the text face.
        setQuoteAuthor(derivedStyle(paragraph, {{Key::fontTrait, 0},
                                                {Key::size, TextStyle::UnsetDouble},
                                                {Key::lineHeightMultiple, TextStyle::UnsetDouble},
                                                {Key::alignment, TextStyle::NaturalAlignment},
                                                {Key::color, quoteColor}}));
    }
    // On pictures and header-only slides emphasis is a matter of colour, elsewhere of a font trait
    // with no colour of its own. Bold text bypasses this style, as emphasisAttributesForAttributes
    // only recolours it.
    setEmphasis(newStyle({{Key::fontTrait, facts.images || facts.onlyHeaders ? 0 : 1},
                          {Key::color, facts.images        ? optionalValue(v.emphasisColorOnImage())
                                       : facts.onlyHeaders ? optionalValue(v.headerEmphasisColor())
                                                           : TextStyle::null()}}));
    // Header-only slides have trait 0 here; strong words in their headers stand out through the
    // face and size that strongAttributesForAttributes adds to this style.
    setStrong(newStyle({{Key::fontTrait, facts.onlyHeaders ? 0 : 2}}));
    const TextStylePtr inlineCode = newStyle({{Key::family, codeFamily}, {Key::fontTrait, 2}});
    setInlineCodeBlock(inlineCode);
    // Block code builds on the inline style and is the one to set a size: 38 points, or three
    // quarters of that, 28.5. On pictures the text colour goes before the scheme's code colour.
    setCode(derivedStyle(inlineCode, {{Key::alignment, 0},
                                      {Key::lineHeightMultiple, 1},
                                      {Key::size, split ? 28.5 : 38},
                                      {Key::color, facts.images ? optionalValue(v.textColorOnImage()) : optionalValue(v.baseCodeColor())}}));
    setList(paragraph);
    setListItem(derivedStyle(paragraph, {{Key::paragraphSpacing, 14}}));
    // A link is marked by its underline and sets no colour. The line's thickness comes from
    // underlineWidthForFont, through the hook form that sizes link underlines by font.
    setLink(newStyle({{Key::underlineStyle, 1}}));

    setLeadingIndentForUnorderedList(53 * s);
    setLeadingIndentForOrderedList(53 * s);
    setExtendedleadingIndentForOrderedList(78 * s);
    const EdgeInsets footerInsets{0, 83 * k, 40, 83 * k};
    // A left picture tightens both sides, to 63 and 73 on 16:9 and to 50.4 and 58.4 otherwise. A
    // right picture sets the right inset to a flat 43 and leaves the left one alone. With a footer
    // the bottom inset equals the footer's own 40.
    const EdgeInsets contentInsets{80, facts.leftImage ? 63 * k : 83 * k, slide.hasFooter() ? 40.0 : 60.0,
                                   facts.rightImage  ? 43
                                   : facts.leftImage ? 73 * k
                                                     : 83 * k};
    setFooterInsets(footerInsets);
    setContentInsets(contentInsets);
    // A bullet drawn in the dingbat face.
    setUnorderedListBullet(QStringLiteral("4"));
    // The bullet character is a digit, and this face is what makes it a drawing; without the style
    // each item would begin with a plain 4.
    setUnorderedListBulletStyle(newStyle({{Key::family, dingbatFamily}}));
    setQuoteAuthorPrefix(QStringLiteral("— "));
    setInlineImageAlignment(0);

    setTableStyleDescriptor(std::make_shared<const TableStyleDescriptor>(35.0, 3.0));
    setTableHeader(newStyle({{Key::fontTrait, 2}}));
    setTableCell(newStyle({}));

    // Passes on the same insets that were stored above, so a margin changed there reaches the
    // layout rules as well.
    setLayoutDescriptors(slideLayoutRules(slide, facts, contentInsets, footerInsets));
}

} // namespace sm
