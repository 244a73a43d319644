/*
 * Checks OstrichTheme's schemes, strong and emphasised text, lone quotes, lists, tables and
 * upper-case headers. Most tests build a sheet with stylesheetFor, take the attributes of its
 * paragraph text and pass them through the hooks, sometimes one hook after another, because strong
 * text depends on the face it is applied to. The test of alike colours builds its stylesheets
 * straight from an overridden scheme. Where no scheme index is given, the expected colours are
 * those of the first scheme: background 465062, text E4E6F6 and emphasis EE84D5.
 */
#include "CentredThemeTestSupport.h"

#include "themes/builtin/OstrichTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

constexpr double third = 1.0 / 3.0;

} // namespace

TEST(OstrichTheme, SchemesColourEverySlideAndNoneReversesOnPictures)
{
    // A row starts with the scheme's background, text and emphasis colours and ends with whether
    // its text is reversed on pictures, which is false for all seven.
    expectCentredSchemes<OstrichTheme>({{"465062", "E4E6F6", "EE84D5", "FFFFFF", false},
                                        {"F2BD00", "FFFFFF", "53585F", "000000", false},
                                        {"1A326C", "FFFFFF", "F06A4F", "FFFFFF", false},
                                        {"255C46", "F2E3D1", "FBCB4A", "F2E3D1", false},
                                        {"005B9C", "FFFFFF", "00FF9F", "FFFFFF", false},
                                        {"FFFFFF", "000000", "919191", "000000", false},
                                        {"000000", "FFFFFF", "919191", "FFFFFF", false}},
                                       {"Ostrich Sans", "Droid Sans Mono"}, QStringLiteral("Ostrich Sans"),
                                       QStringLiteral("Droid Sans Mono"), {0.4, 0.75});
}

TEST(OstrichTheme, StrongTextAndListMarkersInTheEmphasisColour)
{
    // Schemes and emphasis colours are read from the theme itself, so a scheme added later is
    // covered without a change here.
    const auto schemes = OstrichTheme().variants();
    for (std::size_t i = 0; i < schemes.size(); ++i) {
        SCOPED_TRACE(i);
        const auto sheet = stylesheetFor<OstrichTheme>(SlideKind::text, i);
        const QColor emphasis = schemes[i]->colorAt(2);
        EXPECT_EQ(sheet->strong()->color, emphasis);
        ASSERT_TRUE(sheet->unorderedListBulletStyle() && sheet->orderedListNumberStyle());
        EXPECT_EQ(sheet->unorderedListBulletStyle()->color, emphasis);
        EXPECT_EQ(sheet->orderedListNumberStyle()->color, emphasis);
        // Bullets and numbers share a colour but not a style object.
        EXPECT_NE(sheet->unorderedListBulletStyle(), sheet->orderedListNumberStyle());
    }
}

// No built-in scheme has alike colours, but a slide's colour command can
// make them so: then the text takes the background colour on pictures.
TEST(OstrichTheme, ColourCommandThatMakesTheColoursAlikeReversesTextOnPictures)
{
    // Only the middle colour, the text's, is set; the empty ones keep the scheme's own. 5A6478
    // lies 20, 20 and 22 steps per channel above the background 465062, close enough to count as
    // alike.
    const ThemeOverrideColors alike{std::nullopt, hex("5A6478"), std::nullopt};
    const auto scheme = OstrichTheme().variants().front()->variantByApplyingThemeOverride(&alike);
    // Both stylesheets use the same scheme and aspect ratio, so any difference between them comes
    // from the slide's background image.
    const auto onImage = AbstractStylesheet::make<OstrichStylesheet>(scheme, firstSlideOf(CentredSlide::backgroundImage), AspectRatio::Ratio16x9);
    const auto plain = AbstractStylesheet::make<OstrichStylesheet>(scheme, firstSlideOf(SlideKind::text), AspectRatio::Ratio16x9);

    EXPECT_TRUE(onImage->reverseColorsOnBackgroundImage());
    EXPECT_EQ(onImage->paragraph()->color, hex("465062"));
    EXPECT_EQ(onImage->header1()->color, hex("465062"));
    // The swap touches only text and veil: quotes keep the emphasis colour, and the slide's
    // background colour stays as it was.
    EXPECT_EQ(onImage->blockQuote()->color, hex("EE84D5"));
    EXPECT_EQ(onImage->backgroundColor(), hex("465062"));
    EXPECT_EQ(overlayOf(onImage->imageFilter())->overlayColor, hex("5A6478"));
    EXPECT_EQ(plain->paragraph()->color, hex("5A6478"));

    // Strong text in the medium face keeps the scheme's text colour, even
    // where the text around it was reversed.
    const auto medium = onImage->emphasisAttributesForAttributes(paragraphText(*onImage));
    ASSERT_TRUE(medium && medium->font);
    EXPECT_EQ(medium->font->faceName, QStringLiteral("OstrichSans-Medium"));
    EXPECT_EQ(onImage->strongAttributesForAttributes(medium)->foregroundColor, hex("5A6478"));
}

TEST(OstrichTheme, QuoteAloneIsLargeWithItsAuthorBelow)
{
    const auto alone = stylesheetFor<OstrichTheme>(SlideKind::quoteOnly);
    EXPECT_DOUBLE_EQ(alone->blockQuote()->size, 100);
    EXPECT_DOUBLE_EQ(alone->quoteAuthor()->paragraphSpacingBefore, 11);
    const auto besideImage = stylesheetFor<OstrichTheme>(SlideKind::quoteOnlyRightImage);
    // Beside an image both measures shrink to two thirds: 100 gives 66.67 and 11 gives 7.33. The
    // thirds do not come out even, hence the tolerance.
    EXPECT_NEAR(besideImage->blockQuote()->size, 66.67, 0.01);
    EXPECT_NEAR(besideImage->quoteAuthor()->paragraphSpacingBefore, 7.33, 0.01);
    // Elsewhere a quote keeps the size and spacing of the text around it.
    const auto text = stylesheetFor<OstrichTheme>(SlideKind::text);
    EXPECT_TRUE(TextStyle::isUnset(text->blockQuote()->size));
    EXPECT_TRUE(TextStyle::isUnset(text->quoteAuthor()->paragraphSpacingBefore));
    EXPECT_EQ(text->blockQuote()->family, QStringLiteral("Ostrich Sans"));
}

TEST(OstrichTheme, ListMarkersAndTables)
{
    const auto sheet = stylesheetFor<OstrichTheme>(SlideKind::text);
    EXPECT_EQ(sheet->unorderedListBullet(), QStringLiteral(">"));
    ASSERT_TRUE(sheet->tableStyleDescriptor());
    // Dereferenced so that the descriptors are compared by value, not by address.
    EXPECT_EQ(*sheet->tableStyleDescriptor(), TableStyleDescriptor(40, 0));
    EXPECT_EQ(sheet->tableHeader()->alignment, 0u);
    EXPECT_EQ(sheet->tableHeader()->letterCase, 0);
    EXPECT_EQ(sheet->tableCell()->alignment, 0u);
    // Emphasis asks for weight 6, one the family can supply: the tests of faces below get
    // OstrichSans-Medium from it.
    EXPECT_EQ(sheet->emphasis()->weight, 6);
}

// The family has a heavy and a medium face only; a weight it lacks leaves
// the text in the face it had.
TEST(OstrichTheme, FacesResolvedByWeightAndOtherWeightsRefused)
{
    const auto sheet = stylesheetFor<OstrichTheme>(SlideKind::text);
    const TextAttributes paragraph = paragraphText(*sheet);
    EXPECT_EQ(paragraph.font->faceName, QStringLiteral("OstrichSans-Heavy"));
    EXPECT_DOUBLE_EQ(paragraph.font->pointSize, 60);
    const auto emphasis = sheet->emphasisAttributesForAttributes(paragraph);
    EXPECT_EQ(emphasis->font->faceName, QStringLiteral("OstrichSans-Medium"));
    const auto code = sheet->codeBlockAttributesForAttributes(paragraph);
    EXPECT_EQ(code->font->faceName, QStringLiteral("DroidSansMono"));

    // The style asks for size 30 as well as the missing weight. The size staying at 60 shows that
    // the whole font change is refused, not just the weight, and that the result still carries a
    // font.
    for (const qint64 weight : {5, 9}) {
        SCOPED_TRACE(weight);
        const auto refused = sheet->updateAttributesWithTextStyle(
            paragraph, std::make_shared<const TextStyle>(TextStyle::textStyleWithAttributes({{TextStyleKey::weight, weight}, {TextStyleKey::size, 30}})),
            true);
        ASSERT_TRUE(refused && refused->font);
        EXPECT_EQ(refused->font->faceName, QStringLiteral("OstrichSans-Heavy"));
        EXPECT_DOUBLE_EQ(refused->font->pointSize, 60);
    }
}

TEST(OstrichTheme, StrongTextTakesTheEmphasisColourUnlessInTheMediumFace)
{
    const auto sheet = stylesheetFor<OstrichTheme>(SlideKind::text);
    const TextAttributes heavy = paragraphText(*sheet);
    const auto strong = sheet->strongAttributesForAttributes(heavy);
    EXPECT_EQ(strong->foregroundColor, hex("EE84D5"));
    EXPECT_EQ(strong->font->faceName, QStringLiteral("OstrichSans-Heavy"));
    // Order matters here: emphasis first switches to the medium face, then strong finds that face
    // and leaves the text colour alone. On heavy text strong changes the colour and keeps the
    // face.
    const auto inEmphasis = sheet->strongAttributesForAttributes(sheet->emphasisAttributesForAttributes(heavy));
    EXPECT_EQ(inEmphasis->foregroundColor, hex("E4E6F6"));
    EXPECT_EQ(inEmphasis->font->faceName, QStringLiteral("OstrichSans-Medium"));
}

TEST(OstrichTheme, HeadersAreDrawnInUpperCase)
{
    // Upper-casing ß yields SS, so 13 characters become 14: positions in the source text do not
    // carry over to the drawn text.
    const auto sheet = stylesheetFor<OstrichTheme>(QStringLiteral("# Straße and co\n\nSome text"));
    const auto header = firstHeaderContext(sheet);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->renderString(QStringLiteral("Straße and co")).string(), QStringLiteral("STRASSE AND CO"));
    // A context made from the stylesheet alone, not from a header, must leave the case as written.
    const auto paragraph = StylesheetRenderingContext::contextWithStylesheet(sheet, std::nullopt, std::nullopt);
    EXPECT_EQ(paragraph->renderString(QStringLiteral("Some text")).string(), QStringLiteral("Some text"));
}
