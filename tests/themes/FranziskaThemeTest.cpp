/*
 * Checks how the Franziska stylesheet turns slide markdown into styled text: list markers, strong
 * and emphasis, quotes, footnote rules, image tint and strikethrough. Most tests pass markdown
 * through sheetFor and then either inspect the sheet's styles or render the slide's first
 * foreground element and read its string and attributes. Others call the stylesheet's attribute
 * methods directly with hand-made text attributes, which reaches font weights that markdown alone
 * would not produce. Each test builds its own sheets, so the tests share no state and can run in
 * any order.
 */
#include "BuiltinThemeTestSupport.h"
#include "LibreFamilyTestSupport.h"
#include "model/SlideDisplayMode.h"

#include "themes/OverlayFilter.h"
#include "themes/StylesheetRenderingContext.h"
#include "themes/TextAttachments.h"
#include "themes/builtin/FranziskaTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// Every caller in these tests leaves the ratio at its 16:9 default, so the sizes and spacings
// expected below hold for that ratio. The result can be null or have no slide, which
// renderedFirstElement checks before using it.
std::shared_ptr<FranziskaStylesheet> sheetFor(const QString& markdown, AspectRatio aspectRatio = AspectRatio::Ratio16x9)
{
    return builtinStylesheetFor<FranziskaTheme, FranziskaStylesheet>(markdown, 0, aspectRatio);
}

// The element as the slide shows it: its text built through the stylesheet.
AttributedString rendered(const std::shared_ptr<const AbstractStylesheet>& sheet, const SlideElement& element)
{
    const auto root = StylesheetRenderingContext::contextWithStylesheet(sheet, std::nullopt, std::nullopt);
    // An element that yields no string becomes an empty one, so a test then fails on its
    // comparison instead of reading an empty optional.
    return element.attributedStringWithContext(*root, nullptr, SlideDisplayMode::Thumbnail).value_or(AttributedString());
}

// The rendered text of the slide's first foreground element.
AttributedString renderedFirstElement(const QString& markdown, std::shared_ptr<FranziskaStylesheet>* sheetOut = nullptr)
{
    const auto sheet = sheetFor(markdown);
    // Handed over before the checks below, so the caller receives the sheet, even a null one, when
    // rendering fails.
    if (sheetOut)
        *sheetOut = sheet;
    if (!sheet || !sheet->slide() || sheet->slide()->foregroundElements().empty()) {
        // ASSERT macros only work in functions returning void. This records the failure and
        // returns an empty string, so the calling test carries on and must cope with one.
        ADD_FAILURE() << "no foreground element";
        return {};
    }
    return rendered(sheet, *sheet->slide()->foregroundElements().front());
}

// The list markers of the rendered list: the text before each item's tab.
QStringList listMarkers(const AttributedString& list)
{
    QStringList markers;
    // A line without a tab is returned whole, and an empty string still yields one empty marker.
    // Missing tabs, stray lines or an empty rendering therefore all show up as a mismatch:
    // "1.\tItem" gives "1.", while "Item" gives "Item".
    for (const QString& line : list.string().split(QLatin1Char('\n')))
        markers << line.section(QLatin1Char('\t'), 0, 0);
    return markers;
}

// Numbers run from 1 in steps of one, so orderedList(2) gives "1. Item\n2. Item\n". Zero items
// give an empty string.
QString orderedList(int items)
{
    QString markdown;
    for (int i = 1; i <= items; ++i)
        markdown += QStringLiteral("%1. Item\n").arg(i);
    return markdown;
}

} // namespace

// The length of the whole list decides the style. Ten is the last length with circles; at eleven
// every item goes back to plain numbers, including the first ten.
TEST(FranziskaTheme, CircledNumbersForListsOfUpToTen)
{
    const struct {
        const char* name;
        int items;
        QStringList markers;
    } rows[] = {
        {"three items", 3, {"➀", "➁", "➂"}},
        {"ten items", 10, {"➀", "➁", "➂", "➃", "➄", "➅", "➆", "➇", "➈", "➉"}},
        {"eleven items", 11, {"1.", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "9.", "10.", "11."}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(listMarkers(renderedFirstElement(orderedList(row.items))), row.markers);
    }
    // Unordered items carry the pointing hand.
    EXPECT_EQ(listMarkers(renderedFirstElement(QStringLiteral("- One\n- Two"))), (QStringList{"☞", "☞"}));
    // A number outside one to ten keeps the plain form whatever the count says.
    const auto sheet = sheetFor(SlideKind::text);
    // The first argument is the item's number, the second the list's count. Counts of 3 and 10
    // give circles in the rows above, so here only the numbers 0 and 12 can cause the plain form.
    EXPECT_EQ(sheet->prefixForOrderedListItemAtIndex(0, 3)->string(), QStringLiteral("0."));
    EXPECT_EQ(sheet->prefixForOrderedListItemAtIndex(12, 10)->string(), QStringLiteral("12."));
}

// Emphasis underlines text of weight 3 but slants text of weight 2 or 11. Strong goes to weight
// 11, except in a heavy header, where it stands out by dropping to 2. A quote takes the light
// weight 2 only when it is alone on the slide.
TEST(FranziskaTheme, StrongAndEmphasisFollowTheTextAroundThem)
{
    const struct {
        const char* name;
        QString markdown;
        // Looked up by its first, case-sensitive occurrence in the rendered text, so it must not
        // appear earlier in the row's markdown. Only the attributes of its first character are
        // checked.
        const char* word;
        int weight;
        bool italic;
        bool underlined;
    } rows[] = {
        {"paragraph text", QStringLiteral("Plain *soft* **firm** _wrap **both** end_"), "Plain", 3, false, false},
        {"emphasis in a paragraph", QStringLiteral("Plain *soft* **firm** _wrap **both** end_"), "soft", 3, false, true},
        {"strong in a paragraph", QStringLiteral("Plain *soft* **firm** _wrap **both** end_"), "firm", 11, false, false},
        {"strong inside emphasis", QStringLiteral("Plain *soft* **firm** _wrap **both** end_"), "both", 11, true, false},
        {"a quote alone", QStringLiteral("> Plain *soft* **firm**"), "Plain", 2, false, false},
        {"emphasis in a quote alone", QStringLiteral("> Plain *soft* **firm**"), "soft", 2, true, false},
        {"strong in a quote alone", QStringLiteral("> Plain *soft* **firm**"), "firm", 11, false, false},
        {"a quote among text", QStringLiteral("> Plain *soft* **firm**\n\nMore text"), "Plain", 3, false, false},
        {"emphasis in a quote among text", QStringLiteral("> Plain *soft* **firm**\n\nMore text"), "soft", 3, false, true},
        {"strong in a quote among text", QStringLiteral("> Plain *soft* **firm**\n\nMore text"), "firm", 11, false, false},
        {"emphasis inside strong", QStringLiteral("**firm *inner* end**"), "inner", 11, true, false},
        {"strong in a heavy header", QStringLiteral("### Heavy **light**"), "light", 2, false, false},
        {"emphasis in a heavy header", QStringLiteral("### Heavy *slanted*"), "slanted", 11, true, false},
        {"emphasis in a light header", QStringLiteral("# Light *slanted*"), "slanted", 2, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const AttributedString text = renderedFirstElement(row.markdown);
        const qsizetype at = text.string().indexOf(QString::fromLatin1(row.word));
        // A missing word gives -1, which is no position to read attributes from. A failure here
        // ends the whole test, so the later rows do not run.
        ASSERT_GE(at, 0) << text.string().toStdString();
        const TextAttributes attributes = text.attributesAt(at);
        ASSERT_TRUE(attributes.font);
        EXPECT_EQ(BuiltinStylesheetBase::weightOfFont(*attributes.font), row.weight);
        EXPECT_EQ(attributes.font->isItalic(), row.italic);
        // Unset and 0 both count as no underline, because strong text may carry an explicit 0
        // where plain text has nothing set.
        EXPECT_EQ(attributes.underlineStyle.value_or(0) == 1, row.underlined);
    }
}

TEST(FranziskaTheme, WeightBoundariesOfStrongAndEmphasis)
{
    // A family the font manager does not know keeps the weight it is given,
    // so every weight can be tried; the underline tells the branches apart.
    const auto sheet = sheetFor(SlideKind::text);
    // The rows sit on both sides of two limits: between 2 and 3, where emphasis starts to
    // underline, and between 10 and 11, where it stops and strong text begins to turn light.
    const struct {
        int weight;
        bool emphasisUnderlined;
        // Strong text: the underline is switched off only where it turns light.
        std::optional<int> strongUnderline;
    } rows[] = {
        {2, false, std::nullopt},
        {3, true, std::nullopt},
        {10, true, std::nullopt},
        {11, false, 0},
        {12, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.weight);
        const TextAttributes text = textIn("Nowhere Sans", row.weight, 0, 36, hex("303030"));
        const auto emphasis = sheet->emphasisAttributesForAttributes(text);
        ASSERT_TRUE(emphasis);
        EXPECT_EQ(emphasis->underlineStyle == 1, row.emphasisUnderlined);
        const auto strong = sheet->strongAttributesForAttributes(text);
        ASSERT_TRUE(strong);
        // Compares the optionals themselves, so an unset underline and an explicit 0 are different
        // results here.
        EXPECT_EQ(strong->underlineStyle, row.strongUnderline);
        EXPECT_EQ(strong->context, TextContext(QStringLiteral("strong")));
    }
}

TEST(FranziskaTheme, StrongTextIsMadeStrongOnce)
{
    const auto sheet = sheetFor(SlideKind::text);
    TextAttributes strongAlready = textIn("Franziska FF", 11, FontTrait::Bold, 36, hex("303030"));
    strongAlready.context = TextContext(QStringLiteral("strong"));
    // The "strong" context marks text already handled, which comes back unchanged. Without that
    // mark, text of weight 11 would count as heavy surroundings and be turned light, as in a heavy
    // header.
    EXPECT_EQ(sheet->strongAttributesForAttributes(strongAlready), strongAlready);

    // Strong inside emphasis drops the underline.
    TextAttributes emphasised = textIn("Franziska FF", 3, 0, 36, hex("303030"));
    // Underlined and upright is how emphasis looks at weight 3. Strong text turns that underline
    // into a slant, so the emphasis is still visible in "_wrap **both** end_".
    emphasised.underlineStyle = 1;
    const auto strong = sheet->strongAttributesForAttributes(emphasised);
    ASSERT_TRUE(strong && strong->font);
    EXPECT_EQ(strong->underlineStyle, 0);
    EXPECT_TRUE(strong->font->isItalic());
    EXPECT_TRUE(strong->font->isBold());
    EXPECT_EQ(strong->context, TextContext(QStringLiteral("strong")));
}

TEST(FranziskaTheme, QuotesStandBetweenOrnamentalMarks)
{
    std::shared_ptr<FranziskaStylesheet> sheet;
    const AttributedString quote = renderedFirstElement(QStringLiteral("> First part\n>\n> Last part\n> -- Someone"), &sheet);
    const QString text = quote.string();
    EXPECT_TRUE(text.startsWith(QStringLiteral("❝First part"))) << text.toStdString();
    // The closing mark comes once, after the last paragraph and before the author, not at the end
    // of each paragraph.
    EXPECT_EQ(text.count(QStringLiteral("❞")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Last part❞"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("—Someone"))) << text.toStdString();

    const AttributedString paragraph = renderedFirstElement(QStringLiteral("Not a quote"));
    EXPECT_FALSE(paragraph.string().contains(QStringLiteral("❞")));
    EXPECT_FALSE(paragraph.string().contains(QStringLiteral("❝")));
}

TEST(FranziskaTheme, QuoteAloneIsLightAndLargeWithAHeavyItalicAuthor)
{
    const struct {
        const char* name;
        QString markdown;
        // The spacing shrinks in step with the size: 47 × 55 / 75 = 34.4667 beside a split image.
        double size, spacing;
    } rows[] = {
        {"no image", SlideKind::quoteOnly, 75, 47},
        {"split image", SlideKind::quoteOnlyRightImage, 55, 34.46666666666667},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = sheetFor(row.markdown);
        EXPECT_EQ(sheet->blockQuote()->weight, 2);
        EXPECT_DOUBLE_EQ(sheet->blockQuote()->size, row.size);
        EXPECT_DOUBLE_EQ(sheet->blockQuote()->paragraphSpacing, row.spacing);
        EXPECT_EQ(sheet->quoteAuthor()->weight, 11);
        EXPECT_EQ(sheet->quoteAuthor()->fontTrait, 1u);
    }
    // With other text on the slide the quote sets no weight or size of its own, only its spacing,
    // which fits the weight of 3 seen for a quote among text.
    const auto text = sheetFor(QStringLiteral("> A quote\n\nText"));
    EXPECT_TRUE(TextStyle::isUnset(text->blockQuote()->weight));
    EXPECT_TRUE(TextStyle::isUnset(text->blockQuote()->size));
    EXPECT_DOUBLE_EQ(text->blockQuote()->paragraphSpacing, 31);
    EXPECT_TRUE(TextStyle::isUnset(text->quoteAuthor()->weight));
    EXPECT_EQ(text->quoteAuthor()->fontTrait, 0u);
}

TEST(FranziskaTheme, RuleAboveTheTopFootnoteOnly)
{
    const struct {
        const char* name;
        QString markdown;
        std::size_t footnotes;
    } rows[] = {
        {"two footnotes", QStringLiteral("Some[^1] text[^2]\n\n[^1]: One\n\n[^2]: Two"), 2},
        {"one footnote", QStringLiteral("Some[^1] text\n\n[^1]: One"), 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = sheetFor(row.markdown);
        const SlideElements& footnotes = sheet->slide()->footnotes();
        // Must stop the test on a mismatch, since front() on an empty list is undefined.
        ASSERT_EQ(footnotes.size(), row.footnotes);
        // The footnotes read top-down: the rule is above the first.
        for (std::size_t i = 1; i < footnotes.size(); ++i) {
            // Lower footnotes may have a prefix, as long as it holds no attachment. With a single
            // footnote this loop does not run.
            const std::optional<AttributedString> prefix = sheet->prefixForElement(*footnotes[i]);
            EXPECT_FALSE(prefix && prefix->string().contains(TextAttachments::AttachmentCharacter));
        }
        const std::optional<AttributedString> top = sheet->prefixForElement(*footnotes.front());
        ASSERT_TRUE(top);
        // The rule is an attachment on the prefix's first character. The cast gives null for any
        // other kind of attachment, which the next check catches.
        const auto rule = std::dynamic_pointer_cast<const HorizontalRuleAttachment>(top->attributesAt(0).attachment);
        ASSERT_TRUE(rule);
        EXPECT_DOUBLE_EQ(rule->height(), 0.75);
        EXPECT_TRUE(colorNear(rule->color(), hex("303030")));
        EXPECT_NEAR(rule->color().alphaF(), 0.15, 0.01);
        EXPECT_DOUBLE_EQ(top->attributesAt(0).paragraphStyle->paragraphSpacing, 5);
    }
}

TEST(FranziskaTheme, TintedImagesAndThinStrikethrough)
{
    const auto sheet = sheetFor(SlideKind::text);
    const auto filter = std::dynamic_pointer_cast<const OverlayFilter>(sheet->imageFilter());
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->overlayColor, hex("B2B2B2"));
    // OverlayFilter goes from the maximum for black down to the minimum for white, so this grey
    // lands between them: 0.9 − 0.2 × 178 / 255, about 0.76.
    EXPECT_DOUBLE_EQ(filter->minimumOpacity, 0.7);
    EXPECT_DOUBLE_EQ(filter->maximumOpacity, 0.9);
    // Two sizes far apart show that the line stays 1.0 wide instead of growing with the text.
    for (const double size : {20.0, 75.0}) {
        const auto struck = sheet->strikethroughAttributesForAttributes(textIn("Franziska FF", 3, 0, size, hex("303030")));
        ASSERT_TRUE(struck);
        EXPECT_EQ(struck->strikethroughStyle, 1);
        EXPECT_EQ(struck->strikethroughWidth, 1.0);
    }
}
