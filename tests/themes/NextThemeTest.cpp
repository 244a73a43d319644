#include "CourierFamilyTestSupport.h"

#include "themes/OverlayFilter.h"
#include "themes/builtin/NextTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

TEST(NextTheme, SchemesColourEverySlide)
{
    // The schemes 3, 4 and 6 show their text colour in the theme picker.
    expectTwoColourSchemes<NextTheme>({{"253554", "E2D954", "E2D954"},
                                       {"B2BABC", "1B3954", "1B3954"},
                                       {"332D2F", "30C47B", "30C47B", "30C47B"},
                                       {"F5F1EE", "104EEC", "104EEC", "104EEC"},
                                       {"9DDDE6", "2C456C", "2C456C"},
                                       {"57684D", "CCE764", "CCE764", "CCE764"},
                                       {"F95D53", "4F4CA9", "4F4CA9"},
                                       {"000000", "FFFFFF", "FFFFFF"},
                                       {"FFFFFF", "000000", "000000"}},
                                      {"Avenir Next", "Anonymous Pro"});
}

TEST(NextTheme, SizesFollowTheSlidesContent)
{
    // name, slide; h1-h4, header weight, centred; paragraph, footnote, code,
    // list spacing, indent, extended indent, right inset; quote size, line
    // height, centred; author weight, space before.
    expectCourierSlides<NextTheme>({
        {"text", SlideKind::text, 65, 52, 40, 24, 11, false, 40, 20, 39, 20, 50, 70, 70, 40, 1, false, 5, 0},
        {"right image", SlideKind::rightImage, 52, 40, 30, 24, 11, false, 30, 15, 29.25, 15, 37.5, 52.5, 35, 30, 1, false, 5, 0},
        {"left image", SlideKind::leftImage, 52, 40, 30, 24, 11, false, 30, 15, 29.25, 15, 37.5, 52.5, 35, 30, 1, false, 5, 0},
        {"headers only", SlideKind::headerOnly, 100, 65, 40, 24, 11, true, 40, 20, 39, 20, 50, 70, 70, 40, 1, false, 5, 0},
        {"headers only, right image", SlideKind::headerOnlyRightImage, 65, 52, 40, 24, 11, true, 30, 15, 29.25, 15, 37.5, 52.5, 35, 30, 1,
         false, 5, 0},
        {"quote only", SlideKind::quoteOnly, 65, 52, 40, 24, 11, false, 40, 20, 39, 20, 50, 70, 70, 100, 0.8, true, 11, 30},
        {"quote only, right image", SlideKind::quoteOnlyRightImage, 52, 40, 30, 24, 11, false, 30, 15, 29.25, 15, 37.5, 52.5, 35, 75, 0.8,
         true, 11, 22.5},
        {"quote among text", MoreSlideKind::quoteAmongText, 65, 52, 40, 24, 11, false, 40, 20, 39, 20, 50, 70, 70, 40, 1, false, 5, 0},
    });
}

TEST(NextTheme, HeavyHeadersWithTightLines)
{
    const auto sheet = stylesheetFor<NextTheme>(SlideKind::headerOnly);
    EXPECT_DOUBLE_EQ(sheet->header1()->lineHeightMultiple, 0.8);
    EXPECT_DOUBLE_EQ(sheet->header4()->lineHeightMultiple, 0.8);
    EXPECT_DOUBLE_EQ(sheet->paragraph()->lineHeightMultiple, TextStyle::UnsetDouble);
    EXPECT_EQ(sheet->paragraph()->weight, TextStyle::UnsetInteger);
    EXPECT_EQ(sheet->footer()->weight, 11);
    EXPECT_EQ(sheet->blockQuote()->weight, 3);
    EXPECT_EQ(sheet->code()->weight, TextStyle::UnsetInteger);
    EXPECT_EQ(sheet->code()->fontTrait, 0u);
    ASSERT_TRUE(sheet->tableStyleDescriptor());
    EXPECT_EQ(*sheet->tableStyleDescriptor(), TableStyleDescriptor(35, 3));
    EXPECT_DOUBLE_EQ((*stylesheetFor<NextTheme>(SlideKind::text)->layoutDescriptors())[3]->constant, -45);
    EXPECT_DOUBLE_EQ((*stylesheetFor<NextTheme>(SlideKind::leftImage)->layoutDescriptors())[3]->constant, -35);
}

TEST(NextTheme, LinesThickenWithWeightAndSize)
{
    const auto sheet = stylesheetFor<NextTheme>(SlideKind::text);
    // family, weight, size: strikethrough, underline width, underline offset.
    // From weight 4 on the offset is the underline's width.
    expectLineWidths(*sheet, {
                                 {"Avenir Next", 11, 100, 8, 8, 8},
                                 {"Avenir Next", 11, 52, 6, 6, 6},
                                 {"Avenir Next", 11, 30, 3, 4, 4},
                                 {"Avenir Next", 11, 24, 3, 3, 3},
                                 {"Avenir Next", 9, 100, 3, 3, 3},
                                 {"Avenir Next", 5, 40, 3, 3, 3},
                                 {"Avenir Next", 5, 30, 3, 2, 2},
                                 {"Avenir Next", 3, 40, 2, 1, 6},
                                 {"Avenir Next", 3, 24, 2, 1, 3},
                                 {anyWeight, 4, 100, 3, 3, 3},
                             });
}

TEST(NextTheme, BoldInTheHeaviestTextTurnsLight)
{
    const auto sheet = stylesheetFor<NextTheme>(SlideKind::text);
    const auto inHeader = sheet->strongAttributesForAttributes(textIn("Avenir Next", 11, 0, 65, hex("E2D954")));
    ASSERT_TRUE(inHeader && inHeader->font);
    EXPECT_FALSE(inHeader->font->isBold());
    EXPECT_EQ(BuiltinStylesheetBase::weightOfFont(*inHeader->font), 3);

    // Weight 9 is not heavy enough: ordinary strong text, bold.
    const auto inBold = sheet->strongAttributesForAttributes(textIn("Avenir Next", 9, FontTrait::Bold, 40, hex("E2D954")));
    ASSERT_TRUE(inBold && inBold->font);
    EXPECT_TRUE(inBold->font->isBold());
    EXPECT_EQ(BuiltinStylesheetBase::weightOfFont(*inBold->font), 9);
}

TEST(NextTheme, AccentOverrideGrowsTheTwoColourScheme)
{
    const auto sheet = stylesheetWithColourCommandsFor<NextTheme>(QStringLiteral("[.accent-color: #FF0000]\n# Title\n\nSome text"), 2);
    ASSERT_TRUE(sheet && sheet->variant());
    EXPECT_TRUE(sheet->variantAs<NextVariant>()) << "the override keeps the theme's scheme class";
    EXPECT_EQ(sheet->variant()->colors, (ColorList{hex("332D2F"), hex("30C47B"), hex("FF0000")}));
    EXPECT_EQ(sheet->variant()->swatchColor, hex("30C47B"));
    EXPECT_EQ(sheet->backgroundColor(), hex("332D2F"));
    EXPECT_EQ(sheet->paragraph()->color, hex("30C47B"));

    const auto recoloured = stylesheetWithColourCommandsFor<NextTheme>(QStringLiteral("[.background-color: #102030]\n[.text-color: #F0E0D0]\n# Title"), 2);
    EXPECT_EQ(recoloured->backgroundColor(), hex("102030"));
    EXPECT_EQ(recoloured->header1()->color, hex("F0E0D0"));
    const auto veil = std::dynamic_pointer_cast<const OverlayFilter>(recoloured->imageFilter());
    ASSERT_TRUE(veil);
    EXPECT_EQ(veil->overlayColor, hex("102030"));
}

TEST(NextTheme, CentresAQuoteOrHeadersAlone)
{
    expectCentresAQuoteOrHeadersAlone<NextTheme>();
}

TEST(NextTheme, RuleAboveTheLastFootnoteOnly)
{
    expectRuleAboveLastFootnoteOnly<NextTheme>(3, hex("104EEC"), 7.0);
}
