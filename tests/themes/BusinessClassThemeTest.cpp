/*
 * Checks the Business Class theme both as a whole deck and slide by slide. Deck-wide behaviour,
 * such as handing out pool colours and counting them, goes through preparedTheme, where the theme
 * itself makes a stylesheet per slide. Tests of a single slide mostly use sheetFor, which builds
 * one stylesheet straight from a scheme. Bars and rules are read back from the prefix and suffix
 * strings that a stylesheet returns for an element, where they sit as attachments in attributed
 * text. Several tests are tables whose rows vary the slide's content, because the content decides
 * between ordinary, headers-only and quote-only styling. The last test works on the scheme class
 * alone, without slides.
 */
#include "BuiltinThemeTestSupport.h"
#include "LibreFamilyTestSupport.h"

#include "themes/BlurFilter.h"
#include "themes/TextAttachments.h"
#include "themes/builtin/BusinessClassTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// Gives one entry per slide as six upper-case hex digits without the "#", so #ace8fe reads as
// ACE8FE. A stylesheet without a background gives "none" instead of being skipped, which keeps
// each position equal to its slide. The theme has to be prepared first, since that step makes the
// stylesheets.
std::vector<QString> backgroundsOf(const Theme& theme)
{
    std::vector<QString> names;
    for (const auto& sheet : theme.stylesheetsForSlides())
        names.push_back(sheet->backgroundColor() ? sheet->backgroundColor()->name(QColor::HexRgb).toUpper().mid(1) : QStringLiteral("none"));
    return names;
}

// The scheme defaults to 1 here, while builtinStylesheetFor defaults to 0. No
// prepareStylesheetsForSlideDeck call is involved, so the slide has not been given a turn from the
// colour pool.
std::shared_ptr<BusinessClassStylesheet> sheetFor(const QString& markdown, std::size_t scheme = 1,
                                                  AspectRatio aspectRatio = AspectRatio::Ratio16x9)
{
    return builtinStylesheetFor<BusinessClassTheme, BusinessClassStylesheet>(markdown, scheme, aspectRatio);
}

// The slide's first element of the type, searched depth first.
const SlideElement* firstElementOfType(const Slide& slide, SlideElementType type)
{
    for (const SlideElementPtr& child : slide.children()) {
        // A child is tested before its own descendants, so an outer match wins over one nested
        // inside it.
        if (child->type() == type)
            return child.get();
        const SlideElements found = child->childrenOfType(type);
        // The raw pointer outlives the local list because the slide's tree owns the element as
        // well. Callers must keep the slide alive while they use it.
        if (!found.empty())
            return found.front().get();
    }
    return nullptr;
}

// The picture a separator string shows, and the paragraph it sits in.
struct Separator {
    QImage image;
    ParagraphStyle paragraph;
};

// Finds the first attachment character and reads the attributes stored at its position. The result
// is empty for a missing string, for one without an attachment, for an attachment that is not an
// ImageAttachment and for one without a paragraph style. A test that expects no bar therefore
// still accepts a prefix or suffix made of plain text.
std::optional<Separator> separatorIn(const std::optional<AttributedString>& text)
{
    if (!text)
        return std::nullopt;
    const qsizetype at = text->string().indexOf(TextAttachments::AttachmentCharacter);
    if (at < 0)
        return std::nullopt;
    const TextAttributes attributes = text->attributesAt(at);
    const auto image = std::dynamic_pointer_cast<const ImageAttachment>(attributes.attachment);
    if (!image || !attributes.paragraphStyle)
        return std::nullopt;
    return Separator{image->image(), *attributes.paragraphStyle};
}

// What shares the slide with the header matters here: text makes the slide ordinary, while a
// second header or a picture behind it changes which headers get a bar and how they are aligned.
const QString headerThenText = QStringLiteral("# Title\n\nSome text");
const QString oneHeader = QStringLiteral("# Title");
const QString twoHeaders = QStringLiteral("# Title\n\n## Subtitle");
const QString headerOnImage = QStringLiteral("# Title\n\n![](picture.png)");
const QString quoteAlone = QStringLiteral("> Small steps\n> -- Someone");

} // namespace

// In mixedDeck with scheme 1, "One" takes pool entry 0, the quote entry 1 and "Three" entry 2. The
// text slide stays white. "Two" lies over an image and shows 303030 without using up a turn;
// otherwise "Three" would have wrapped round to ACE8FE.
TEST(BusinessClassTheme, ColouredSlidesTakeThePoolColoursInTurn)
{
    // Header only, paragraph, quote only, header only over an image, header only.
    const QString mixedDeck = QStringLiteral("# One\n\n---\n\nSome text\n\n---\n\n> A quote\n\n---\n\n# Two\n\n![](picture.png)\n\n---\n\n# Three");
    const struct {
        const char* name;
        QString markdown;
        std::size_t scheme;
        // One entry per slide. In the first override row, B shows 112233 but has still used up
        // entry 1, so C gets entry 2, 8AE3C7, and not EBD7FB.
        std::vector<QString> backgrounds;
    } rows[] = {
        {"three pool colours", mixedDeck, 1, {"ACE8FE", "FFFFFF", "EBD7FB", "303030", "8AE3C7"}},
        {"a pool of one", mixedDeck, 0, {"303030", "FFFFFF", "303030", "303030", "303030"}},
        {"the fourth coloured slide starts the pool again", QStringLiteral("# A\n\n---\n\n# B\n\n---\n\n# C\n\n---\n\n# D"), 2,
         {"A8A8A8", "D8CFC3", "F3C9B4", "A8A8A8"}},
        {"an override shows and still takes its turn",
         QStringLiteral("# A\n\n---\n\n[.background-color: #112233]\n\n# B\n\n---\n\n# C"), 1, {"ACE8FE", "112233", "8AE3C7"}},
        {"an override on an ordinary slide takes no turn",
         QStringLiteral("[.background-color: #112233]\n\nSome text\n\n---\n\n# A"), 1, {"112233", "ACE8FE"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto theme = preparedTheme<BusinessClassTheme>(row.markdown, row.scheme);
        // Whole lists are compared, so a deck split into the wrong number of slides fails here
        // too.
        EXPECT_EQ(backgroundsOf(*theme), row.backgrounds);
    }
}

// The first preparation happens inside preparedTheme and leaves the counter at 2. If the second
// one carried on from there, the slides would get entries 2 and 0, that is 8AE3C7 and ACE8FE, and
// the counter would end at 4.
TEST(BusinessClassTheme, PreparingADeckAgainStartsTheCountAfresh)
{
    const QString markdown = QStringLiteral("# A\n\n---\n\n# B");
    const auto theme = preparedTheme<BusinessClassTheme>(markdown, 1);
    EXPECT_EQ(theme->colorCounter(), 2u);
    theme->prepareStylesheetsForSlideDeck(deckOfMarkdown(markdown), AspectRatio::Ratio16x9);
    EXPECT_EQ(backgroundsOf(*theme), (std::vector<QString>{"ACE8FE", "EBD7FB"}));
    EXPECT_EQ(theme->colorCounter(), 2u);
}

// Two choices run through the rows. Headers alone on their slide use PT Serif in larger sizes,
// headers beside other text use PT Sans. An image at the side lowers the sizes, from 45 to 35 for
// an ordinary first-level header and from 90 to 60 for one alone. A picture behind the text keeps
// the sizes and turns the colour white.
TEST(BusinessClassTheme, HeaderFontAndColourByTheSlide)
{
    const struct {
        const char* name;
        QString markdown;
        std::size_t scheme;
        const char* family;
        quint64 trait;
        double header1, header2, header3, header4;
        const char* color;
        // The value 2 means centred. It is expected only for a single header over an image; a
        // second header brings back 4.
        quint64 alignment;
    } rows[] = {
        {"ordinary", headerThenText, 1, "PT Sans", 2, 45, 32, 28, 20, "555555", 4},
        {"ordinary, side image", QStringLiteral("# Title\n\nSome text\n\n![right](picture.png)"), 1, "PT Sans", 2, 35, 30, 25, 20,
         "555555", 4},
        {"headers only, grey foreground", twoHeaders, 1, "PT Serif", 0, 90, 75, 45, 28, "555555", 4},
        {"headers only, white foreground", twoHeaders, 3, "PT Serif", 0, 90, 75, 45, 28, "FFFFFF", 4},
        {"headers only, side image", QStringLiteral("# Title\n\n![right](picture.png)"), 1, "PT Serif", 0, 60, 45, 32, 20, "555555", 4},
        {"one header over an image is centred", headerOnImage, 1, "PT Serif", 0, 90, 75, 45, 28, "FFFFFF", 2},
        {"two headers over an image", QStringLiteral("# Title\n\n## Sub\n\n![](picture.png)"), 1, "PT Serif", 0, 90, 75, 45, 28,
         "FFFFFF", 4},
        {"text over an image", QStringLiteral("# Title\n\nText\n\n![](picture.png)"), 1, "PT Sans", 2, 45, 32, 28, 20, "FFFFFF", 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = sheetFor(row.markdown, row.scheme);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->header1()->family, QString::fromLatin1(row.family));
        EXPECT_EQ(sheet->header1()->fontTrait, row.trait);
        EXPECT_DOUBLE_EQ(sheet->header1()->size, row.header1);
        EXPECT_DOUBLE_EQ(sheet->header2()->size, row.header2);
        EXPECT_DOUBLE_EQ(sheet->header3()->size, row.header3);
        EXPECT_DOUBLE_EQ(sheet->header4()->size, row.header4);
        // An unset colour becomes an invalid QColor, which colorNear rejects, so a missing colour
        // fails instead of passing for black.
        EXPECT_TRUE(colorNear(sheet->header1()->color.value_or(QColor()), hex(row.color)));
        EXPECT_EQ(sheet->header2()->color, sheet->header1()->color);
        EXPECT_DOUBLE_EQ(sheet->header1()->lineHeightMultiple, 0.8);
        EXPECT_EQ(sheet->header1()->alignment, row.alignment);
        // The rows give no sizes for levels five and six, because their whole style has to equal
        // that of level four.
        EXPECT_EQ(sheet->header5(), sheet->header4());
        EXPECT_EQ(sheet->header6(), sheet->header4());
    }
}

TEST(BusinessClassTheme, TextColoursAndBackgroundsBesideImages)
{
    const auto ordinary = sheetFor(headerThenText, 1);
    EXPECT_EQ(ordinary->paragraph()->color, hex("555555"));
    EXPECT_EQ(ordinary->code()->color, hex("555555"));
    EXPECT_EQ(ordinary->link()->color, hex("61ADCC"));
    EXPECT_DOUBLE_EQ(ordinary->paragraph()->size, 45);
    EXPECT_EQ(ordinary->footer()->family, QStringLiteral("PT Sans"));
    EXPECT_EQ(ordinary->list(), ordinary->paragraph());

    // The scheme is the same as above. The picture behind the text is what turns text and code
    // from 555555 to FFFFFF and the background to 303030.
    const auto overImage = sheetFor(QStringLiteral("# Title\n\nText\n\n![](picture.png)"), 1);
    EXPECT_EQ(overImage->backgroundColor(), hex("303030"));
    EXPECT_EQ(overImage->paragraph()->color, hex("FFFFFF"));
    EXPECT_EQ(overImage->code()->color, hex("FFFFFF"));

    // The link on a coloured slide is the half-transparent separator colour.
    const auto coloured = sheetFor(twoHeaders, 3);
    ASSERT_TRUE(coloured->link()->color);
    // The opacity needs its own check, since colorNear looks at red, green and blue only. The
    // tolerance leaves room for QColor storing alpha as an integer.
    EXPECT_NEAR(coloured->link()->color->alphaF(), 0.5, 0.01);
    EXPECT_TRUE(colorNear(*coloured->link()->color, hex("FFFFFF")));
    EXPECT_EQ(coloured->paragraph()->color, hex("FFFFFF"));

    // The cast gives null for a filter of another type, and the assertion then stops the test
    // before the fields are read.
    const auto filter = std::dynamic_pointer_cast<const BlurFilter>(ordinary->imageFilter());
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->blurRadius, 10);
    EXPECT_TRUE(colorNear(filter->overlayColor, hex("000000")));
    EXPECT_NEAR(filter->overlayColor.alphaF(), 0.5, 0.01);
}

// The bar is part of the header's suffix and belongs to the first header of a slide that holds
// only headers. A [fit] header, text on the slide, or being the single header over an image
// suppresses it. The gap above the bar grows as the header gets smaller, 6, 9, 18 and 22 for
// levels one to four, and an image at the side widens it, from 6 to 13 at level one.
TEST(BusinessClassTheme, BarsUnderHeadersAloneOnTheirSlide)
{
    const struct {
        const char* name;
        QString markdown;
        // The spacing before the bar under each header; none: no bar.
        std::vector<std::optional<double>> bars;
        bool centred;
    } rows[] = {
        {"one level-1 header", oneHeader, {6}, false},
        {"one level-1 header, side image", QStringLiteral("# Title\n\n![right](picture.png)"), {13}, false},
        {"one level-2 header", QStringLiteral("## Title"), {9}, false},
        {"one level-2 header, side image", QStringLiteral("## Title\n\n![left](picture.png)"), {18}, false},
        {"one level-3 header", QStringLiteral("### Title"), {18}, false},
        {"one level-3 header, side image", QStringLiteral("### Title\n\n![left](picture.png)"), {21}, false},
        {"one level-4 header", QStringLiteral("#### Title"), {22}, false},
        {"one level-5 header, side image", QStringLiteral("##### Title\n\n![left](picture.png)"), {24}, false},
        {"two headers: only the first", twoHeaders, {6, std::nullopt}, false},
        {"one header over an image", headerOnImage, {std::nullopt}, true},
        {"two headers over an image", QStringLiteral("# Title\n\n## Sub\n\n![](picture.png)"), {6, std::nullopt}, false},
        {"a [fit] header", QStringLiteral("# [fit] Title"), {std::nullopt}, false},
        {"a header and text", headerThenText, {std::nullopt}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = sheetFor(row.markdown, 1);
        ASSERT_TRUE(sheet && sheet->slide());
        const SlideElements& headers = sheet->slide()->headerElements();
        // The loop indexes bars and headers together, so a row must list an entry for each header,
        // with std::nullopt for one without a bar.
        ASSERT_EQ(headers.size(), row.bars.size());
        for (std::size_t i = 0; i < headers.size(); ++i) {
            SCOPED_TRACE(i);
            const std::optional<Separator> bar = separatorIn(sheet->suffixForElement(*headers[i]));
            // Presence is compared before either side is dereferenced. Past the check that
            // follows, both the bar and its expected spacing exist.
            ASSERT_EQ(bar.has_value(), row.bars[i].has_value());
            if (!bar)
                continue;
            EXPECT_EQ(bar->image.size(), QSize(100, 4));
            EXPECT_DOUBLE_EQ(bar->paragraph.paragraphSpacingBefore, *row.bars[i]);
            EXPECT_DOUBLE_EQ(bar->paragraph.paragraphSpacing, 0);
            EXPECT_EQ(bar->paragraph.alignment, TextAlignment::Left);
            // The scheme's grey foreground at half opacity; plain white over an image.
            const bool overImage = sheet->slide()->hasBackgroundImages();
            // The point lies in the middle of the 100 by 4 picture, away from its edges. Only the
            // row with two headers over an image reaches the white case, because a single header
            // there has no bar.
            const QColor pixel = bar->image.pixelColor(50, 2);
            EXPECT_TRUE(colorNear(pixel, hex(overImage ? "FFFFFF" : "555555")));
            EXPECT_NEAR(pixel.alphaF(), overImage ? 1.0 : 0.5, 0.01);
        }
        EXPECT_EQ(sheet->centerForegroundViews(), row.centred);
    }
}

TEST(BusinessClassTheme, HeaderRulesOfHeaderOnlySlides)
{
    const auto fit = sheetFor(QStringLiteral("# [fit] Title\n\n## Sub"), 1);
    ASSERT_TRUE(fit->layoutDescriptors());
    // Compared with the plain two-header slide below, fitting changes the attribute of the first
    // rule from 4 to 6 and its constant from -60 to -5, while the type masks stay the same.
    EXPECT_EQ(describe(*fit->layoutDescriptors()->front()), "(0xff, 6, 0, 0xff, 5, -5)");
    EXPECT_EQ(describe(*sheetFor(twoHeaders, 1)->layoutDescriptors()->front()), "(0xff, 4, 0, 0xff, 5, -60)");
    const auto text = sheetFor(QStringLiteral("# Title\n\nText\n\n![left](picture.png)"), 1);
    // The rules are compared as one text, so their number and order count as well as their values.
    // The stream prints six significant digits, which is why 46.666... appears as 46.6667 and
    // 15.555... as 15.5556.
    EXPECT_EQ(describe(*text->layoutDescriptors()),
              "(0xff, 4, 0, 0xff, 5, -40)\n"
              "(0xff00, 4, 0, 0xff, 5, -100)\n"
              "(0xff00, 4, 0, 0xff00, 5, -46.6667)\n"
              "(0xff, 0, 2, 0xff00, 5, -170)\n"
              "(0xff, 4, 1, 0xff00, 5, -85)\n"
              "(0x0, 0, 0, 0xffff, 5, -51)\n"
              "(0x10000000000, 5, 0, 0x10000000000, 4, 15.5556)\n"
              "(0xc000000000, 5, 0, 0x10000000000, 4, 51)\n"
              "(0x0, 1, 0, 0x10000000000, 4, 51)\n"
              "(0x0, 1, 0, 0xc000000000, 4, 30)\n");
}

// The two bars come together or not at all, one in the quote's prefix and one in its suffix. An
// image at the side keeps them but lowers the quote from 75 to 45 and the author from 45 to 35. A
// picture behind the quote removes the bars and keeps the large sizes.
TEST(BusinessClassTheme, BarsAroundAQuoteAloneOnItsSlide)
{
    const struct {
        const char* name;
        QString markdown;
        bool bars;
        double quote, author;
    } rows[] = {
        {"quote alone", quoteAlone, true, 75, 45},
        {"quote alone, side image", QStringLiteral("> Small steps\n> -- Someone\n\n![right](picture.png)"), true, 45, 35},
        {"quote over an image", QStringLiteral("> Small steps\n> -- Someone\n\n![](picture.png)"), false, 75, 45},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = sheetFor(row.markdown, 1);
        ASSERT_TRUE(sheet && sheet->slide());
        const SlideElement* quote = firstElementOfType(*sheet->slide(), SlideElementTypeQuote);
        ASSERT_TRUE(quote);
        const std::optional<Separator> top = separatorIn(sheet->prefixForElement(*quote));
        const std::optional<Separator> bottom = separatorIn(sheet->suffixForElement(*quote));
        ASSERT_EQ(top.has_value(), row.bars);
        ASSERT_EQ(bottom.has_value(), row.bars);
        if (row.bars) {
            EXPECT_EQ(top->image.size(), QSize(300, 4));
            EXPECT_DOUBLE_EQ(top->paragraph.paragraphSpacing, 55);
            EXPECT_EQ(top->paragraph.alignment, TextAlignment::Center);
            // The line break gives the bar a paragraph of its own, so that its centring and its
            // spacing of 55 apply to the bar and not to the quote's first line.
            EXPECT_EQ(sheet->prefixForElement(*quote)->string().back(), QLatin1Char('\n'));
            EXPECT_EQ(bottom->image.size(), QSize(300, 4));
            EXPECT_DOUBLE_EQ(bottom->paragraph.paragraphSpacingBefore, 12);
            // Here the break comes first, because the bar follows the quote's last line and has to
            // start a new paragraph.
            EXPECT_EQ(sheet->suffixForElement(*quote)->string().front(), QLatin1Char('\n'));
        }
        EXPECT_DOUBLE_EQ(sheet->blockQuote()->size, row.quote);
        EXPECT_EQ(sheet->blockQuote()->alignment, 2u);
        EXPECT_DOUBLE_EQ(sheet->quoteAuthor()->size, row.author);
        EXPECT_TRUE(sheet->centerForegroundViews());
    }
    // A quote among other content keeps the text's size and alignment.
    const auto text = sheetFor(QStringLiteral("Text\n\n> Small steps"), 1);
    EXPECT_TRUE(TextStyle::isUnset(text->blockQuote()->size));
    EXPECT_TRUE(TextStyle::isUnset(text->blockQuote()->lineHeightMultiple));
    EXPECT_EQ(text->blockQuote()->alignment, TextStyle::NaturalAlignment);
    EXPECT_DOUBLE_EQ(text->blockQuote()->paragraphSpacing, 35);
    EXPECT_FALSE(separatorIn(text->prefixForElement(*firstElementOfType(*text->slide(), SlideElementTypeQuote))));
}

TEST(BusinessClassTheme, RuleAboveTheTopFootnoteOnly)
{
    const struct {
        const char* name;
        QString markdown;
        const char* ruleColor;
    } rows[] = {
        {"ordinary slide", QStringLiteral("Some[^1] text[^2]\n\n[^1]: One\n\n[^2]: Two"), "555555"},
        {"over an image", QStringLiteral("Some[^1] text[^2]\n\n![](picture.png)\n\n[^1]: One\n\n[^2]: Two"), "FFFFFF"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Scheme 3 turns headers white on headers-only slides, so it shows which foreground the
        // rule uses: an ordinary slide must still give 555555, and only the picture behind the
        // text makes the rule white.
        const auto sheet = sheetFor(row.markdown, 3);
        const SlideElements& footnotes = sheet->slide()->footnotes();
        ASSERT_EQ(footnotes.size(), 2u);
        // The footnotes read top-down: the rule is above the first.
        const std::optional<AttributedString> second = sheet->prefixForElement(*footnotes[1]);
        // The second footnote may have a prefix of its own or none; it just must not contain an
        // attachment.
        EXPECT_FALSE(second && second->string().contains(TextAttachments::AttachmentCharacter));
        const std::optional<AttributedString> top = sheet->prefixForElement(*footnotes[0]);
        ASSERT_TRUE(top);
        // The rule is the first character of the prefix, hence position 0. It is a
        // HorizontalRuleAttachment, so separatorIn, which looks for an ImageAttachment, is no help
        // here.
        const auto rule = std::dynamic_pointer_cast<const HorizontalRuleAttachment>(top->attributesAt(0).attachment);
        ASSERT_TRUE(rule);
        EXPECT_DOUBLE_EQ(rule->height(), 0.75);
        EXPECT_EQ(rule->width(), HorizontalRuleAttachment::UnsetWidth);
        EXPECT_TRUE(colorNear(rule->color(), hex(row.ruleColor)));
        EXPECT_NEAR(rule->color().alphaF(), 0.15, 0.01);
        ASSERT_TRUE(top->attributesAt(0).paragraphStyle);
        EXPECT_DOUBLE_EQ(top->attributesAt(0).paragraphStyle->paragraphSpacing, 5);
        // The footnote's own marker follows the rule's line.
        EXPECT_TRUE(top->string().mid(2).startsWith(footnotes[0]->content().value_or(QString()))) << top->string().toStdString();
    }
    const auto sheet = sheetFor(headerThenText, 1);
    EXPECT_DOUBLE_EQ(sheet->footnote()->size, 20);
    // An image at the side scales the footnote by 7/9, from 20 to about 15.56.
    EXPECT_DOUBLE_EQ(sheetFor(QStringLiteral("Text\n\n![left](picture.png)"), 1)->footnote()->size, 20 * 7.0 / 9.0);
}

TEST(BusinessClassTheme, StrongTextUnderlinedOnlyInBoldHeaderFont)
{
    const auto sheet = sheetFor(headerThenText, 1);
    // Family and boldness vary separately: the underline needs PT Sans and an already bold font
    // together, so bold PT Serif and plain PT Sans both go without. The result is bold in every
    // row and keeps the family it was given.
    const struct {
        const char* name;
        TextAttributes text;
        bool underlined, bold;
    } rows[] = {
        {"bold PT Sans header", textIn("PT Sans", 9, FontTrait::Bold, 45, hex("555555")), true, true},
        {"plain PT Serif header", textIn("PT Serif", 5, 0, 90, hex("555555")), false, true},
        {"bold PT Serif text", textIn("PT Serif", 9, FontTrait::Bold, 45, hex("555555")), false, true},
        {"plain PT Sans", textIn("PT Sans", 5, 0, 45, hex("555555")), false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto strong = sheet->strongAttributesForAttributes(row.text);
        ASSERT_TRUE(strong && strong->font);
        EXPECT_EQ(strong->underlineStyle == 1, row.underlined);
        EXPECT_EQ(strong->font->isBold(), row.bold);
        EXPECT_EQ(strong->font->family, row.text.font->family);
    }
}

TEST(BusinessClassTheme, ALeftImageTakesBothSidesEvenBesideARightOne)
{
    // Markdown puts left and right images into one background group, so the
    // slide is made by hand.
    const SlidePtr slide = Slide::slideWithChildren(
        {SlideElement::paragraphWithChildren({SlideElement::textWithString(QStringLiteral("Text"))}),
         SlideElement::mediaGroupWithChildren({SlideElement::imageWithPath(QStringLiteral("/tmp/a.png"), QStringLiteral("left"))}),
         SlideElement::mediaGroupWithChildren({SlideElement::imageWithPath(QStringLiteral("/tmp/b.png"), QStringLiteral("right"))})},
        SlideRange{}, SlideOptions{});
    // Confirms that the hand-made slide reports both sides. With one of them missing, the insets
    // below would describe a slide with a single image.
    ASSERT_TRUE(slide->hasLeftImage() && slide->hasRightImage());
    const auto scheme = BusinessClassTheme().variants().at(1);
    // The insets stay symmetric despite the picture on each side. The aspect ratio affects one
    // pair only: 60 at 16:9 becomes 48 at 4:3, while 51 stays.
    EXPECT_EQ(AbstractStylesheet::make<BusinessClassStylesheet>(scheme, slide, AspectRatio::Ratio16x9)->contentInsets(), (EdgeInsets{51, 60, 51, 60}));
    EXPECT_EQ(AbstractStylesheet::make<BusinessClassStylesheet>(scheme, slide, AspectRatio::Ratio4x3)->contentInsets(), (EdgeInsets{51, 48, 51, 48}));
}

TEST(BusinessClassTheme, StrikethroughWidthSplitsAtFifty)
{
    // All rows share this stylesheet, because the width follows the font size of the attributes
    // passed in. The limit itself belongs to the thicker line: 49.9 gives 1 and 50 already gives
    // 2.
    const auto sheet = sheetFor(headerThenText, 1);
    const struct {
        double size, width;
    } rows[] = {{49.9, 1.0}, {50, 2.0}, {90, 2.0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        const auto struck = sheet->strikethroughAttributesForAttributes(textIn("PT Serif", 5, 0, row.size, hex("555555")));
        ASSERT_TRUE(struck);
        EXPECT_EQ(struck->strikethroughStyle, 1);
        EXPECT_EQ(struck->strikethroughWidth, row.width);
    }
}

TEST(BusinessClassVariant, ColouredBackgroundTakesPartInCopiesEqualityAndHash)
{
    const auto schemes = BusinessClassTheme().variants();
    const auto scheme = std::dynamic_pointer_cast<BusinessClassVariant>(schemes.at(1));
    ASSERT_TRUE(scheme);
    EXPECT_EQ(scheme->backgroundColor(), hex("FFFFFF"));
    EXPECT_EQ(scheme->coloredSlidePool(), (std::vector<QColor>{hex("ACE8FE"), hex("EBD7FB"), hex("8AE3C7")}));

    // The index wraps round the pool of three: 4 leaves a remainder of 1, which selects the second
    // colour, EBD7FB.
    const auto coloured = scheme->variantForColorIndex(4);
    EXPECT_EQ(coloured->coloredBackgroundColor, hex("EBD7FB"));
    EXPECT_EQ(coloured->backgroundColor(), hex("EBD7FB"));
    EXPECT_FALSE(scheme->coloredBackgroundColor) << "the scheme itself is unchanged";

    // A copy keeps the subclass and its colour.
    const auto copy = std::dynamic_pointer_cast<BusinessClassVariant>(coloured->copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->coloredBackgroundColor, hex("EBD7FB"));
    EXPECT_TRUE(*copy == *coloured);
    EXPECT_EQ(copy->hash(), coloured->hash());

    // The colour alone tells the schemes apart, through the base as well.
    const ThemeVariant& plain = *scheme;
    EXPECT_FALSE(plain == *coloured);
    EXPECT_NE(plain.hash(), coloured->hash());
    // Index 5 leaves 2 and gives 8AE3C7, so the variants differ. Index 1 leaves the same remainder
    // as 4, and two variants made separately still compare equal.
    const auto otherColour = scheme->variantForColorIndex(5);
    EXPECT_FALSE(*otherColour == *coloured);
    EXPECT_TRUE(*scheme->variantForColorIndex(1) == *coloured);

    // An override's background becomes the coloured background and stays.
    const ThemeOverrideColors override{hex("112233"), std::nullopt, std::nullopt};
    const auto overridden = std::dynamic_pointer_cast<BusinessClassVariant>(scheme->variantByApplyingThemeOverride(&override));
    ASSERT_TRUE(overridden);
    EXPECT_EQ(overridden->coloredBackgroundColor, hex("112233"));
    // Index 0 would otherwise select ACE8FE. The overriding colour wins over the pool, as it does
    // for slide B in the deck test.
    EXPECT_EQ(overridden->variantForColorIndex(0)->coloredBackgroundColor, hex("112233"));
    const ThemeOverrideColors textOnly{std::nullopt, hex("445566"), std::nullopt};
    // The override is applied to the variant that already has its pool colour. Without a
    // background in the override, EBD7FB has to survive while the text colour changes.
    const auto textOverride = std::dynamic_pointer_cast<BusinessClassVariant>(coloured->variantByApplyingThemeOverride(&textOnly));
    EXPECT_EQ(textOverride->coloredBackgroundColor, hex("EBD7FB"));
    EXPECT_EQ(textOverride->textColor(), hex("445566"));

    // Bound themes compare their schemes with the scheme's own equality.
    const auto themeA = Theme::make<BusinessClassTheme>(scheme);
    const auto themeB = Theme::make<BusinessClassTheme>(coloured);
    EXPECT_FALSE(*themeA == *themeB);
}
