#include "SimpleFamilyTestSupport.h"
#include "ThemeHookTestSupport.h"
#include "themes/builtin/SimpleTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

TEST(SimpleTheme, SchemesColourEverySlide)
{
    expectThreeColourSchemes<SimpleTheme>({{"ffffff", "373737", "007CFB", "373737"},
                                           {"000000", "FFFFFF", "00DC00", "FFFFFF"},
                                           {"3F51B5", "ffffff", "00D484", "ffffff"},
                                           {"009688", "ffffff", "7fffd4", "ffffff"},
                                           {"9e9e9e", "ffffff", "0f4880", "ffffff"},
                                           {"607D8B", "ffffff", "FFD800", "ffffff"},
                                           {"795548", "ffffff", "00F3EE", "ffffff"}},
                                          {"Roboto", "Inconsolata"});
}

TEST(SimpleTheme, SizesFollowTheSlidesContent)
{
    constexpr double s = 28.0 / 38.0;
    const struct {
        const char* name;
        QString markdown;
        double header1, header2, header3, header4;
        double paragraph, footnote, code, listSpacing, bullet, quote;
    } rows[] = {
        {"text", SlideKind::text, 55, 45, 38, 24, 38, 22, 34, 28, 30, 38},
        {"right image", SlideKind::rightImage, 45, 38, 28, 24, 28, 22 * s, 34 * s, 28 * s, 22, 28},
        {"left image", SlideKind::leftImage, 45, 38, 28, 24, 28, 22 * s, 34 * s, 28 * s, 22, 28},
        {"headers only", SlideKind::headerOnly, 70, 55, 38, 24, 38, 22, 34, 28, 30, 38},
        {"headers only, right image", SlideKind::headerOnlyRightImage, 60, 50, 38, 24, 28, 22 * s, 34 * s, 28 * s, 22, 28},
        {"quote only", SlideKind::quoteOnly, 55, 45, 38, 24, 38, 22, 34, 28, 30, 70},
        {"quote only, right image", SlideKind::quoteOnlyRightImage, 45, 38, 28, 24, 28, 22 * s, 34 * s, 28 * s, 22, 70 * s},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = stylesheetFor<SimpleTheme>(row.markdown);
        ASSERT_TRUE(sheet);
        EXPECT_DOUBLE_EQ(sheet->header1()->size, row.header1);
        EXPECT_DOUBLE_EQ(sheet->header2()->size, row.header2);
        EXPECT_DOUBLE_EQ(sheet->header3()->size, row.header3);
        EXPECT_DOUBLE_EQ(sheet->header4()->size, row.header4);
        EXPECT_DOUBLE_EQ(sheet->paragraph()->size, row.paragraph);
        EXPECT_DOUBLE_EQ(sheet->footnote()->size, row.footnote);
        EXPECT_DOUBLE_EQ(sheet->code()->size, row.code);
        EXPECT_DOUBLE_EQ(sheet->list()->paragraphSpacing, row.listSpacing);
        EXPECT_DOUBLE_EQ(sheet->leadingIndentForUnorderedList(), 40 * row.paragraph / 38);
        EXPECT_DOUBLE_EQ(sheet->leadingIndentForOrderedList(), 41 * row.paragraph / 38);
        EXPECT_DOUBLE_EQ(sheet->extendedleadingIndentForOrderedList(), 65 * row.paragraph / 38);
        EXPECT_DOUBLE_EQ(sheet->unorderedListBulletStyle()->size, row.bullet);
        EXPECT_DOUBLE_EQ(sheet->blockQuote()->size, row.quote);
        // The author line stays at the text size, italic, below every quote.
        EXPECT_DOUBLE_EQ(sheet->quoteAuthor()->size, row.paragraph);
        EXPECT_EQ(sheet->quoteAuthor()->fontTrait, 1u);
        EXPECT_DOUBLE_EQ(sheet->quoteAuthor()->paragraphSpacingBefore, 50 * row.paragraph / 38);
    }
}

TEST(SimpleTheme, SideInsetsFollowTheAspectRatio)
{
    const struct {
        const char* name;
        QString markdown;
        AspectRatio aspectRatio;
        EdgeInsets content, footer;
    } rows[] = {
        {"16:9", SlideKind::text, AspectRatio::Ratio16x9, {80, 80, 60, 80}, {0, 80, 35, 80}},
        {"4:3", SlideKind::text, AspectRatio::Ratio4x3, {80, 64, 60, 64}, {0, 64, 35, 64}},
        {"16:9, left image", SlideKind::leftImage, AspectRatio::Ratio16x9, {80, 40, 60, 80}, {0, 80, 35, 80}},
        {"4:3, left image", SlideKind::leftImage, AspectRatio::Ratio4x3, {80, 40, 60, 64}, {0, 64, 35, 64}},
        {"4:3, right image", SlideKind::rightImage, AspectRatio::Ratio4x3, {80, 64, 60, 40}, {0, 64, 35, 64}},
        {"4:3, footer", SlideKind::withFooter, AspectRatio::Ratio4x3, {80, 64, 35, 64}, {0, 64, 35, 64}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = builtinStylesheetFor<SimpleTheme, SimpleStylesheet>(row.markdown, 0, row.aspectRatio);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->contentInsets(), row.content);
        EXPECT_EQ(sheet->footerInsets(), row.footer);
    }
}

TEST(SimpleTheme, LayoutRulesByKindOfSlide)
{
    constexpr double s = 28.0 / 38.0;
    const auto rules = [](std::vector<RuleRow> rows, double footnoteGap, double bottom) {
        return withFootRules(std::move(rows), footnoteGap, bottom, 35);
    };
    const auto ordinary = [](double blockGap) {
        return std::vector<RuleRow>{{0, 0, 0, 0xFF00, 5, -80},    {0, 0, 0, 0xFF, 5, -80},           {0xFF, 4, 0, 0xFF, 5, -50},
                                    {0xFF00, 4, 0, 0xFF, 5, -100}, {0xFF00, 4, 0, 0xFF00, 5, blockGap}, {0xFF, 4, 1, 0xFF00, 5, -70}};
    };
    const struct {
        const char* name;
        QString markdown;
        std::vector<RuleRow> rules;
    } rows[] = {
        {"headers only", SlideKind::headerOnly, rules({{0xFF, 4, 0, 0xFF, 5, -70}}, 22, 60)},
        {"fit header", SlideKind::fitHeader, rules({{0xFF, 6, 0, 0xFF, 5, -20}}, 22, 60)},
        {"text", SlideKind::text, rules(ordinary(-50), 22, 60)},
        {"right image", SlideKind::rightImage, rules(ordinary(-50 * s), 22 * s, 60)},
        {"footer", SlideKind::withFooter, rules(ordinary(-50), 22, 35)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = stylesheetFor<SimpleTheme>(row.markdown);
        ASSERT_TRUE(sheet);
        expectRules(*sheet, row.rules);
    }
}

TEST(SimpleTheme, OneFamilyStyles)
{
    const auto sheet = stylesheetFor<SimpleTheme>(SlideKind::text);
    EXPECT_EQ(sheet->header1()->alignment, 2u);
    EXPECT_DOUBLE_EQ(sheet->header1()->lineHeightMultiple, 1.0);
    EXPECT_EQ(sheet->header4()->weight, 9);
    EXPECT_EQ(sheet->header3()->weight, TextStyle::UnsetInteger);
    EXPECT_DOUBLE_EQ(sheet->paragraph()->lineHeightMultiple, 1.1);
    EXPECT_EQ(sheet->footer()->weight, 11);
    EXPECT_DOUBLE_EQ(sheet->footer()->size, 15);
    EXPECT_EQ(sheet->slideNumber()->alignment, 1u);
    EXPECT_EQ(sheet->blockQuote()->alignment, 2u);
    EXPECT_EQ(sheet->math()->alignment, 2u);
    EXPECT_EQ(sheet->strong()->weight, 11);
    EXPECT_EQ(sheet->emphasis()->fontTrait, 1u);
    EXPECT_EQ(sheet->tableHeader()->weight, 11);
    EXPECT_DOUBLE_EQ(sheet->code()->lineHeightMultiple, 1.2);
    EXPECT_DOUBLE_EQ(sheet->unorderedListBulletStyle()->baselineOffset, 4.0 / 38.0);
    EXPECT_EQ(sheet->unorderedListBullet(), QStringLiteral("•"));
    EXPECT_EQ(sheet->quoteAuthorPrefix(), QStringLiteral("— "));
    EXPECT_FALSE(sheet->orderedListNumberStyle());
    EXPECT_FALSE(sheet->consolidatedSlideNumberSuffix());
    ASSERT_TRUE(sheet->tableStyleDescriptor());
    EXPECT_EQ(*sheet->tableStyleDescriptor(), TableStyleDescriptor(34, 1.5));
    EXPECT_EQ(sheet->header5(), sheet->header4());
    EXPECT_EQ(sheet->header6(), sheet->header4());
    EXPECT_EQ(sheet->listItem(), sheet->paragraph());
}

TEST(SimpleTheme, StrikethroughThickensAboveTwoSizes)
{
    const auto sheet = stylesheetFor<SimpleTheme>(SlideKind::text);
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

TEST(SimpleTheme, RuleAboveTheLastFootnoteOnly)
{
    expectRuleAboveLastFootnoteOnly<SimpleTheme>(2, hex("ffffff"), 4.0);
}

TEST(SimpleTheme, VeilFollowsTheSlidesBackgroundOverride)
{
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
