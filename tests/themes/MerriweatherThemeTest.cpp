#include "CourierFamilyTestSupport.h"

#include "themes/OverlayFilter.h"
#include "themes/builtin/MerriweatherTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

TEST(MerriweatherTheme, SchemesColourEverySlide)
{
    // Plain code in the schemes 2 to 5 takes the first highlight colour, not the text colour.
    expectTwoColourSchemes<MerriweatherTheme>({{"5A3836", "C9D1A3", "C9D1A3"},
                                               {"54534D", "AEA135", "ECD7C4"},
                                               {"343439", "B97423", "ECD7C4"},
                                               {"436173", "F2BA4F", "BABFC2"},
                                               {"606B71", "ACB1B5", "F3BA4F"},
                                               {"888038", "F9C94F", "F9C94F"},
                                               {"000000", "FFFFFF", "FFFFFF"},
                                               {"FFFFFF", "000000", "000000"}},
                                              {"Merriweather", "OliveGreen Mono"});
}

TEST(MerriweatherTheme, SizesFollowTheSlidesContent)
{
    constexpr double f = 30.0 / 35.0;
    // name, slide; h1-h4, header weight, centred; paragraph, footnote, code,
    // list spacing, indent, extended indent, right inset; quote size, line
    // height, centred; author weight, space before.
    expectCourierSlides<MerriweatherTheme>({
        {"text", SlideKind::text, 65, 52, 40, 24, 9, false, 35, 20, 39, 20, 50, 70, 70, 35, 1.1, false, 9, 0},
        {"right image", SlideKind::rightImage, 52, 40, 30, 24, 9, false, 30, 20 * f, 39 * f, 20 * f, 50 * f, 60, 35, 30, 1.1, false, 9, 0},
        {"left image", SlideKind::leftImage, 52, 40, 30, 24, 9, false, 30, 20 * f, 39 * f, 20 * f, 50 * f, 60, 35, 30, 1.1, false, 9, 0},
        // Headers alone are as light as the text.
        {"headers only", SlideKind::headerOnly, 100, 65, 40, 24, 3, true, 35, 20, 39, 20, 50, 70, 70, 35, 1.1, false, 9, 0},
        {"headers only, right image", SlideKind::headerOnlyRightImage, 65, 52, 40, 24, 3, true, 30, 20 * f, 39 * f, 20 * f, 50 * f, 60, 35,
         30, 1.1, false, 9, 0},
        {"quote only", SlideKind::quoteOnly, 65, 52, 40, 24, 9, false, 35, 20, 39, 20, 50, 70, 70, 65, 1.1, true, 9, 30},
        {"quote only, right image", SlideKind::quoteOnlyRightImage, 52, 40, 30, 24, 9, false, 30, 20 * f, 39 * f, 20 * f, 50 * f, 60, 35,
         65 * f, 1.1, true, 9, 30 * f},
        {"quote among text", MoreSlideKind::quoteAmongText, 65, 52, 40, 24, 9, false, 35, 20, 39, 20, 50, 70, 70, 35, 1.1, false, 9, 0},
    });
}

TEST(MerriweatherTheme, LightSerifStyles)
{
    const auto sheet = stylesheetFor<MerriweatherTheme>(SlideKind::text);
    EXPECT_EQ(sheet->paragraph()->weight, 3);
    EXPECT_DOUBLE_EQ(sheet->paragraph()->lineHeightMultiple, 1.1);
    EXPECT_EQ(sheet->blockQuote()->weight, 3);
    EXPECT_EQ(sheet->footer()->weight, 9);
    EXPECT_EQ(sheet->strong()->weight, 9);
    EXPECT_EQ(sheet->strong()->fontTrait, 0u);
    EXPECT_EQ(sheet->code()->fontTrait, 2u);
    EXPECT_EQ(sheet->tableHeader()->weight, 9);
    EXPECT_EQ(sheet->unorderedListBullet(), QStringLiteral("»"));
    ASSERT_TRUE(sheet->tableStyleDescriptor());
    EXPECT_EQ(*sheet->tableStyleDescriptor(), TableStyleDescriptor(35, 2));
    EXPECT_EQ(sheet->header5(), sheet->header4());
    EXPECT_EQ(sheet->list(), sheet->paragraph());
    // A block follows a block 45 points below it, 35 beside an image.
    EXPECT_DOUBLE_EQ((*sheet->layoutDescriptors())[3]->constant, -45);
    EXPECT_DOUBLE_EQ((*stylesheetFor<MerriweatherTheme>(SlideKind::rightImage)->layoutDescriptors())[3]->constant, -35);
}

TEST(MerriweatherTheme, LinesThickenWithWeightAndSize)
{
    const auto sheet = stylesheetFor<MerriweatherTheme>(SlideKind::text);
    // family, weight, size: strikethrough, underline width, underline offset.
    expectLineWidths(*sheet, {
                                 {"Merriweather", 3, 100, 2, 4, 6},
                                 {"Merriweather", 3, 65, 2, 3, 6},
                                 {"Merriweather", 3, 35, 2, 2, 6},
                                 {"Merriweather", 3, 24, 2, 1, 3},
                                 {"Merriweather", 5, 40, 3, 4, 6},
                                 {"Merriweather", 5, 20, 3, 2, 3},
                                 {"Merriweather", 9, 100, 8, 6, 6},
                                 {"Merriweather", 9, 65, 8, 6, 6},
                                 {"Merriweather", 9, 52, 6, 4, 6},
                                 {"Merriweather", 9, 30, 3, 3, 6},
                                 {"Merriweather", 9, 24, 3, 2, 3},
                                 {anyWeight, 4, 24, 3, 2, 3},
                             });
}

TEST(MerriweatherTheme, BoldInHeavyTextTurnsLightAndKeepsItsTraits)
{
    const auto sheet = stylesheetFor<MerriweatherTheme>(SlideKind::text);
    const auto inHeader =
        sheet->strongAttributesForAttributes(textIn("Merriweather", 9, FontTrait::Bold | FontTrait::Italic, 52, hex("C9D1A3")));
    ASSERT_TRUE(inHeader && inHeader->font);
    EXPECT_TRUE(inHeader->font->isItalic());
    EXPECT_EQ(inHeader->font->weight, 3);

    const auto inText = sheet->strongAttributesForAttributes(textIn("Merriweather", 3, 0, 35, hex("C9D1A3")));
    ASSERT_TRUE(inText && inText->font);
    EXPECT_EQ(BuiltinStylesheetBase::weightOfFont(*inText->font), 9);
}

TEST(MerriweatherTheme, ImagesVeiledMoreStrongly)
{
    const auto sheet = stylesheetFor<MerriweatherTheme>(SlideKind::text, 3);
    const auto veil = std::dynamic_pointer_cast<const OverlayFilter>(sheet->imageFilter());
    ASSERT_TRUE(veil);
    EXPECT_EQ(veil->overlayColor, hex("436173"));
    EXPECT_DOUBLE_EQ(veil->minimumOpacity, 0.6);
    EXPECT_DOUBLE_EQ(veil->maximumOpacity, 0.9);
    EXPECT_NE(sheet->imageFilter(), sheet->imageFilter()) << "a new filter on every call";
}

TEST(MerriweatherTheme, CentresAQuoteOrHeadersAlone)
{
    expectCentresAQuoteOrHeadersAlone<MerriweatherTheme>();
}

TEST(MerriweatherTheme, RuleAboveTheLastFootnoteOnly)
{
    expectRuleAboveLastFootnoteOnly<MerriweatherTheme>(0, hex("C9D1A3"), 7.0);
}
