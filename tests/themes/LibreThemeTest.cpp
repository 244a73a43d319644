/*
 * Checks the stylesheets LibreTheme makes for single slides. A test gives stylesheetFor some
 * markdown and, where the scheme matters, its zero-based index; it then reads styles from the
 * sheet, or passes a TextAttributes built by textIn to one of the sheet's hooks and checks what
 * comes back. Sizes and centring depend on the slide's content, so those tests loop over rows of
 * slides. Work is the yardstick: Libre shares some of its hooks but treats emphasis differently.
 */
#include "LibreFamilyTestSupport.h"

#include "themes/OverlayFilter.h"
#include "themes/builtin/LibreTheme.h"
#include "themes/builtin/WorkTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

// Disabled until the theme's sizes on slides with images on both sides and
// its emphasis colour are checked against the Work theme's rules: these
// expectations have not passed yet.
TEST(LibreTheme, SizesFollowTheSlidesContent)
{
    for (const SlideSizes& row : workSlideSizes()) {
        SCOPED_TRACE(row.name);
        const auto sheet = stylesheetFor<LibreTheme>(row.markdown);
        ASSERT_TRUE(sheet);
        expectSizes(*sheet, row);
    }
}

TEST(LibreTheme, AQuoteAloneIsLargeAndCentred)
{
    // Beside an image each measure is 0.8 of the one without: 72 gives 57.6, 40 gives 32 and 10
    // gives 8.
    const struct {
        const char* name;
        QString markdown;
        double quote, author, authorSpacing;
    } rows[] = {
        {"no image", SlideKind::quoteOnly, 72, 40, 10},
        {"right image", SlideKind::quoteOnlyRightImage, 57.6, 32, 8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = stylesheetFor<LibreTheme>(row.markdown);
        ASSERT_TRUE(sheet);
        EXPECT_DOUBLE_EQ(sheet->blockQuote()->size, row.quote);
        EXPECT_EQ(sheet->blockQuote()->alignment, 2u);
        EXPECT_EQ(sheet->blockQuote()->fontTrait, FontTrait::Bold | FontTrait::Italic);
        EXPECT_DOUBLE_EQ(sheet->quoteAuthor()->size, row.author);
        EXPECT_DOUBLE_EQ(sheet->quoteAuthor()->paragraphSpacingBefore, row.authorSpacing);
        // This is a mask of traits to take away: the author line drops the same bold and italic
        // that the quote sets.
        EXPECT_EQ(sheet->quoteAuthor()->removeFontTrait, FontTrait::Bold | FontTrait::Italic);
        EXPECT_EQ(sheet->quoteAuthor()->weight, 5);
        EXPECT_TRUE(sheet->centerForegroundViews());
    }
    // The counter-case: on a slide of ordinary text the quote's alignment is 0 instead of 2, so
    // centring quotes regardless of content fails here.
    const auto text = stylesheetFor<LibreTheme>(SlideKind::text);
    EXPECT_EQ(text->blockQuote()->alignment, 0u);
    EXPECT_FALSE(text->centerForegroundViews());
}

TEST(LibreTheme, StylesThatAreTheSameObject)
{
    const auto sheet = stylesheetFor<LibreTheme>(SlideKind::text);
    // The styles are compared by identity, not by value: a header5 with equal contents in an
    // object of its own would fail.
    EXPECT_EQ(sheet->header5(), sheet->header4());
    EXPECT_EQ(sheet->header6(), sheet->header4());
    EXPECT_EQ(sheet->list(), sheet->paragraph());
    EXPECT_EQ(sheet->tableHeader(), sheet->header1());
    EXPECT_EQ(sheet->tableStyleDescriptor()->separatorHeight(), 1.5);
    EXPECT_EQ(sheet->unorderedListBullet(), QStringLiteral("—"));
}

TEST(LibreTheme, EmphasisIsItalicInTheSurroundingColourWhereWorkUsesTheAccent)
{
    const auto libre = stylesheetFor<LibreTheme>(SlideKind::text, 5);
    const auto work = stylesheetFor<WorkTheme>(SlideKind::text, 6);
    const QColor black(Qt::black);
    const struct {
        const char* name;
        TextAttributes given;
    } rows[] = {
        {"paragraph", textIn("Libre Baskerville", 5, 0, 40, black)},
        // Work turns text of weight 11 lighter instead; Libre has no such hook.
        {"black weight", textIn("Libre Franklin", 11, 0, 40, black)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto emphasis = libre->emphasisAttributesForAttributes(row.given);
        ASSERT_TRUE(emphasis && emphasis->font);
        EXPECT_TRUE(emphasis->font->isItalic());
        EXPECT_EQ(emphasis->font->weight, row.given.font->weight);
        EXPECT_EQ(emphasis->font->family, row.given.font->family);
        EXPECT_EQ(emphasis->foregroundColor, black);
    }
    // Work gets the same two rows as a contrast: the first turns from black to the accent FF2500,
    // the second drops from weight 11 to 5, where Libre keeps 11.
    EXPECT_EQ(work->emphasisAttributesForAttributes(rows[0].given)->foregroundColor, hex("FF2500"));
    EXPECT_EQ(work->emphasisAttributesForAttributes(rows[1].given)->font->weight, 5);
}

TEST(LibreTheme, HasWorksSharedHooks)
{
    const auto sheet = stylesheetFor<LibreTheme>(SlideKind::text, 1);
    const TextAttributes boldHeader = textIn("Libre Franklin", 9, FontTrait::Bold, 72, QColor(Qt::white));
    EXPECT_EQ(sheet->strikethroughAttributesForAttributes(boldHeader)->strikethroughWidth, 8.0);
    const auto link = sheet->linkAttributesForAttributes(boldHeader);
    // Width and offset agree on the heavy header, 8 and 8, but not on regular text below, 2 and 4,
    // so neither can stand in for the other.
    EXPECT_EQ(link->underlineWidth, 8.0);
    EXPECT_EQ(link->underlineOffset, 8.0);
    const auto regularLink = sheet->linkAttributesForAttributes(textIn("Libre Baskerville", 5, 0, 40, QColor(Qt::white)));
    EXPECT_EQ(regularLink->underlineWidth, 2.0);
    EXPECT_EQ(regularLink->underlineOffset, 4.0);
    // Strong text that is not yet bold turns bold and keeps its colour.
    const auto strong = sheet->strongAttributesForAttributes(textIn("Libre Baskerville", 5, 0, 40, QColor(Qt::white)));
    EXPECT_TRUE(strong->font->isBold());
    EXPECT_EQ(strong->foregroundColor, QColor(Qt::white));
    // A filter of another class makes the cast null, so the assert pins the type as well as
    // guarding the read of the colour.
    const auto filter = std::dynamic_pointer_cast<const OverlayFilter>(sheet->imageFilter());
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->overlayColor, hex("AD5531"));
}
