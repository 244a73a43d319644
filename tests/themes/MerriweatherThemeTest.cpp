/*
 * Checks what MerriweatherTheme's stylesheets do with line widths, strong text, the veil over
 * images, centring and footnote rules. The first three tests call the sheet's hooks directly; the
 * last two hand the theme to templates that NextTheme's tests use too, so changing those helpers
 * changes what both themes must meet.
 */
#include "CourierFamilyTestSupport.h"

#include "themes/OverlayFilter.h"
#include "themes/builtin/MerriweatherTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

TEST(MerriweatherTheme, LinesThickenWithWeightAndSize)
{
    // At weight 3 the underline thins from 4 to 1 as the size falls from 100 to 24, while the
    // strikethrough stays 2. The offset drops from 6 to 3 for the rows of size 24 and below.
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
    // Weight 9 is already heavy, so strong text stands out by going down to 3; italic must survive
    // that change of face.
    const auto inHeader =
        sheet->strongAttributesForAttributes(textIn("Merriweather", 9, FontTrait::Bold | FontTrait::Italic, 52, hex("C9D1A3")));
    ASSERT_TRUE(inHeader && inHeader->font);
    EXPECT_TRUE(inHeader->font->isItalic());
    EXPECT_EQ(inHeader->font->weight, 3);

    // Light text goes the other way, from 3 up to 9.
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
    // The filters are compared by identity, so callers cannot use the pointer to tell whether the
    // veil has changed.
    EXPECT_NE(sheet->imageFilter(), sheet->imageFilter()) << "a new filter on every call";
}

TEST(MerriweatherTheme, CentresAQuoteOrHeadersAlone)
{
    expectCentresAQuoteOrHeadersAlone<MerriweatherTheme>();
}

TEST(MerriweatherTheme, RuleAboveTheTopFootnoteOnly)
{
    expectRuleAboveTopFootnoteOnly<MerriweatherTheme>(0, hex("C9D1A3"), 7.0);
}
