// How Business Class styles one slide.
#include "themes/builtin/BusinessClassTheme.h"

#include "themes/builtin/SharedHooks.h"
#include "themes/builtin/SlideLayoutValues.h"
#include "themes/builtin/StyleMaking.h"

namespace sm {

namespace {

using namespace StyleMaking;

// These two numbers are the values written under the fontTrait key. An explicit 0 there, as on
// headers alone on their slide, asks for neither bold nor italic.
constexpr quint64 italicTrait = 1;
constexpr quint64 boldTrait = 2;

// The slide's facts that decide its styles.
struct BusinessClassFacts {
    // The left and right flags are not exclusive, since a slide can have both images. The side
    // flag is true when at least one of them is.
    bool leftImage, rightImage, side;
    bool onlyHeaders, singleHeader, onlyQuote, images, footer;
    // Sizes and spacings beside a half-slide image are multiplied by this.
    double f;
    // The value is 45, or 35 beside a half-slide image. It agrees with the factor f, because 45 *
    // 7 / 9 = 35, so a change to one calls for a change to the other.
    double baseSize;
    // Left and right insets at 4:3 are this times those at 16:9.
    double h;
};

// Gathers everything setup() asks of the slide in one place, so the styles below depend on plain
// values. The caller must have checked that the slide exists.
BusinessClassFacts factsOf(const Slide& slide, AspectRatio aspectRatio)
{
    BusinessClassFacts facts{};
    facts.leftImage = slide.hasLeftImage();
    facts.rightImage = slide.hasRightImage();
    facts.side = facts.leftImage || facts.rightImage;
    facts.f = facts.side ? 7.0 / 9.0 : 1.0;
    facts.baseSize = facts.side ? 35.0 : 45.0;
    facts.onlyHeaders = slide.foregroundHasOnlyHeaders();
    // True only together with onlyHeaders, so one header above body text does not count as a
    // single header.
    facts.singleHeader = facts.onlyHeaders && slide.headerElements().size() == 1;
    facts.onlyQuote = slide.foregroundHasOnlyQuote();
    facts.images = slide.hasBackgroundImages();
    facts.footer = slide.hasFooter();
    facts.h = aspectRatio == AspectRatio::Ratio16x9 ? 1.0 : 0.8;
    return facts;
}

} // namespace

// Builds the styles from the general to the particular: the paragraph comes first because the
// footer, quote and list item styles are derived from it. Without a slide there are no facts to
// decide by, so it returns before setting anything.
void BusinessClassStylesheet::setup()
{
    namespace Key = TextStyleKey;
    if (!slide())
        return;
    const BusinessClassVariant& v = scheme();
    const BusinessClassFacts s = factsOf(*slide(), aspectRatio());
    const auto bySide = [&s](double withSideImage, double otherwise) { return s.side ? withSideImage : otherwise; };
    // Held as a QVariant so that it can stand in a conditional expression opposite another
    // QVariant. It serves for the line height as well as for the size.
    const QVariant unsetSize = TextStyle::UnsetDouble;

    setBackgroundColor(s.images ? v.backgroundColorForSlideWithBackgroundImage() : v.backgroundColor());

    // textColor() makes its own checks of the slide, so the paragraph and all that derives from it
    // already carry the image or coloured-slide text colour.
    const TextStylePtr paragraph = newStyle({{Key::family, optionalValue(v.textFont())},
                                             {Key::color, textColor()},
                                             {Key::size, s.baseSize},
                                             {Key::underlineWidth, 1.0},
                                             {Key::underlineOffset, 4.0}});
    setParagraph(paragraph);
    // Shrinks with the slide's text: 20 normally, about 15.6 beside a half-slide image. The footer
    // size of 14 below stays the same in both cases.
    setFootnote(derivedStyle(paragraph, {{Key::size, 20 * s.f}}));
    setFooter(derivedStyle(paragraph,
                           {{Key::family, optionalValue(v.headerFont())}, {Key::size, 14.0}, {Key::alignment, 0}, {Key::fontTrait, boldTrait}}));
    // Reads the footer style back from the stylesheet, so setFooter() has to run first. Only the
    // alignment differs from the footer.
    setSlideNumber(derivedStyle(footer(), {{Key::alignment, 1}}));
    setMath(newStyle({{Key::alignment, 2}}));

    // Headers alone on their slide are large, upright serif text.
    const QColor headerColor = s.images ? v.textOnImageColor() : (s.onlyHeaders ? v.coloredSlideForegroundColor() : v.textColor());
    // A background image decides the header colour before the only-headers case is considered. The
    // size is 90, or 60 beside a side image, when headers stand alone; otherwise it equals the
    // base size, so a first-level header then differs from body text by font and weight. Only a
    // single header over a background image is centred (2).
    const TextStylePtr header1 = newStyle({{Key::family, optionalValue(s.onlyHeaders ? v.textFont() : v.headerFont())},
                                           {Key::fontTrait, s.onlyHeaders ? 0 : boldTrait},
                                           {Key::color, headerColor},
                                           {Key::size, s.onlyHeaders ? bySide(60, 90) : s.baseSize},
                                           {Key::lineHeightMultiple, 0.8},
                                           {Key::underlineWidth, 1.0},
                                           {Key::underlineOffset, 4.0},
                                           {Key::alignment, s.singleHeader && s.images ? 2 : 4}});
    // Each level derives from the one above and changes the size alone, so an edit to header1
    // reaches all four. With body text the sizes run 45, 32, 28, 20, or 35, 30, 25, 20 beside a
    // side image; headers alone run 90, 75, 45, 28, or 60, 45, 32, 20.
    const TextStylePtr header2 = derivedStyle(header1, {{Key::size, s.onlyHeaders ? bySide(45, 75) : bySide(30, 32)}});
    const TextStylePtr header3 = derivedStyle(header2, {{Key::size, s.onlyHeaders ? bySide(32, 45) : bySide(25, 28)}});
    const TextStylePtr header4 = derivedStyle(header3, {{Key::size, s.onlyHeaders ? bySide(20, 28) : 20.0}});
    setHeaderStyles(*this, header1, header2, header3, header4);

    // A quote alone is centred and enlarged to 75, or 45 beside a side image, with a fixed
    // paragraph spacing of 36. A quote among other content passes the unset value for size and
    // line height instead of numbers of its own, and its spacing scales: 35 becomes about 27.2.
    const TextStylePtr blockQuote = s.onlyQuote ? derivedStyle(paragraph, {{Key::paragraphSpacing, 36.0},
                                                                           {Key::alignment, 2},
                                                                           {Key::lineHeightMultiple, 0.8},
                                                                           {Key::size, bySide(45, 75)}})
                                                : derivedStyle(paragraph, {{Key::paragraphSpacing, 35 * s.f},
                                                                           {Key::alignment, 4},
                                                                           {Key::lineHeightMultiple, unsetSize},
                                                                           {Key::size, unsetSize}});
    setBlockQuote(blockQuote);
    // Derived from the block quote, so it follows the quote's alignment and spacing. The QVariant
    // conversion gives both branches one type.
    setQuoteAuthor(derivedStyle(blockQuote, {{Key::size, s.onlyQuote ? QVariant(bySide(35, 45)) : unsetSize}}));
    setEmphasis(newStyle({{Key::fontTrait, italicTrait}}));
    setStrong(newStyle({{Key::fontTrait, boldTrait}}));
    // Over a background image the code takes the white image text colour instead of the scheme's
    // optional code colour.
    setCode(newStyle({{Key::color, s.images ? QVariant(v.textOnImageColor()) : optionalValue(v.baseCodeColor())},
                      {Key::family, optionalValue(v.codeFont())},
                      {Key::size, bySide(35 * 7.0 / 9.0, 35)}}));
    setInlineCodeBlock(newStyle({{Key::family, optionalValue(v.codeFont())}}));
    // The list uses the paragraph style object itself; only the list item gets a derived style,
    // with spacing 14 or about 10.9.
    setList(paragraph);
    setListItem(derivedStyle(paragraph, {{Key::paragraphSpacing, bySide(14 * 7.0 / 9.0, 14)}}));
    // Slot 0 is the base code colour, so the first syntax colour is slot 1. The size check must
    // precede the index; a scheme with fewer than two code colours yields no link colour here.
    const std::optional<QColor> firstSyntaxColor = v.codeColors && v.codeColors->size() > 1 ? std::optional<QColor>((*v.codeColors)[1]) : std::nullopt;
    // Links on slides of only headers or only a quote take the half-opaque foreground colour, with
    // or without a background image.
    setLink(newStyle({{Key::color, s.onlyQuote || s.onlyHeaders ? QVariant(v.separatorColor()) : optionalValue(firstSyntaxColor)}}));

    SlideLayoutValues layout;
    layout.unorderedListIndent = 55 * s.f;
    layout.orderedListIndent = 55 * s.f;
    layout.extendedOrderedListIndent = 75 * s.f;
    // Insets run top, left, bottom, right, and the factor h touches only the horizontal ones: 80
    // becomes 64 at 4:3. At 16:9 the content's left and right insets are 60 and 60 with a left
    // image, 80 and 40 with only a right one, and 80 and 80 with neither.
    layout.footerInsets = {0, 80 * s.h, 30, 80 * s.h};
    // A left image takes the left side even when a right image is there too.
    layout.contentInsets = {51, (s.leftImage ? 60.0 : 80.0) * s.h, s.footer ? 40.0 : 51.0,
                            (s.leftImage ? 60.0 : (s.rightImage ? 40.0 : 80.0)) * s.h};
    layout.unorderedListBullet = QStringLiteral("—");
    layout.quoteAuthorPrefix = QStringLiteral("— ");
    layout.tableMargin = 40;
    layout.tableSeparatorHeight = 1;
    layout.footnoteSpacing = 20 * s.f;
    // Of these distances only the one between body blocks follows the side-image factor, going
    // from -60 to about -46.7.
    layout.spacingRules = SlideLayout::spacingRules(*slide(), {.fitHeaders = -5,
                                                               .headers = -60,
                                                               .headerToHeader = -40,
                                                               .bodyToHeader = -100,
                                                               .bodyToBody = -60 * s.f,
                                                               .headerTopToBody = -170,
                                                               .headerToBodyAtLeast = -85});
    // The layout values take effect only here, so each field must be filled in before this call.
    SlideLayout::applyValues(*this, layout);
    setTableHeader(newStyle({{Key::fontTrait, boldTrait}}));
    setTableCell(newStyle({{Key::alignment, 0}}));
}

// The order of the tests matters: a slide of only headers over a background image must get the
// image text colour, not the coloured-slide one. It also works without a slide, falling back to
// the scheme's colour.
QColor BusinessClassStylesheet::textColor() const
{
    const BusinessClassVariant& v = scheme();
    if (!slide())
        return v.textColor();
    if (slide()->hasBackgroundImages())
        return v.textOnImageColor();
    if (slide()->foregroundHasOnlyHeaders() || slide()->foregroundHasOnlyQuote())
        return v.coloredSlideForegroundColor();
    return v.textColor();
}

const SharedHookForms& BusinessClassStylesheet::hookForms() const
{
    // Built once and shared by every stylesheet of this class, so nothing that depends on a
    // particular slide or scheme may go in here.
    static const SharedHookForms forms = [] {
        SharedHookForms f;
        f.strikethroughWithWidth = true;
        f.strikethroughWidth = FontMeasures::bySize(FontMeasures::oneStep(50, 1.0, 2.0));
        f.ruleAboveFootnotesSpacing = 5.0;
        f.ruleAboveFootnotesHeight = 0.75;
        f.ruleAboveFootnotesAlpha = 0.15;
        return f;
    }();
    return forms;
}

} // namespace sm
