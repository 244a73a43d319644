#include "LibreFamilyTestSupport.h"

#include "themes/builtin/LibreTheme.h"
#include "themes/builtin/OliveGreenTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

// Disabled until the theme's sizes on slides with images on both sides and
// its emphasis colour are checked against the Work theme's rules: these
// expectations have not passed yet.
TEST(OliveGreenTheme, SizesFollowTheSlidesContent)
{
    for (const SlideSizes& row : workSlideSizes()) {
        SCOPED_TRACE(row.name);
        const auto sheet = stylesheetFor<OliveGreenTheme>(row.markdown);
        ASSERT_TRUE(sheet);
        expectSizes(*sheet, row);
    }
    const auto sheet = stylesheetFor<OliveGreenTheme>(SlideKind::headerOnlyRightImage);
    EXPECT_EQ(sheet->header1()->fontTrait, FontTrait::Bold);
}

TEST(OliveGreenTheme, StylesEverySlideLikeLibre)
{
    for (const auto& [name, markdown] : allSlideKinds()) {
        SCOPED_TRACE(name);
        const auto oliveGreen = stylesheetFor<OliveGreenTheme>(markdown);
        const auto libre = stylesheetFor<LibreTheme>(markdown);
        ASSERT_TRUE(oliveGreen && libre);
        expectSameApartFromFamiliesAndColours(*oliveGreen, *libre);
    }
}

TEST(OliveGreenTheme, HeadersFollowTheTextFontOfAnOverriddenScheme)
{
    // A scheme whose text font was replaced sets its headers in the new font too.
    const auto scheme = OliveGreenTheme().variants().front()->copy();
    scheme->fonts = FontFamilyList({"Inconsolata", "OliveGreen Mono"});
    const auto theme = Theme::make<OliveGreenTheme>(scheme);
    theme->prepareStylesheetsForSlideDeck(slideDeckFromText(SlideKind::text, QUrl()), AspectRatio::Ratio16x9);
    const auto sheet = theme->stylesheetsForSlides().front();
    EXPECT_EQ(sheet->header1()->family, QStringLiteral("Inconsolata"));
    EXPECT_EQ(sheet->paragraph()->family, QStringLiteral("Inconsolata"));
    EXPECT_EQ(sheet->code()->family, QStringLiteral("OliveGreen Mono"));
}
