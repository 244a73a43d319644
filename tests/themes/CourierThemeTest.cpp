#include "CourierFamilyTestSupport.h"

#include "themes/OverlayFilter.h"
#include "themes/builtin/CourierTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

TEST(CourierTheme, SchemesColourEverySlide)
{
    expectTwoColourSchemes<CourierTheme>({{"A9A9A9", "262626", "262626"},
                                          {"F8CAA9", "262626", "262626"},
                                          {"D3CBBE", "262626", "262626"},
                                          {"BCD3ED", "262626", "262626"},
                                          {"148875", "262626", "000000"},
                                          {"DCDEE0", "262626", "262626"},
                                          {"000000", "FFFFFF", "FFFFFF"},
                                          {"FFFFFF", "000000", "262626"}},
                                         {"Courier New", "Courier"});
}

TEST(CourierTheme, SizesFollowTheSlidesContent)
{
    constexpr double f = 28.0 / 38.0;
    // name, slide; h1-h4, header weight, centred; paragraph, footnote, code,
    // list spacing, indent, extended indent, right inset; quote size, line
    // height, centred; author weight, space before.
    expectCourierSlides<CourierTheme>({
        {"text", SlideKind::text, 65, 52, 40, 24, 9, false, 38, 20, 39, 20, 50, 70, 70, 38, 1, false, 5, 0},
        {"right image", SlideKind::rightImage, 52, 40, 30, 24, 9, false, 28, 20 * f, 39 * f, 20 * f, 50 * f, 70 * f, 35, 28, 1, false, 5, 0},
        {"left image", SlideKind::leftImage, 52, 40, 30, 24, 9, false, 28, 20 * f, 39 * f, 20 * f, 50 * f, 70 * f, 35, 28, 1, false, 5, 0},
        {"headers only", SlideKind::headerOnly, 100, 65, 40, 24, 9, true, 38, 20, 39, 20, 50, 70, 70, 38, 1, false, 5, 0},
        {"headers only, right image", SlideKind::headerOnlyRightImage, 65, 52, 40, 24, 9, true, 28, 20 * f, 39 * f, 20 * f, 50 * f, 70 * f,
         35, 28, 1, false, 5, 0},
        // A fitted header keeps the full right inset beside its image.
        {"fit header, right image", MoreSlideKind::fitHeaderRightImage, 65, 52, 40, 24, 9, true, 28, 20 * f, 39 * f, 20 * f, 50 * f,
         70 * f, 70, 28, 1, false, 5, 0},
        {"quote only", SlideKind::quoteOnly, 65, 52, 40, 24, 9, false, 38, 20, 39, 20, 50, 70, 70, 100, 0.8, true, 9, 30},
        {"quote only, right image", SlideKind::quoteOnlyRightImage, 52, 40, 30, 24, 9, false, 28, 20 * f, 39 * f, 20 * f, 50 * f, 70 * f,
         35, 100 * f, 0.8, true, 9, 30 * f},
        {"quote among text", MoreSlideKind::quoteAmongText, 65, 52, 40, 24, 9, false, 38, 20, 39, 20, 50, 70, 70, 38, 1, false, 5, 0},
    });
}

TEST(CourierTheme, TypewriterStyles)
{
    const auto sheet = stylesheetFor<CourierTheme>(SlideKind::text);
    EXPECT_DOUBLE_EQ(sheet->paragraph()->lineHeightMultiple, 1.2);
    EXPECT_EQ(sheet->footer()->weight, 9);
    EXPECT_DOUBLE_EQ(sheet->footer()->size, 14);
    EXPECT_EQ(sheet->slideNumber()->alignment, 1u);
    EXPECT_EQ(sheet->blockQuote()->weight, 1);
    EXPECT_EQ(sheet->code()->weight, 2);
    EXPECT_EQ(sheet->strong()->fontTrait, 2u);
    EXPECT_EQ(sheet->tableHeader()->fontTrait, 2u);
    EXPECT_DOUBLE_EQ(sheet->link()->underlineWidth, 3);
    EXPECT_DOUBLE_EQ(sheet->link()->underlineOffset, 3);
    EXPECT_EQ(sheet->unorderedListBullet(), QStringLiteral("•"));
    EXPECT_EQ(sheet->quoteAuthorPrefix(), QStringLiteral("— "));
    ASSERT_TRUE(sheet->tableStyleDescriptor());
    EXPECT_EQ(*sheet->tableStyleDescriptor(), TableStyleDescriptor(40, 1));
    EXPECT_EQ(sheet->header5(), sheet->header4());
    EXPECT_EQ(sheet->header6(), sheet->header4());
    EXPECT_EQ(sheet->list(), sheet->paragraph());
    // The aspect ratio plays no part.
    const auto narrow = builtinStylesheetFor<CourierTheme, CourierStylesheet>(SlideKind::text, 0, AspectRatio::Ratio4x3);
    EXPECT_EQ(narrow->contentInsets(), sheet->contentInsets());
    EXPECT_EQ(narrow->footerInsets(), sheet->footerInsets());
}

TEST(CourierTheme, LayoutRulesByKindOfSlide)
{
    const auto withAppended = [](std::vector<RuleRow> rows, double footnoteGap, double bottom) {
        return withFootRules(std::move(rows), footnoteGap, bottom, 36);
    };
    const auto ordinary = [](double blockGap) {
        return std::vector<RuleRow>{{0, 0, 0, 0xFFFF, 5, -70},     {0xFF, 4, 0, 0xFF, 5, -35},    {0xFF00, 4, 0, 0xFF, 5, -100},
                                    {0xFF00, 4, 0, 0xFF00, 5, blockGap}, {0xFF, 0, 2, 0xFF00, 5, -186}, {0xFF, 4, 1, 0xFF00, 5, -70}};
    };
    const struct {
        const char* name;
        QString markdown;
        std::vector<RuleRow> rules;
    } rows[] = {
        {"fit header", SlideKind::fitHeader, withAppended({{0xFF, 6, 0, 0xFF, 5, 0}}, 20, 70)},
        {"headers only",
         SlideKind::headerOnly,
         withAppended({{0xFF, 4, 0, 0xFF, 5, -70}, {1, 4, 0, 1, 5, -39}, {2, 4, 0, 2, 5, -26}, {4, 4, 0, 4, 5, -15}, {8, 4, 0, 8, 5, -10}}, 20,
                      70)},
        {"text", SlideKind::text, withAppended(ordinary(-65), 20, 70)},
        {"right image", SlideKind::rightImage, withAppended(ordinary(-25), 20 * 28.0 / 38.0, 70)},
        {"footer", SlideKind::withFooter, withAppended(ordinary(-65), 20, 36)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = stylesheetFor<CourierTheme>(row.markdown);
        ASSERT_TRUE(sheet);
        expectRules(*sheet, row.rules);
    }
    EXPECT_DOUBLE_EQ(stylesheetFor<CourierTheme>(SlideKind::withFooter)->contentInsets().bottom, 36);
}

TEST(CourierTheme, LinesThickenWithWeightAndSize)
{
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
    const auto sheet = stylesheetFor<CourierTheme>(SlideKind::text, 1);
    const auto veil = std::dynamic_pointer_cast<const OverlayFilter>(sheet->imageFilter());
    ASSERT_TRUE(veil);
    EXPECT_EQ(veil->overlayColor, hex("F8CAA9"));
    EXPECT_DOUBLE_EQ(veil->minimumOpacity, 0.5);
    EXPECT_DOUBLE_EQ(veil->maximumOpacity, 0.85);

    expectCentresAQuoteOrHeadersAlone<CourierTheme>();
}

TEST(CourierTheme, RuleAboveTheLastFootnoteOnly)
{
    expectRuleAboveLastFootnoteOnly<CourierTheme>(6, hex("FFFFFF"), 7.0);
}
