#include "BuiltinThemeTestSupport.h"
#include "LibreFamilyTestSupport.h"

#include "themes/OverlayFilter.h"
#include "themes/StylesheetRenderingContext.h"
#include "themes/TextAttachments.h"
#include "themes/builtin/FranziskaTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

std::shared_ptr<FranziskaStylesheet> sheetFor(const QString& markdown, AspectRatio aspectRatio = AspectRatio::Ratio16x9)
{
    return builtinStylesheetFor<FranziskaTheme, FranziskaStylesheet>(markdown, 0, aspectRatio);
}

// The element as the slide shows it: its text built through the stylesheet.
AttributedString rendered(const std::shared_ptr<const AbstractStylesheet>& sheet, const SlideElement& element)
{
    const auto root = StylesheetRenderingContext::contextWithStylesheet(sheet, std::nullopt, std::nullopt);
    return element.attributedStringWithContext(*root, nullptr, 0).value_or(AttributedString());
}

// The rendered text of the slide's first foreground element.
AttributedString renderedFirstElement(const QString& markdown, std::shared_ptr<FranziskaStylesheet>* sheetOut = nullptr)
{
    const auto sheet = sheetFor(markdown);
    if (sheetOut)
        *sheetOut = sheet;
    if (!sheet || !sheet->slide() || sheet->slide()->foregroundElements().empty()) {
        ADD_FAILURE() << "no foreground element";
        return {};
    }
    return rendered(sheet, *sheet->slide()->foregroundElements().front());
}

// The list markers of the rendered list: the text before each item's tab.
QStringList listMarkers(const AttributedString& list)
{
    QStringList markers;
    for (const QString& line : list.string().split(QLatin1Char('\n')))
        markers << line.section(QLatin1Char('\t'), 0, 0);
    return markers;
}

QString orderedList(int items)
{
    QString markdown;
    for (int i = 1; i <= items; ++i)
        markdown += QStringLiteral("%1. Item\n").arg(i);
    return markdown;
}

} // namespace

TEST(FranziskaTheme, SchemesNameTheirColours)
{
    const struct {
        const char *swatch, *background, *text, *link;
    } rows[] = {
        {"B2B2B2", "B2B2B2", "303030", "0096FC"}, {"CAF4F8", "CAF4F8", "4793CC", "AF52E5"}, {"F6354D", "E9DFD6", "F6354D", "2595FB"},
        {"B1A59E", "B1A59E", "FEF2DA", "CBEFFF"}, {"E6B816", "E6B816", "F9FF00", "1C71BE"}, {"4B1F24", "4B1F24", "FF2D42", "FFF186"},
        {"ABD7B4", "ABD7B4", "444F58", "FF2886"}, {"000000", "000000", "FFFFFF", "007CFB"}, {"FFFFFF", "FFFFFF", "000000", "007CFB"},
    };
    const auto schemes = FranziskaTheme().variants();
    ASSERT_EQ(schemes.size(), std::size(rows));
    for (std::size_t i = 0; i < schemes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(schemes[i]->name, QStringLiteral("Scheme%1").arg(i + 1));
        EXPECT_EQ(schemes[i]->swatchColor, hex(rows[i].swatch));
        const auto sheet = builtinStylesheetFor<FranziskaTheme, FranziskaStylesheet>(SlideKind::text, i);
        EXPECT_EQ(sheet->backgroundColor(), hex(rows[i].background));
        EXPECT_EQ(sheet->paragraph()->color, hex(rows[i].text));
        EXPECT_EQ(sheet->code()->color, hex(rows[i].text)) << "the base code colour";
        EXPECT_EQ(sheet->link()->color, hex(rows[i].link));
        EXPECT_EQ(sheet->paragraph()->family, QStringLiteral("Franziska FF"));
        EXPECT_EQ(sheet->code()->family, QStringLiteral("Anonymous Pro"));
    }
}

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
    EXPECT_EQ(sheet->prefixForOrderedListItemAtIndex(0, 3)->string(), QStringLiteral("0."));
    EXPECT_EQ(sheet->prefixForOrderedListItemAtIndex(12, 10)->string(), QStringLiteral("12."));
}

TEST(FranziskaTheme, StrongAndEmphasisFollowTheTextAroundThem)
{
    const struct {
        const char* name;
        QString markdown;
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
        ASSERT_GE(at, 0) << text.string().toStdString();
        const TextAttributes attributes = text.attributesAt(at);
        ASSERT_TRUE(attributes.font);
        EXPECT_EQ(BuiltinStylesheetBase::weightOfFont(*attributes.font), row.weight);
        EXPECT_EQ(attributes.font->isItalic(), row.italic);
        EXPECT_EQ(attributes.underlineStyle.value_or(0) == 1, row.underlined);
    }
}

TEST(FranziskaTheme, WeightBoundariesOfStrongAndEmphasis)
{
    // A family the font manager does not know keeps the weight it is given,
    // so every weight can be tried; the underline tells the branches apart.
    const auto sheet = sheetFor(SlideKind::text);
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
        EXPECT_EQ(strong->underlineStyle, row.strongUnderline);
        EXPECT_EQ(strong->context, TextContext(QStringLiteral("strong")));
    }
}

TEST(FranziskaTheme, StrongTextIsMadeStrongOnce)
{
    const auto sheet = sheetFor(SlideKind::text);
    TextAttributes strongAlready = textIn("Franziska FF", 11, FontTrait::Bold, 36, hex("303030"));
    strongAlready.context = TextContext(QStringLiteral("strong"));
    EXPECT_EQ(sheet->strongAttributesForAttributes(strongAlready), strongAlready);

    // Strong inside emphasis drops the underline.
    TextAttributes emphasised = textIn("Franziska FF", 3, 0, 36, hex("303030"));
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
    const auto text = sheetFor(QStringLiteral("> A quote\n\nText"));
    EXPECT_TRUE(TextStyle::isUnset(text->blockQuote()->weight));
    EXPECT_TRUE(TextStyle::isUnset(text->blockQuote()->size));
    EXPECT_DOUBLE_EQ(text->blockQuote()->paragraphSpacing, 31);
    EXPECT_TRUE(TextStyle::isUnset(text->quoteAuthor()->weight));
    EXPECT_EQ(text->quoteAuthor()->fontTrait, 0u);
}

TEST(FranziskaTheme, SizesBesideASplitImage)
{
    const struct {
        const char* name;
        QString markdown;
        double paragraph, footnote, h1, h2, h3, h4, quoteSpacing, listItemSpacing, code, indent, extendedIndent, bodyRule;
    } rows[] = {
        {"text", SlideKind::text, 36, 18, 75, 55, 35, 25, 31, 35, 36, 57, 70, -50},
        {"split image", SlideKind::rightImage, 30, 15, 55, 45, 30, 20, 25.833333333333336, 29.166666666666668, 30, 47.5,
         58.333333333333336, -41.66666666666667},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = sheetFor(row.markdown);
        EXPECT_DOUBLE_EQ(sheet->paragraph()->size, row.paragraph);
        EXPECT_DOUBLE_EQ(sheet->footnote()->size, row.footnote);
        EXPECT_DOUBLE_EQ(sheet->header1()->size, row.h1);
        EXPECT_DOUBLE_EQ(sheet->header2()->size, row.h2);
        EXPECT_DOUBLE_EQ(sheet->header3()->size, row.h3);
        EXPECT_DOUBLE_EQ(sheet->header4()->size, row.h4);
        EXPECT_DOUBLE_EQ(sheet->blockQuote()->paragraphSpacing, row.quoteSpacing);
        EXPECT_DOUBLE_EQ(sheet->listItem()->paragraphSpacing, row.listItemSpacing);
        EXPECT_DOUBLE_EQ(sheet->code()->size, row.code);
        EXPECT_DOUBLE_EQ(sheet->leadingIndentForOrderedList(), row.indent);
        EXPECT_DOUBLE_EQ(sheet->leadingIndentForUnorderedList(), row.indent);
        EXPECT_DOUBLE_EQ(sheet->extendedleadingIndentForOrderedList(), row.extendedIndent);
        const LayoutDescriptorList& rules = *sheet->layoutDescriptors();
        ASSERT_EQ(rules.size(), 10u);
        EXPECT_DOUBLE_EQ(rules[2]->constant, row.bodyRule);
        EXPECT_DOUBLE_EQ(rules[6]->constant, row.footnote);
        // Light large headers, heavy small ones, light text.
        EXPECT_EQ(sheet->header1()->weight, 2);
        EXPECT_EQ(sheet->header2()->weight, 2);
        EXPECT_EQ(sheet->header3()->weight, 11);
        EXPECT_EQ(sheet->paragraph()->weight, 3);
        EXPECT_EQ(sheet->header5(), sheet->header4());
        EXPECT_EQ(sheet->list(), sheet->paragraph());
    }
}

TEST(FranziskaTheme, LayoutRulesOfHeaderOnlySlides)
{
    EXPECT_EQ(describe(*sheetFor(SlideKind::headerOnly)->layoutDescriptors()),
              "(0xff, 4, 0, 0xff, 5, -75)\n"
              "(0x0, 0, 0, 0xffff, 5, -70)\n"
              "(0x10000000000, 5, 0, 0x10000000000, 4, 18)\n"
              "(0xc000000000, 5, 0, 0x10000000000, 4, 60)\n"
              "(0x0, 1, 0, 0x10000000000, 4, 60)\n"
              "(0x0, 1, 0, 0xc000000000, 4, 40)\n");
    EXPECT_EQ(describe(*sheetFor(SlideKind::fitHeader)->layoutDescriptors()->front()), "(0xff, 6, 0, 0xff, 5, -10)");
}

TEST(FranziskaTheme, InsetsByLeftImageAndAspectRatio)
{
    expectInsets<FranziskaTheme, FranziskaStylesheet>({
        {"16:9", SlideKind::text, AspectRatio::Ratio16x9, {70, 100, 60, 100}, {0, 100, 40, 100}},
        {"16:9, left image", SlideKind::leftImage, AspectRatio::Ratio16x9, {70, 80, 60, 50}, {0, 100, 40, 100}},
        {"16:9, right image", SlideKind::rightImage, AspectRatio::Ratio16x9, {70, 100, 60, 100}, {0, 100, 40, 100}},
        {"4:3", SlideKind::text, AspectRatio::Ratio4x3, {70, 80, 60, 80}, {0, 80, 40, 80}},
        {"4:3, left image", SlideKind::leftImage, AspectRatio::Ratio4x3, {70, 64, 60, 40}, {0, 80, 40, 80}},
        {"footer", SlideKind::withFooter, AspectRatio::Ratio16x9, {70, 100, 40, 100}, {0, 100, 40, 100}},
    });
}

TEST(FranziskaTheme, RuleAboveTheLastFootnoteOnly)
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
        ASSERT_EQ(footnotes.size(), row.footnotes);
        for (std::size_t i = 0; i + 1 < footnotes.size(); ++i) {
            const std::optional<AttributedString> prefix = sheet->prefixForElement(*footnotes[i]);
            EXPECT_FALSE(prefix && prefix->string().contains(TextAttachments::AttachmentCharacter));
        }
        const std::optional<AttributedString> last = sheet->prefixForElement(*footnotes.back());
        ASSERT_TRUE(last);
        const auto rule = std::dynamic_pointer_cast<const HorizontalRuleAttachment>(last->attributesAt(0).attachment);
        ASSERT_TRUE(rule);
        EXPECT_DOUBLE_EQ(rule->height(), 0.75);
        EXPECT_TRUE(colorNear(rule->color(), hex("303030")));
        EXPECT_NEAR(rule->color().alphaF(), 0.15, 0.01);
        EXPECT_DOUBLE_EQ(last->attributesAt(0).paragraphStyle->paragraphSpacing, 5);
    }
}

TEST(FranziskaTheme, TintedImagesAndThinStrikethrough)
{
    const auto sheet = sheetFor(SlideKind::text);
    const auto filter = std::dynamic_pointer_cast<const OverlayFilter>(sheet->imageFilter());
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->overlayColor, hex("B2B2B2"));
    EXPECT_DOUBLE_EQ(filter->minimumOpacity, 0.7);
    EXPECT_DOUBLE_EQ(filter->maximumOpacity, 0.9);
    for (const double size : {20.0, 75.0}) {
        const auto struck = sheet->strikethroughAttributesForAttributes(textIn("Franziska FF", 3, 0, size, hex("303030")));
        ASSERT_TRUE(struck);
        EXPECT_EQ(struck->strikethroughStyle, 1);
        EXPECT_EQ(struck->strikethroughWidth, 1.0);
    }
}
