/*
 * Pins how the Courier stylesheet draws lines, handles bold inside bold, veils images, centres
 * slides and rules off footnotes. The tests build a sheet for a slide and call its attribute
 * methods directly with text made by textIn. Width tables, centring and the footnote rule go to
 * shared helpers, which hold the actual expectations.
 */
#include "CourierFamilyTestSupport.h"

#include "themes/OverlayFilter.h"
#include "themes/builtin/CourierTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

TEST(CourierTheme, LinesThickenWithWeightAndSize)
{
    // The offset depends on size alone in these rows: 6 from 30 points up, 3 at 29.9 and below.
    // The widths depend on weight too: at 100 points a strikethrough is 8 at weight 9 but 2 at
    // weight 1.
    const auto sheet = stylesheetFor<CourierTheme>(SlideKind::text);
    // family, weight, size: strikethrough, underline width, underline offset.
    expectLineWidths(*sheet, {
                                 {"Courier New", 9, 100, 8, 6, 6},
                                 {"Courier New", 9, 65, 8, 6, 6},
                                 {"Courier New", 9, 52, 6, 5, 6},
                                 {"Courier New", 9, 40, 6, 5, 6},
                                 {"Courier New", 9, 30, 3, 3, 6},
                                 {"Courier New", 9, 24, 3, 2, 3},
                                 {"Courier New", 5, 38, 3, 1, 6},
                                 {"Courier New", 5, 40, 3, 2, 6},
                                 {"Courier New", 5, 29.9, 3, 1, 3},
                                 {anyWeight, 2, 40, 3, 2, 6},
                                 {anyWeight, 1, 100, 2, 1, 6},
                                 {anyWeight, 1, 20, 2, 1, 3},
                             });
}

TEST(CourierTheme, BoldInHeavyTextTurnsLight)
{
    const auto sheet = stylesheetFor<CourierTheme>(SlideKind::text);
    // Text already at weight 9 has no room to stand out by getting bolder, so strong text goes
    // lighter there and keeps its colour.
    const auto inHeader = sheet->strongAttributesForAttributes(textIn("Courier New", 9, FontTrait::Bold, 65, hex("262626")));
    ASSERT_TRUE(inHeader && inHeader->font);
    EXPECT_FALSE(inHeader->font->isBold());
    EXPECT_LT(BuiltinStylesheetBase::weightOfFont(*inHeader->font), 9);
    EXPECT_EQ(inHeader->foregroundColor, hex("262626"));

    const auto inText = sheet->strongAttributesForAttributes(textIn("Courier New", 5, 0, 38, hex("262626")));
    ASSERT_TRUE(inText && inText->font);
    EXPECT_TRUE(inText->font->isBold());
}

TEST(CourierTheme, SharedHooks)
{
    // Index 1 picks the second scheme, and the veil's colour expected below belongs to that
    // scheme.
    const auto sheet = stylesheetFor<CourierTheme>(SlideKind::text, 1);
    const auto veil = std::dynamic_pointer_cast<const OverlayFilter>(sheet->imageFilter());
    ASSERT_TRUE(veil);
    EXPECT_EQ(veil->overlayColor, hex("F8CAA9"));
    EXPECT_DOUBLE_EQ(veil->minimumOpacity, 0.5);
    EXPECT_DOUBLE_EQ(veil->maximumOpacity, 0.85);

    expectCentresAQuoteOrHeadersAlone<CourierTheme>();
}

TEST(CourierTheme, RuleAboveTheTopFootnoteOnly)
{
    expectRuleAboveTopFootnoteOnly<CourierTheme>(6, hex("FFFFFF"), 7.0);
}
