#include "LibreFamilyTestSupport.h"

#include "themes/builtin/HuertaTheme.h"
#include "themes/builtin/LibreTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

// Disabled until the theme's sizes on slides with images on both sides and
// its emphasis colour are checked against the Work theme's rules: these
// expectations have not passed yet.
TEST(HuertaTheme, SizesFollowTheSlidesContent)
{
    for (const SlideSizes& row : workSlideSizes()) {
        SCOPED_TRACE(row.name);
        const auto sheet = stylesheetFor<HuertaTheme>(row.markdown);
        ASSERT_TRUE(sheet);
        expectSizes(*sheet, row);
    }
}

TEST(HuertaTheme, StylesEverySlideLikeLibre)
{
    for (const auto& [name, markdown] : allSlideKinds()) {
        SCOPED_TRACE(name);
        const auto huerta = stylesheetFor<HuertaTheme>(markdown);
        const auto libre = stylesheetFor<LibreTheme>(markdown);
        ASSERT_TRUE(huerta && libre);
        expectSameApartFromFamiliesAndColours(*huerta, *libre);
    }
}

TEST(HuertaTheme, EmphasisIsItalicInTheSurroundingColour)
{
    const auto sheet = stylesheetFor<HuertaTheme>(SlideKind::text, 1);
    const auto emphasis = sheet->emphasisAttributesForAttributes(textIn("Alegreya Sans", 5, 0, 40, hex("262423")));
    ASSERT_TRUE(emphasis && emphasis->font);
    EXPECT_TRUE(emphasis->font->isItalic());
    EXPECT_EQ(emphasis->foregroundColor, hex("262423"));
}
