/*
 * Checks the look the theme gives to text by making a stylesheet for a kind of slide and reading
 * it back. Some checks read a style as the sheet holds it, such as the quote's size and weight.
 * Others lay a style over existing text attributes and look at the face, colour or line widths
 * that result. Those results depend on the text they start from, so paragraph attributes come from
 * the same sheet, and header attributes are passed on where strong text inside a header is tested.
 */
#include "CentredThemeTestSupport.h"

#include "themes/builtin/FiraTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

std::shared_ptr<FiraStylesheet> firaSheetFor(const QString& markdown)
{
    return builtinStylesheetFor<FiraTheme, FiraStylesheet>(markdown);
}

} // namespace

// Text keeps the scheme's text colour on pictures, whatever the scheme.
TEST(FiraTheme, SchemesColourEverySlideAndNoneReversesOnPictures)
{
    expectCentredSchemes<FiraTheme>({{"535D6A", "EAE85C", "FFFFFF", "ffffff", false},
                                     {"423347", "A9D8C8", "FFFFFF", "A9D8C8", false},
                                     {"2C2E67", "FFFFFF", "ff5089", "FFFFFF", false},
                                     {"CECA9B", "d54e42", "FFFFFF", "000000", false},
                                     {"000000", "ffffff", "FE7D00", "ffffff", false},
                                     {"ffffff", "000000", "FE7D00", "000000", false}},
                                    {"Fira Sans", "Fira Mono"}, QStringLiteral("Fira Sans"), QStringLiteral("Fira Mono"), {0.6, 0.9});
}

TEST(FiraTheme, QuoteAloneIsLargeHeavyItalicWithItsAuthorBelow)
{
    // The slide's kind decides the quote's style: large on a slide of its own, smaller beside an
    // image, and unset on a text slide.
    const auto alone = stylesheetFor<FiraTheme>(SlideKind::quoteOnly);
    EXPECT_DOUBLE_EQ(alone->blockQuote()->size, 100);
    EXPECT_EQ(alone->blockQuote()->fontTrait, 1u);
    EXPECT_EQ(alone->blockQuote()->weight, 10);
    EXPECT_EQ(alone->blockQuote()->color, hex("FFFFFF"));
    EXPECT_EQ(alone->quoteAuthor()->weight, 3);
    EXPECT_DOUBLE_EQ(alone->quoteAuthor()->paragraphSpacingBefore, 23);
    const auto besideImage = stylesheetFor<FiraTheme>(SlideKind::quoteOnlyRightImage);
    EXPECT_DOUBLE_EQ(besideImage->blockQuote()->size, 70);
    // The space shrinks with the quote: 70 / 100 of 23 is 16.1. That has no exact binary value,
    // hence the small tolerance.
    EXPECT_NEAR(besideImage->quoteAuthor()->paragraphSpacingBefore, 16.1, 1e-9);
    const auto text = stylesheetFor<FiraTheme>(SlideKind::text);
    EXPECT_TRUE(TextStyle::isUnset(text->blockQuote()->size));
    EXPECT_TRUE(TextStyle::isUnset(text->quoteAuthor()->paragraphSpacingBefore));

    // The quote's face: heavy italic.
    const auto quote = alone->blockQuoteAttributesForAttributes(paragraphText(*alone));
    ASSERT_TRUE(quote && quote->font);
    EXPECT_EQ(quote->font->faceName, QStringLiteral("FiraSans-HeavyItalic"));
}

TEST(FiraTheme, FacesByWeight)
{
    const auto sheet = stylesheetFor<FiraTheme>(SlideKind::text);
    const TextAttributes paragraph = paragraphText(*sheet);
    // Each row lays one style over the same light paragraph text. Emphasis brings no weight of its
    // own, so it stays light and only turns italic.
    const struct {
        const char* name;
        StylesheetAttributes attributes;
        const char* face;
    } rows[] = {
        {"paragraph", paragraph, "FiraSans-Light"},
        {"emphasis", sheet->emphasisAttributesForAttributes(paragraph), "FiraSans-LightItalic"},
        {"header", sheet->headerAttributesForAttributes(paragraph, nullptr, 1), "FiraSans-Heavy"},
        {"table header", sheet->tableHeaderAttributesForAttributes(paragraph, 0), "FiraSans-SemiBold"},
        {"code", sheet->codeBlockAttributesForAttributes(paragraph), "FiraMono-Regular"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.attributes && row.attributes->font);
        EXPECT_EQ(row.attributes->font->faceName, QString::fromLatin1(row.face));
    }
}

// Lines are a tenth of the size in heavy text and a twentieth in lighter
// text, where the underline also sits twice as far down.
TEST(FiraTheme, UnderlinesAndStrikethroughsByTheFontsWeight)
{
    const auto sheet = firaSheetFor(SlideKind::text);
    // The offset is a tenth of the size in each row, and only the width depends on weight: at size
    // 50, weight 9 gives 50 / 20 = 2.5 and weight 10 gives 50 / 10 = 5. Bold therefore still
    // counts as lighter text.
    const struct {
        const char* name;
        int weight;
        double size, width, offset;
    } rows[] = {
        {"light", 3, 50, 2.5, 5},     {"regular", 5, 40, 2, 4},   {"semibold", 7, 50, 2.5, 5},
        {"bold", 9, 50, 2.5, 5},      {"heavy", 10, 50, 5, 5},    {"heavy header", 10, 180, 18, 18},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Weight 9 carries the bold trait as the heavy rows do, so the bold row shows that the
        // weight, not the trait, chooses the thicker line.
        const TextAttributes text = textIn(QStringLiteral("Fira Sans"), row.weight, row.weight >= 9 ? FontTrait::Bold : 0, row.size,
                                           hex("EAE85C"));
        const auto link = sheet->linkAttributesForAttributes(text);
        ASSERT_TRUE(link);
        EXPECT_DOUBLE_EQ(*link->underlineWidth, row.width);
        EXPECT_DOUBLE_EQ(*link->underlineOffset, row.offset);
        const auto struck = sheet->strikethroughAttributesForAttributes(text);
        ASSERT_TRUE(struck);
        EXPECT_DOUBLE_EQ(*struck->strikethroughWidth, row.width);
    }
}

TEST(FiraTheme, StrongTextSemiboldOrInTheEmphasisColourWhenAlreadyHeavy)
{
    const auto sheet = stylesheetFor<FiraTheme>(SlideKind::text);
    const TextAttributes paragraph = paragraphText(*sheet);
    const auto inText = sheet->strongAttributesForAttributes(paragraph);
    ASSERT_TRUE(inText && inText->font);
    EXPECT_EQ(inText->font->faceName, QStringLiteral("FiraSans-SemiBold"));
    EXPECT_EQ(inText->foregroundColor, hex("EAE85C"));

    // Strong text is derived from the header's attributes here, as it is when nested in one. Its
    // font must stay equal to the header's, so the colour alone marks it.
    const auto header = sheet->headerAttributesForAttributes(paragraph, nullptr, 1);
    const auto inHeader = sheet->strongAttributesForAttributes(header);
    ASSERT_TRUE(inHeader && inHeader->font);
    EXPECT_EQ(inHeader->font, header->font);
    EXPECT_EQ(inHeader->foregroundColor, hex("FFFFFF"));
}

TEST(FiraTheme, ListMarkersAndTables)
{
    const auto sheet = stylesheetFor<FiraTheme>(SlideKind::text);
    EXPECT_EQ(sheet->unorderedListBullet(), QStringLiteral("\u2192"));
    // Bullets and numbers have no style of their own in this theme.
    EXPECT_FALSE(sheet->unorderedListBulletStyle());
    EXPECT_FALSE(sheet->orderedListNumberStyle());
    ASSERT_TRUE(sheet->tableStyleDescriptor());
    EXPECT_EQ(*sheet->tableStyleDescriptor(), TableStyleDescriptor(30, 2));
    EXPECT_EQ(sheet->tableHeader()->weight, 7);
    // The ordered-list indent follows the item count, as everywhere else.
    EXPECT_EQ(sheet->orderedListIndentForItemAtIndex(10, 12), 80);
    // The first and the eleventh of twelve items share the indent 80, so the text lines up down
    // the whole list; the ninth of nine gets 65.
    EXPECT_EQ(sheet->orderedListIndentForItemAtIndex(0, 12), 80);
    EXPECT_EQ(sheet->orderedListIndentForItemAtIndex(8, 9), 65);
}
