#include "CentredThemeTestSupport.h"

#include "themes/builtin/OstrichTheme.h"
#include "themes/builtin/PosterTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

// Schemes 3 and 6 have a text colour close to their background: on
// pictures their text takes the background colour and the veil the text
// colour. Scheme 3's brightnesses lie 0.37386 apart, just under the 0.374
// that still counts as alike; scheme 4's lie 0.37647 apart, just over.
TEST(PosterTheme, SchemesColourEverySlideAndTwoReverseOnPictures)
{
    expectCentredSchemes<PosterTheme>({{"1E233F", "F14957", "F2EEE2", "F2EEE2", false},
                                       {"FEE835", "000000", "FFFFFF", "000000", false},
                                       {"0024A7", "50AFEA", "2BFECF", "50AFEA", true},
                                       {"FFC8E1", "EC4557", "FFFFFF", "EC4557", false},
                                       {"FF0000", "FFD400", "FFFFFF", "FFD400", false},
                                       {"51FFD3", "00AF92", "FFFFFF", "00AF92", true},
                                       {"FFFFFF", "000000", "919191", "000000", false},
                                       {"000000", "FFFFFF", "919191", "FFFFFF", false}},
                                      {"League Gothic", "Reklame Script", "Droid Sans Mono"}, QStringLiteral("League Gothic"),
                                      QStringLiteral("Droid Sans Mono"), {0.4, 0.75});
}

TEST(PosterTheme, ReversalAsksOnlyOnSlidesWithBackgroundImages)
{
    // Scheme 3 reverses, but not on a slide whose picture sits beside the text.
    const auto besideImage = stylesheetFor<PosterTheme>(SlideKind::rightImage, 2);
    EXPECT_EQ(besideImage->paragraph()->color, hex("50AFEA"));
    const auto headersOnImage = stylesheetFor<PosterTheme>(CentredSlide::headerOnlyBackgroundImage, 2);
    EXPECT_EQ(headersOnImage->header1()->color, hex("0024A7"));
}

// Strong text is set in the script face and keeps its case, also inside a
// header that is upper-cased.
TEST(PosterTheme, StrongTextInTheScriptFaceKeepsItsCaseInHeaders)
{
    const auto sheet = stylesheetFor<PosterTheme>(QStringLiteral("# Big **bold** words\n\nSome text"));
    const auto header = firstHeaderContext(sheet);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->renderString(QStringLiteral("Big ")).string(), QStringLiteral("BIG "));
    const SlideElement* strongElement = descendantOfType(*firstForegroundElement(*sheet), SlideElementTypeStrong);
    ASSERT_TRUE(strongElement);
    const auto strong = header->contextForSlideElement(*strongElement);
    ASSERT_TRUE(strong && strong->attributes() && strong->attributes()->font);
    EXPECT_EQ(strong->renderString(QStringLiteral("bold")).string(), QStringLiteral("bold"));
    EXPECT_EQ(strong->attributes()->font->faceName, QStringLiteral("ReklameScript-Regular"));
    EXPECT_DOUBLE_EQ(strong->attributes()->font->pointSize, 90);
    // Emphasis is a colour, not a face.
    const auto emphasis = sheet->emphasisAttributesForAttributes(sheet->paragraphAttributesForAttributes(std::nullopt));
    EXPECT_EQ(emphasis->foregroundColor, hex("F2EEE2"));
    EXPECT_EQ(emphasis->font->faceName, QStringLiteral("LeagueGothic-Regular"));
}

TEST(PosterTheme, QuoteAloneInTheScriptFaceOtherQuotesWithoutAFamily)
{
    const auto alone = stylesheetFor<PosterTheme>(SlideKind::quoteOnly);
    EXPECT_EQ(alone->blockQuote()->family, QStringLiteral("Reklame Script"));
    EXPECT_DOUBLE_EQ(alone->blockQuote()->size, 100);
    EXPECT_EQ(alone->blockQuote()->color, hex("F2EEE2"));
    EXPECT_NEAR(stylesheetFor<PosterTheme>(SlideKind::quoteOnlyRightImage)->blockQuote()->size, 66.67, 0.01);

    // Elsewhere the quote's family is cleared, so it keeps the text's face
    // and size.
    const auto text = stylesheetFor<PosterTheme>(SlideKind::text);
    EXPECT_FALSE(text->blockQuote()->family);
    EXPECT_TRUE(TextStyle::isUnset(text->blockQuote()->size));
    const auto paragraph = text->paragraphAttributesForAttributes(std::nullopt);
    const auto quote = text->blockQuoteAttributesForAttributes(paragraph);
    ASSERT_TRUE(quote && quote->font);
    EXPECT_EQ(quote->font->faceName, QStringLiteral("LeagueGothic-Regular"));
    EXPECT_DOUBLE_EQ(quote->font->pointSize, 60);
    EXPECT_EQ(quote->foregroundColor, hex("F2EEE2"));
}

TEST(PosterTheme, TablesListsAndMarkers)
{
    const auto sheet = stylesheetFor<PosterTheme>(SlideKind::text);
    ASSERT_TRUE(sheet->tableStyleDescriptor());
    EXPECT_EQ(*sheet->tableStyleDescriptor(), TableStyleDescriptor(25, 3));
    EXPECT_EQ(sheet->tableHeader()->letterCase, 1);
    EXPECT_EQ(sheet->tableHeader()->alignment, 0u);
    EXPECT_EQ(sheet->tableCell()->letterCase, 0);
    EXPECT_EQ(sheet->unorderedListBullet(), QStringLiteral("\u25B8"));
    // Bullets and numbers take the colour of their item.
    EXPECT_FALSE(sheet->unorderedListBulletStyle());
    EXPECT_FALSE(sheet->orderedListNumberStyle());
    const auto header = sheet->tableHeaderAttributesForAttributes(sheet->paragraphAttributesForAttributes(std::nullopt), 2);
    EXPECT_EQ(header->letterCase, 1);
}
