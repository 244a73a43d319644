/*
 * Checks the rules of the Simple theme that depend on more than a scheme's colours: line widths by
 * text size, centring, the footnote rule and colour commands in a slide. Each test builds its
 * stylesheet afresh through the shared helpers and then asks it for attributes or styles.
 */
#include "BuiltinThemeTestSupport.h"
#include "LibreFamilyTestSupport.h"
#include "ThemeHookTestSupport.h"
#include "themes/OverlayFilter.h"
#include "themes/builtin/SimpleTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

TEST(SimpleTheme, StrikethroughThickensAboveTwoSizes)
{
    const auto sheet = stylesheetFor<SimpleTheme>(SlideKind::text);
    // The limits belong to the thinner line: 38 still gives 3 and 38.5 gives 4, while 24 gives 2
    // and 24.5 gives 3.
    const std::pair<double, double> rows[] = {{38.5, 4}, {38, 3}, {24.5, 3}, {24, 2}, {12, 2}, {100, 4}};
    for (const auto& [size, width] : rows) {
        const auto struck = sheet->strikethroughAttributesForAttributes(textIn("Roboto", 5, 0, size, QColor(Qt::black)));
        ASSERT_TRUE(struck);
        EXPECT_EQ(struck->strikethroughWidth, width) << size << " pt";
    }
    // Bold text changes nothing.
    EXPECT_EQ(sheet->strikethroughAttributesForAttributes(textIn("Roboto", 9, FontTrait::Bold, 38, QColor(Qt::black)))->strikethroughWidth, 3.0);
    // Links keep the base's underline.
    EXPECT_FALSE(sheet->linkAttributesForAttributes(textIn("Roboto", 5, 0, 38, QColor(Qt::black)))->underlineWidth);
}

TEST(SimpleTheme, CentresAQuoteOrHeadersAlone)
{
    expectCentresAQuoteOrHeadersAlone<SimpleTheme>();
}

TEST(SimpleTheme, RuleAboveTheTopFootnoteOnly)
{
    expectRuleAboveTopFootnoteOnly<SimpleTheme>(2, hex("ffffff"), 4.0);
}

TEST(SimpleTheme, VeilFollowsTheSlidesBackgroundOverride)
{
    // The veil has to take its colour from the slide's command, not from the scheme at index 3, or
    // the picture would be tinted unlike the background around it.
    const auto sheet = stylesheetWithColourCommandsFor<SimpleTheme>(QStringLiteral("[.background-color: #102030]\n# Title"), 3);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->backgroundColor(), hex("102030"));
    const auto veil = std::dynamic_pointer_cast<const OverlayFilter>(sheet->imageFilter());
    ASSERT_TRUE(veil);
    EXPECT_EQ(veil->overlayColor, hex("102030"));
    EXPECT_DOUBLE_EQ(veil->minimumOpacity, 0.5);
    EXPECT_DOUBLE_EQ(veil->maximumOpacity, 0.85);
    const auto linked = stylesheetWithColourCommandsFor<SimpleTheme>(QStringLiteral("[.accent-color: #FF0000]\n# Title"), 3);
    EXPECT_EQ(linked->link()->color, hex("FF0000"));
}
