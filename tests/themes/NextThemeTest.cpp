/*
 * Checks NextTheme's line widths, strong text, colour overrides, centring and footnote rules. Most
 * expectations come from calling a stylesheet's hooks with made-up text attributes. The override
 * test instead puts colour commands in the slide's markdown and follows them into the scheme, the
 * styles and the image veil.
 */
#include "CourierFamilyTestSupport.h"

#include "themes/OverlayFilter.h"
#include "themes/builtin/NextTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

TEST(NextTheme, LinesThickenWithWeightAndSize)
{
    // At weight 11 and size 52 the three measures are 6, 6 and 6. Weight 3 breaks that pattern:
    // its underline is 1 wide at both sizes, with an offset of 6 at size 40 and 3 at size 24.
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
    // Text of weight 11 has nothing heavier to turn to here, so strong goes down to weight 3 and
    // must not be marked bold.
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
    // The scheme has only a background and a text colour. The accent is appended as a third entry,
    // leaving the first two, and the swatch below, as they were.
    EXPECT_EQ(sheet->variant()->colors, (ColorList{hex("332D2F"), hex("30C47B"), hex("FF0000")}));
    EXPECT_EQ(sheet->variant()->swatchColor, hex("30C47B"));
    EXPECT_EQ(sheet->backgroundColor(), hex("332D2F"));
    EXPECT_EQ(sheet->paragraph()->color, hex("30C47B"));

    // These two commands replace colours the scheme already has instead of adding one.
    const auto recoloured = stylesheetWithColourCommandsFor<NextTheme>(QStringLiteral("[.background-color: #102030]\n[.text-color: #F0E0D0]\n# Title"), 2);
    EXPECT_EQ(recoloured->backgroundColor(), hex("102030"));
    EXPECT_EQ(recoloured->header1()->color, hex("F0E0D0"));
    const auto veil = std::dynamic_pointer_cast<const OverlayFilter>(recoloured->imageFilter());
    ASSERT_TRUE(veil);
    // The veil follows the overridden background; 332D2F here would mean it still read the
    // original scheme.
    EXPECT_EQ(veil->overlayColor, hex("102030"));
}

TEST(NextTheme, CentresAQuoteOrHeadersAlone)
{
    expectCentresAQuoteOrHeadersAlone<NextTheme>();
}

TEST(NextTheme, RuleAboveTheTopFootnoteOnly)
{
    expectRuleAboveTopFootnoteOnly<NextTheme>(3, hex("104EEC"), 7.0);
}
