/*
 * Checks the styles, colours and layout that one built-in theme gives to slides of different
 * kinds. Most tests turn a short Markdown text into the stylesheet of its single slide through
 * sheetFor and compare the result with a table of expected values. Tests of emphasis, strong,
 * footnotes and slide numbers pass text attributes through the stylesheet and then resolve the
 * font to a face name, which shows the cut that would really be used. The spacing between fit
 * headers is computed from views, so stub views with a chosen font size and scale stand in for
 * drawn ones.
 */
#include "BuiltInRegistryTestSupport.h"
#include "BuiltinThemeTestSupport.h"
#include "LibreFamilyTestSupport.h"

#include "foundation/Services.h"
#include "themes/FontManager.h"
#include "themes/LayoutRuleView.h"
#include "themes/builtin/DuotoneFilters.h"
#include "themes/builtin/LettersFromSwedenHeaderSpacing.h"
#include "themes/builtin/LettersFromSwedenTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

using Sheet = std::shared_ptr<LettersFromSwedenStylesheet>;

// The scheme index counts from zero, while the schemes' names count from one: index 0 is Scheme1
// and index 6 is Scheme7.
Sheet sheetFor(const QString& markdown, std::size_t scheme = 0, AspectRatio aspectRatio = AspectRatio::Ratio16x9)
{
    return builtinStylesheetFor<LettersFromSwedenTheme, LettersFromSwedenStylesheet>(markdown, scheme, aspectRatio);
}

// The picture carries no placement word such as right or inline, which makes it a background
// picture; the colour test asserts this before relying on it.
const QString backgroundImage = QStringLiteral("# Title\n\nSome text\n\n![](picture.png)");
const QString twoFitHeaders = QStringLiteral("# [fit] Big\n\n# [fit] Bigger");

// The face name the font manager resolves the attributes' font to.
QString faceOf(const StylesheetAttributes& attributes)
{
    // Missing attributes and a missing face come back as text in parentheses, so a failed lookup
    // shows up as a readable mismatch instead of a null dereference.
    if (!attributes || !attributes->font)
        return QStringLiteral("(no font)");
    // The lookup goes through the current services, so the face names expected below depend on the
    // fonts this manager knows.
    const FontFace* face = Services::current().fontManager().faceForDescriptor(*attributes->font);
    return face ? face->faceName : QStringLiteral("(no face)");
}

// A view for the layout rules: its text, if any, and its content scale.
class StubView : public LayoutRuleView {
public:
    StubView(std::optional<AttributedString> text, double scale) : m_text(std::move(text)), m_scale(scale) {}
    // The pointer leads into the stub itself and is valid only as long as the stub lives. Null
    // means no text at all, which is a different case from a text that is present but empty.
    const AttributedString* shownText() const override { return m_text ? &*m_text : nullptr; }
    double contentScale() const override { return m_scale; }

private:
    std::optional<AttributedString> m_text;
    double m_scale;
};

// The drawn size of such a view is the point size times the scale: textView(150, 2.0) counts as
// 300.
StubView textView(double pointSize, double scale)
{
    TextAttributes attributes;
    attributes.font = FontDescriptor{QStringLiteral("Trim Poster"), QString(), 8, 0, pointSize};
    return StubView(AttributedString(QStringLiteral("Header"), attributes), scale);
}

} // namespace

TEST(LettersFromSwedenTheme, SevenSchemesOfSevenColours)
{
    EXPECT_EQ(LettersFromSwedenTheme().identifier(), QStringLiteral("letters from sweden"));
    const auto schemes = LettersFromSwedenTheme().variants();
    ASSERT_EQ(schemes.size(), 7u);
    EXPECT_EQ(schemes[2]->identifier(), QStringLiteral("scheme3"));
    // One row per scheme, in the order of variants(). The code colour stands apart because it has
    // its own getter and is not one of the seven numbered slots.
    const struct {
        const char* swatch;
        std::array<const char*, 7> colors; // background, text, on image, emphasis, emphasis on image, strikethrough, link
        const char* code;
    } rows[] = {
        {"47B386", {"47B386", "2C3850", "EEEAE0", "F2EEE7", "C7DAFD", "F2EEE7", "FFF186"}, "2C3850"},
        {"FB6863", {"E8D6D2", "FB6863", "FFFFFF", "454445", "353435", "454445", "6D74C4"}, "454445"},
        {"21A6E3", {"21A6E3", "EDEAE3", "EDEAE3", "3F202D", "FDF07A", "3E202D", "FFAEC7"}, "EDEAE3"},
        {"FEE04A", {"122132", "FEE04A", "FEE04A", "81867F", "FFFFFF", "81867F", "E88A1F"}, "FFFFFF"},
        {"095293", {"095293", "FDCA42", "FFFFFF", "FFFFFF", "FBE4A1", "FFFFFF", "77D6FF"}, "FFFFFF"},
        {"FFFFFF", {"FFFFFF", "000000", "000000", "8B8B8B", "3F3F3F", "FC484D", "00DC00"}, "000000"},
        {"000000", {"000000", "FFFFFF", "FFFFFF", "8B8B8B", "BFBFBF", "F14957", "FD2500"}, "FFFFFF"},
    };
    // The size assertion above keeps rows[i] in range; a new scheme needs a new row.
    for (std::size_t i = 0; i < schemes.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& row = rows[i];
        const auto scheme = std::dynamic_pointer_cast<LettersFromSwedenVariant>(schemes[i]);
        ASSERT_TRUE(scheme);
        EXPECT_EQ(scheme->name, QStringLiteral("Scheme%1").arg(i + 1));
        EXPECT_EQ(scheme->swatchColor, hex(row.swatch));
        EXPECT_EQ(scheme->fonts, FontFamilyList({"Trim Mono", "Trim Poster", "Trim Mono"}));
        // The order must match that of the colors array, since the loop below pairs the two by
        // slot number alone.
        const QColor getters[] = {scheme->backgroundColor(),      scheme->textColor(),          scheme->textColorOnImage(),
                                  scheme->emphasisColor(),        scheme->emphasisColorOnImage(), scheme->strikethroughColor(),
                                  scheme->linkColor()};
        for (std::size_t slot = 0; slot < row.colors.size(); ++slot)
            EXPECT_EQ(getters[slot], hex(row.colors[slot])) << "slot " << slot;
        EXPECT_EQ(scheme->baseCodeColor(), hex(row.code));

        // So far only the scheme's getters were checked; from here on, whether the stylesheet
        // picks the right one for its slide. Slot 0 is the background, slot 1 the text and slot 6
        // the link.
        const auto plain = sheetFor(SlideKind::text, i);
        EXPECT_EQ(plain->backgroundColor(), hex(row.colors[0]));
        EXPECT_EQ(plain->paragraph()->color, hex(row.colors[1]));
        EXPECT_EQ(plain->link()->color, hex(row.colors[6]));
        // On pictures the text changes colour, the background does not.
        const auto onImage = sheetFor(backgroundImage, i);
        // Without a background picture the next checks would be looking at a plain slide. Scheme1,
        // Scheme2 and Scheme5 are the rows that show the switch, as their slots 1 and 2 differ.
        ASSERT_TRUE(onImage->slide()->hasBackgroundImages());
        EXPECT_EQ(onImage->backgroundColor(), hex(row.colors[0]));
        EXPECT_EQ(onImage->paragraph()->color, hex(row.colors[2]));
        EXPECT_EQ(onImage->header1()->color, hex(row.colors[2]));
    }
}

TEST(LettersFromSwedenTheme, APresentationFindsItByItsIdentifiers)
{
    const auto registry = builtInThemeRegistry();
    const auto theme = registry->themeWithDescriptor(ThemeDescriptor(QStringLiteral("letters from sweden"), QStringLiteral("scheme3")));
    ASSERT_TRUE(std::dynamic_pointer_cast<LettersFromSwedenTheme>(theme));
    ASSERT_TRUE(theme->variant());
    EXPECT_EQ(theme->variant()->name, QStringLiteral("Scheme3"));
    // The stylesheets are made here, one per slide, so this has to run before
    // stylesheetsForSlides() is read.
    theme->prepareStylesheetsForSlideDeck(slideDeckFromText(SlideKind::text, QUrl()), AspectRatio::Ratio16x9);
    ASSERT_EQ(theme->stylesheetsForSlides().size(), 1u);
    const auto sheet = std::dynamic_pointer_cast<const LettersFromSwedenStylesheet>(theme->stylesheetsForSlides().front());
    ASSERT_TRUE(sheet);
    // This is the background of the third row in the table above, so the scheme named in the
    // descriptor has reached the stylesheet.
    EXPECT_EQ(sheet->backgroundColor(), hex("21A6E3"));
}

TEST(LettersFromSwedenTheme, HeadersGrowOnlyOnHeaderSlidesWithoutAHalfSlidePicture)
{
    // The large set needs both conditions: the text row has no picture but more than headers, and
    // the row with headers and a right image fails on the picture. Line height goes with the size,
    // not the level: 40 points has 0.86 both as header 4 of the large set and as header 3 of the
    // small one.
    const struct {
        const char* name;
        QString markdown;
        std::array<double, 4> sizes, lineHeights;
    } rows[] = {
        {"headers only", SlideKind::headerOnly, {130, 100, 70, 40}, {0.67, 0.7, 0.74, 0.86}},
        {"fit header", SlideKind::fitHeader, {130, 100, 70, 40}, {0.67, 0.7, 0.74, 0.86}},
        {"headers only, right image", SlideKind::headerOnlyRightImage, {80, 60, 40, 20}, {0.72, 0.77, 0.86, 1.15}},
        {"text", SlideKind::text, {80, 60, 40, 20}, {0.72, 0.77, 0.86, 1.15}},
        {"text, left image", SlideKind::leftImage, {80, 60, 40, 20}, {0.72, 0.77, 0.86, 1.15}},
    };
    for (const auto& row : rows) {
        for (const AspectRatio aspect : {AspectRatio::Ratio16x9, AspectRatio::Ratio4x3}) {
            SCOPED_TRACE(std::string(row.name) + (aspect == AspectRatio::Ratio16x9 ? ", 16:9" : ", 4:3"));
            const auto sheet = sheetFor(row.markdown, 0, aspect);
            const TextStylePtr headers[] = {sheet->header1(), sheet->header2(), sheet->header3(), sheet->header4()};
            for (std::size_t level = 0; level < 4; ++level) {
                EXPECT_DOUBLE_EQ(headers[level]->size, row.sizes[level]) << "level " << level + 1;
                EXPECT_DOUBLE_EQ(headers[level]->lineHeightMultiple, row.lineHeights[level]) << "level " << level + 1;
                EXPECT_EQ(headers[level]->family, QStringLiteral("Trim Poster"));
                EXPECT_EQ(headers[level]->weight, 8);
            }
            // Nothing is dereferenced here: levels 5 and 6 must hand out the style of level 4
            // itself, not an equal copy.
            EXPECT_EQ(sheet->header5(), sheet->header4());
            EXPECT_EQ(sheet->header6(), sheet->header4());
        }
    }
}

TEST(LettersFromSwedenTheme, AQuoteAloneIsSetLikeAHeaderBetweenQuotationMarks)
{
    // Size and line height are those of header 1 in the test above: 130 and 0.67 from the large
    // set, 80 and 0.72 from the small one beside a half-slide picture.
    const struct {
        const char* name;
        QString markdown;
        double size, lineHeight, indent;
    } rows[] = {
        {"no image", SlideKind::quoteOnly, 130, 0.67, 57},
        {"right image", SlideKind::quoteOnlyRightImage, 80, 0.72, 29},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = sheetFor(row.markdown);
        const TextStyle& quote = *sheet->blockQuote();
        EXPECT_EQ(quote.family, QStringLiteral("Trim Poster"));
        EXPECT_DOUBLE_EQ(quote.size, row.size);
        EXPECT_DOUBLE_EQ(quote.lineHeightMultiple, row.lineHeight);
        EXPECT_DOUBLE_EQ(quote.headIndent, row.indent);
        // Only the head indent is set on the quote. The author line below carries the same number
        // as its first-line indent, so a change to one indent calls for the same change to the
        // other.
        EXPECT_TRUE(TextStyle::isUnset(quote.firstLineHeadIndent));
        const TextStyle& author = *sheet->quoteAuthor();
        EXPECT_EQ(author.weight, 5);
        EXPECT_EQ(author.removeFontTrait, FontTrait::Bold);
        EXPECT_DOUBLE_EQ(author.firstLineHeadIndent, row.indent);
        EXPECT_EQ(author.family, QStringLiteral("Trim Mono"));
        EXPECT_EQ(sheet->quoteAuthorPrefix(), QStringLiteral(""));
    }
}

TEST(LettersFromSwedenTheme, QuotationMarksAroundAQuotesParagraphs)
{
    const auto sheet = sheetFor(QStringLiteral("> First\n>\n> Last\n> -- Someone\n\nAfter"));
    const SlideElements& children = sheet->slide()->children();
    ASSERT_EQ(children.size(), 2u);
    const SlideElement& quote = *children[0];
    ASSERT_EQ(quote.type(), SlideElementTypeQuote);
    ASSERT_TRUE(quote.children());
    // Two paragraphs and the author line. Two paragraphs are needed to tell the first from the
    // last, and the author to show that the last paragraph is not simply the last child.
    ASSERT_EQ(quote.children()->size(), 3u);
    const SlideElement& first = *(*quote.children())[0];
    const SlideElement& last = *(*quote.children())[1];
    const SlideElement& author = *(*quote.children())[2];
    ASSERT_EQ(author.type(), SlideElementTypeQuoteAuthor);

    // The opening mark belongs to the quote element as a whole, so its first paragraph must not
    // add a second one.
    EXPECT_EQ(sheet->prefixForElement(quote), AttributedString(QStringLiteral("“")));
    EXPECT_FALSE(sheet->prefixForElement(first));
    EXPECT_FALSE(sheet->prefixForElement(*children[1]));
    EXPECT_FALSE(sheet->suffixForElement(quote));
    EXPECT_FALSE(sheet->suffixForElement(first));
    // The closing mark hangs on the last paragraph even though the author follows it; placed on
    // the quote or on its last child, it would come after the author's name.
    EXPECT_EQ(sheet->suffixForElement(last), AttributedString(QStringLiteral("”")));
    EXPECT_FALSE(sheet->suffixForElement(author));
    EXPECT_FALSE(sheet->suffixForElement(*children[1]));
}

TEST(LettersFromSwedenTheme, StrikethroughWidthByTheThemesOwnSizes)
{
    const auto sheet = sheetFor(SlideKind::text);
    // The first nine sizes have fixed widths; the last three are not in that set and get a tenth
    // of their size. The match is exact, not by range: 130 gives 10, but 129 gives 12.9.
    const struct {
        double size, width;
    } rows[] = {{130, 10}, {100, 8}, {80, 8}, {70, 6}, {60, 6}, {40, 4}, {36, 4}, {30, 4}, {20, 2}, {25, 2.5}, {129, 12.9}, {18, 1.8}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        const auto struck = sheet->strikethroughAttributesForAttributes(textIn("Trim Mono", 5, 0, row.size, hex("2C3850")));
        ASSERT_TRUE(struck);
        EXPECT_EQ(struck->strikethroughStyle, UnderlineStyle::Single);
        EXPECT_DOUBLE_EQ(*struck->strikethroughWidth, row.width);
        EXPECT_EQ(struck->strikethroughColor, hex("F2EEE7"));
    }
    // A second scheme shows that the line's colour comes from the scheme: F14957 is the
    // strikethrough slot of Scheme7, F2EEE7 that of Scheme1.
    EXPECT_EQ(sheetFor(SlideKind::text, 6)->strikethroughAttributesForAttributes(textIn("Trim Mono", 5, 0, 36, Qt::white))->strikethroughColor,
              hex("F14957"));
}

TEST(LettersFromSwedenTheme, EmphasisAndStrongChangeThePosterFacesCut)
{
    // Header text at each level: emphasis takes the extra-compressed cut,
    // strong the expanded one; each keeps the header's size.
    for (const QString& markdown : {SlideKind::text, SlideKind::headerOnly}) {
        const auto sheet = sheetFor(markdown);
        // Header attributes are laid over those of a paragraph, which here start from nothing, so
        // the font seen below comes from the theme alone.
        const StylesheetAttributes paragraph = sheet->paragraphAttributesForAttributes(std::nullopt);
        for (std::uint64_t level = 1; level <= 6; ++level) {
            SCOPED_TRACE(markdown.toStdString() + ", level " + std::to_string(level));
            const StylesheetAttributes header = sheet->headerAttributesForAttributes(paragraph, nullptr, level);
            EXPECT_EQ(faceOf(header), QStringLiteral("TrimPosterSemiCondensed"));
            const StylesheetAttributes emphasis = sheet->emphasisAttributesForAttributes(header);
            EXPECT_EQ(faceOf(emphasis), QStringLiteral("TrimPosterExtraCompressed"));
            EXPECT_EQ(emphasis->font->pointSize, header->font->pointSize);
            // This is still the text colour of Scheme1, not its emphasis colour F2EEE7: in header
            // text the change of cut alone marks the emphasis.
            EXPECT_EQ(emphasis->foregroundColor, hex("2C3850"));
            const StylesheetAttributes strong = sheet->strongAttributesForAttributes(header);
            EXPECT_EQ(faceOf(strong), QStringLiteral("TrimPosterExpanded"));
            EXPECT_EQ(strong->font->pointSize, header->font->pointSize);
            // Strong text is underlined only where no other cut marks it, as in the mono text of
            // the next test.
            EXPECT_FALSE(strong->underlineStyle);
        }
    }
}

TEST(LettersFromSwedenTheme, TextAlreadyInTheOtherCutTakesTheEmphasisColour)
{
    // The two colours are slots 3 and 4 of Scheme1, emphasis on a plain slide and emphasis on a
    // picture.
    const struct {
        const char* name;
        QString markdown;
        QColor emphasisColor;
    } slides[] = {
        {"plain slide", SlideKind::text, hex("F2EEE7")},
        {"background picture", backgroundImage, hex("C7DAFD")},
    };
    for (const auto& slide : slides) {
        SCOPED_TRACE(slide.name);
        const auto sheet = sheetFor(slide.markdown);
        // Differs from both emphasis colours, so a check for this colour proves that the text was
        // left as it was.
        const QColor text = hex("EEEAE0");
        const TextAttributes expanded = textIn("Trim Poster Expanded", 14, 0, 80, text);
        const TextAttributes extraCompressed = textIn("Trim Poster ExtraCompressed", 10, 0, 80, text);
        // The plain family at weight 10 must be treated like the family named ExtraCompressed; the
        // loop below expects the same face and colour for both.
        const TextAttributes compressed = textIn("Trim Poster", 10, 0, 80, text);

        // The text is already in the cut that strong would give it. Emphasis therefore keeps the
        // face and changes the colour instead.
        const auto emphasisInExpanded = sheet->emphasisAttributesForAttributes(expanded);
        EXPECT_EQ(emphasisInExpanded->foregroundColor, slide.emphasisColor);
        EXPECT_EQ(faceOf(emphasisInExpanded), QStringLiteral("TrimPosterExpanded"));
        for (const TextAttributes& given : {extraCompressed, compressed}) {
            const auto strong = sheet->strongAttributesForAttributes(given);
            EXPECT_EQ(strong->foregroundColor, slide.emphasisColor);
            EXPECT_EQ(faceOf(strong), QStringLiteral("TrimPosterExtraCompressed"));
        }
        // Emphasis inside extra-compressed text stays in that cut.
        EXPECT_EQ(faceOf(sheet->emphasisAttributesForAttributes(extraCompressed)), QStringLiteral("TrimPosterExtraCompressed"));
        EXPECT_EQ(sheet->emphasisAttributesForAttributes(extraCompressed)->foregroundColor, text);
        // Strong inside expanded text stays in that cut.
        EXPECT_EQ(sheet->strongAttributesForAttributes(expanded)->foregroundColor, text);

        // Mono text follows the styles: emphasis in the emphasis colour
        // (also on pictures), strong underlined.
        const TextAttributes mono = textIn("Trim Mono", 5, 0, 36, text);
        const auto emphasis = sheet->emphasisAttributesForAttributes(mono);
        // A fixed value rather than slide.emphasisColor: on the picture slide that would be
        // C7DAFD, which only poster text takes.
        EXPECT_EQ(emphasis->foregroundColor, hex("F2EEE7"));
        EXPECT_EQ(faceOf(emphasis), QStringLiteral("TrimMono-Regular"));
        const auto strong = sheet->strongAttributesForAttributes(mono);
        EXPECT_EQ(strong->foregroundColor, text);
        EXPECT_EQ(strong->underlineStyle, 1);
        EXPECT_EQ(strong->underlineWidth, 3.0);
        EXPECT_EQ(strong->underlineOffset, 4.0);
        EXPECT_EQ(faceOf(strong), QStringLiteral("TrimMono-Regular"));
    }
}

TEST(LettersFromSwedenTheme, FootnotesAndSlideNumbersInPosterTextTakeTheExpandedCut)
{
    const auto sheet = sheetFor(SlideKind::withFooter);
    const QColor text = hex("2C3850");
    const TextAttributes poster = textIn("Trim Poster", 8, 0, 80, text);
    const TextAttributes mono = textIn("Trim Mono", 5, 0, 36, text);

    // The given text decides the cut, the footnote style the size: 80-point poster text and
    // 36-point mono text both end up at 18 points.
    const auto posterFootnote = sheet->footnoteAttributesForAttributes(poster);
    EXPECT_EQ(faceOf(posterFootnote), QStringLiteral("TrimPosterExpanded"));
    EXPECT_DOUBLE_EQ(posterFootnote->font->pointSize, 18);
    const auto monoFootnote = sheet->footnoteAttributesForAttributes(mono);
    EXPECT_EQ(faceOf(monoFootnote), QStringLiteral("TrimMono-Regular"));
    EXPECT_DOUBLE_EQ(monoFootnote->font->pointSize, 18);

    // The slide number's own style is already the expanded cut (weight 14).
    for (const TextAttributes& given : {poster, mono}) {
        // Unlike a footnote, the slide number ignores the face of the given text: poster and mono
        // lead to the same result.
        const auto number = sheet->slideNumberAttributesForAttributes(given);
        EXPECT_EQ(faceOf(number), QStringLiteral("TrimPosterExpanded"));
        EXPECT_DOUBLE_EQ(number->font->pointSize, 16);
        EXPECT_EQ(number->paragraphStyle->alignment, TextAlignment::Right);
    }
    EXPECT_EQ(sheet->contentInsets().bottom, 30);
}

TEST(LettersFromSwedenTheme, PicturesInTheDarkerAndTheLighterOfInkAndPaper)
{
    // color1 is the darker of the two colours and color2 the lighter, whichever of them is the
    // ink. In Scheme1 the text 2C3850 is darker than the background and comes first; in Scheme5
    // the background 095293 is darker, so the text FDCA42 comes second.
    const struct {
        std::size_t scheme;
        const char *color1, *color2;
    } rows[] = {
        {0, "2C3850", "47B386"},
        // The text colour is the same on pictures: the emphasis colour inks.
        {5, "8B8B8B", "FFFFFF"},
        {6, "000000", "8B8B8B"},
        {4, "095293", "FDCA42"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scheme);
        const auto filter = std::dynamic_pointer_cast<const LettersFromSwedenFilter>(sheetFor(backgroundImage, row.scheme)->imageFilter());
        ASSERT_TRUE(filter);
        EXPECT_EQ(filter->color1, hex(row.color1));
        EXPECT_EQ(filter->color2, hex(row.color2));
    }
    const auto sheet = sheetFor(backgroundImage);
    // The pointers differ because each call makes a new filter. Code that wants to know whether
    // the filter has changed must compare the objects' values, not their addresses.
    EXPECT_NE(sheet->imageFilter(), sheet->imageFilter());
}

TEST(LettersFromSwedenTheme, FitHeadersKeepApartByTheLargerDrawnSize)
{
    const auto sheet = sheetFor(twoFitHeaders);
    ASSERT_TRUE(sheet->slide()->hasScalableElement());
    // With two fit headers on the slide, the first rule is the one that sets their distance. Its
    // constant is not fixed but computed from the view above and the view below.
    const SlideLayoutDescriptor& rule = *sheet->layoutDescriptors()->front();
    const StubView none(std::nullopt, 1.0);
    // The larger of the two drawn sizes decides: up to 100 gives -12, above 100 and up to 300
    // gives -19, above 300 gives -38. For example, 130 at scale 1.0 and 200 at 1.6 are 130 and
    // 320, so -38; 400 at 0.2 and 130 at 0.5 shrink to 80 and 65, so -12.
    const struct {
        const char* name;
        StubView above, below;
        double constant;
    } rows[] = {
        {"both small", textView(80, 1.0), textView(100, 1.0), -12},
        {"above 100 below", textView(80, 1.0), textView(100.5, 1.0), -19},
        {"above 100 above", textView(150, 1.0), textView(20, 1.0), -19},
        {"exactly 300", textView(150, 2.0), textView(20, 1.0), -19},
        {"above 300 through the content scale", textView(130, 1.0), textView(200, 1.6), -38},
        {"shrunk below 100", textView(400, 0.2), textView(130, 0.5), -12},
        {"a view without text counts for nothing", none, textView(120, 1.0), -19},
        {"empty text", StubView(AttributedString(), 1.0), none, -12},
        {"text without a font", StubView(AttributedString(QStringLiteral("x")), 5.0), none, -12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rule.constantBlock(&row.above, &row.below), row.constant);
    }
    // Without any view there is no size to compare, and the smallest step applies.
    EXPECT_EQ(rule.constantBlock(nullptr, nullptr), -12);
    // No text gives no size rather than a size of zero, and a null view is accepted in the same
    // way.
    EXPECT_EQ(LettersFromSwedenHeaderSpacing::effectiveTextSize(&none), std::nullopt);
    EXPECT_EQ(LettersFromSwedenHeaderSpacing::effectiveTextSize(nullptr), std::nullopt);
    const StubView scaled = textView(130, 2.5);
    EXPECT_EQ(LettersFromSwedenHeaderSpacing::effectiveTextSize(&scaled), 325.0);
}

TEST(LettersFromSwedenTheme, CentredWhenTheForegroundHoldsOnlyFitHeaders)
{
    // What counts is whether something other than a fit header or a picture stands in the
    // foreground. An empty foreground therefore passes, as does a lone inline picture, while one
    // plain header or one paragraph is enough to end the centring.
    const struct {
        const char* name;
        QString markdown;
        bool centred;
    } rows[] = {
        {"fit headers", twoFitHeaders, true},
        {"one fit header", SlideKind::fitHeader, true},
        {"nothing in the foreground", QStringLiteral("![](picture.png)"), true},
        {"a fit header and a plain one", QStringLiteral("# [fit] Big\n\n## Small"), false},
        {"plain headers", SlideKind::headerOnly, false},
        {"a fit header and text", QStringLiteral("# [fit] Big\n\nSome text"), false},
        {"text", SlideKind::text, false},
        {"a picture alone in the foreground", QStringLiteral("![inline](picture.png)"), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(sheetFor(row.markdown)->centerForegroundViews(), row.centred);
    }
}

TEST(LettersFromSwedenTheme, SameStylesAtBothAspectRatios)
{
    for (const auto& [name, markdown] : allSlideKinds()) {
        SCOPED_TRACE(name);
        const auto wide = sheetFor(markdown, 0, AspectRatio::Ratio16x9);
        const auto narrow = sheetFor(markdown, 0, AspectRatio::Ratio4x3);
        // This comparison leaves out font families and colours, so the loop below compares the
        // complete styles again with both included.
        expectSameApartFromFamiliesAndColours(*wide, *narrow);
        const auto wideStyles = wide->namedTextStyles();
        const auto narrowStyles = narrow->namedTextStyles();
        for (std::size_t i = 0; i < wideStyles.size(); ++i) {
            // Some styles may be null; that both sheets lack the same ones was compared in the
            // helper above.
            if (wideStyles[i].second && narrowStyles[i].second) {
                EXPECT_EQ(*wideStyles[i].second, *narrowStyles[i].second) << wideStyles[i].first.toStdString();
            }
        }
        // Compared on its own, since the background is neither a text style nor part of the
        // helper's comparison.
        EXPECT_EQ(wide->backgroundColor(), narrow->backgroundColor());
    }
}
