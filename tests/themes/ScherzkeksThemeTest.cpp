#include "BuiltInRegistryTestSupport.h"
#include "BuiltinThemeTestSupport.h"
#include "LayoutRuleTestSupport.h"
#include "LibreFamilyTestSupport.h"

#include "themes/FontManager.h"
#include "themes/OverlayFilter.h"
#include "themes/builtin/ScherzkeksTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

using Sheet = std::shared_ptr<ScherzkeksStylesheet>;

Sheet sheetFor(const QString& markdown, std::size_t scheme = 0, std::int64_t aspectRatio = AspectRatio16x9)
{
    return builtinStylesheetFor<ScherzkeksTheme, ScherzkeksStylesheet>(markdown, scheme, aspectRatio);
}

const QString backgroundImage = QStringLiteral("# Title\n\nSome text\n\n```\ncode\n```\n\n![](picture.png)");
constexpr double f = 0.7272727272727273;

} // namespace

TEST(ScherzkeksTheme, SevenSchemesOfFourColours)
{
    const auto schemes = ScherzkeksTheme().variants();
    ASSERT_EQ(schemes.size(), 7u);
    const struct {
        std::array<const char*, 4> colors; // background (the swatch), text, strong, link
        const char* code;
    } rows[] = {
        {{"D22369", "FFFBDF", "F8C045", "5D084D"}, "FFFBDF"}, {{"575AA8", "FFFBDF", "FF8045", "140066"}, "FFFBDF"},
        {{"00A3B2", "FFFBDF", "FCA4C5", "003A3F"}, "FFFBDF"}, {{"3298C0", "FFFBDF", "F8C045", "1A5065"}, "FFFBDF"},
        {{"DDAA30", "FFFBDF", "E0255F", "795D1A"}, "FFFBDF"}, {{"000000", "FFFFFF", "919191", "007CFB"}, "FFFFFF"},
        {{"FFFFFF", "000000", "929292", "007CFB"}, "000000"},
    };
    for (std::size_t i = 0; i < schemes.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& row = rows[i];
        const auto scheme = std::dynamic_pointer_cast<ScherzkeksVariant>(schemes[i]);
        ASSERT_TRUE(scheme);
        EXPECT_EQ(scheme->name, QStringLiteral("Scheme%1").arg(i + 1));
        EXPECT_EQ(scheme->swatchColor, hex(row.colors[0]));
        EXPECT_EQ(scheme->fonts, FontFamilyList({"Source Sans Pro", "Amatic", "Source Code Pro"}));
        EXPECT_EQ(scheme->backgroundColor(), hex(row.colors[0]));
        EXPECT_EQ(scheme->textColor(), hex(row.colors[1]));
        EXPECT_EQ(scheme->strongColor(), hex(row.colors[2]));
        EXPECT_EQ(scheme->linkColor(), hex(row.colors[3]));
        EXPECT_EQ(scheme->backgroundColorForSlideWithBackgroundImage(), hex("FFFFFF"));

        const auto sheet = sheetFor(SlideKind::text, i);
        EXPECT_EQ(sheet->backgroundColor(), hex(row.colors[0]));
        EXPECT_EQ(sheet->paragraph()->color, hex(row.colors[1]));
        EXPECT_EQ(sheet->header1()->color, hex(row.colors[1]));
        EXPECT_EQ(sheet->code()->color, hex(row.code));
        EXPECT_EQ(sheet->strong()->color, hex(row.colors[2]));
        EXPECT_EQ(sheet->link()->color, hex(row.colors[3]));
    }
}

TEST(ScherzkeksTheme, RegisteredLastAndFoundByItsIdentifiers)
{
    const auto registry = builtInThemeRegistry();
    ASSERT_FALSE(registry->themes().empty());
    EXPECT_EQ(registry->themes().back()->name(), QStringLiteral("Scherzkeks"));
    const auto theme = registry->themeWithDescriptor(ThemeDescriptor(QStringLiteral("scherzkeks"), QStringLiteral("scheme7")));
    ASSERT_TRUE(std::dynamic_pointer_cast<ScherzkeksTheme>(theme));
    ASSERT_TRUE(theme->variant());
    EXPECT_EQ(theme->variant()->name, QStringLiteral("Scheme7"));
    // An unknown scheme falls back to the first.
    const auto fallback = registry->themeWithDescriptor(ThemeDescriptor(QStringLiteral("scherzkeks"), QStringLiteral("scheme8")));
    ASSERT_TRUE(std::dynamic_pointer_cast<ScherzkeksTheme>(fallback));
    EXPECT_EQ(fallback->variant()->name, QStringLiteral("Scheme1"));
}

TEST(ScherzkeksTheme, SizesBySlideKind)
{
    const struct {
        const char* name;
        QString markdown;
        std::array<double, 4> headers;
        double paragraph, footnote, code, listItemSpacing, unordered, ordered, extended, author;
    } rows[] = {
        {"text", SlideKind::text, {100, 80, 55, 40}, 55, 22, 35, 22, 27, 52, 80, 40},
        {"right image", SlideKind::rightImage, {100, 65, 40, 30}, 40, 16, 25.454545454545457, 16, 27 * f, 52 * f, 80 * f, 40 * f},
        {"left image", SlideKind::leftImage, {100, 65, 40, 30}, 40, 16, 25.454545454545457, 16, 27 * f, 52 * f, 80 * f, 40 * f},
        {"headers only", SlideKind::headerOnly, {180, 140, 70, 40}, 55, 22, 35, 22, 27, 52, 80, 40},
        {"headers only, right image", SlideKind::headerOnlyRightImage, {100, 65, 40, 30}, 40, 16, 25.454545454545457, 16, 27 * f,
         52 * f, 80 * f, 40 * f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = sheetFor(row.markdown);
        const TextStylePtr headers[] = {sheet->header1(), sheet->header2(), sheet->header3(), sheet->header4()};
        for (std::size_t level = 0; level < 4; ++level)
            EXPECT_DOUBLE_EQ(headers[level]->size, row.headers[level]) << "level " << level + 1;
        EXPECT_DOUBLE_EQ(sheet->paragraph()->size, row.paragraph);
        EXPECT_DOUBLE_EQ(sheet->footnote()->size, row.footnote);
        EXPECT_DOUBLE_EQ(sheet->code()->size, row.code);
        EXPECT_DOUBLE_EQ(sheet->listItem()->paragraphSpacing, row.listItemSpacing);
        EXPECT_DOUBLE_EQ(sheet->leadingIndentForUnorderedList(), row.unordered);
        EXPECT_DOUBLE_EQ(sheet->leadingIndentForOrderedList(), row.ordered);
        EXPECT_DOUBLE_EQ(sheet->extendedleadingIndentForOrderedList(), row.extended);
        EXPECT_DOUBLE_EQ(sheet->quoteAuthor()->size, row.author);
    }
}

TEST(ScherzkeksTheme, TextStylesOfAnOrdinarySlide)
{
    const auto sheet = sheetFor(SlideKind::text);
    const TextStyle& paragraph = *sheet->paragraph();
    EXPECT_EQ(paragraph.family, QStringLiteral("Source Sans Pro"));
    EXPECT_EQ(paragraph.weight, 8);
    EXPECT_EQ(paragraph.alignment, 2u);
    EXPECT_DOUBLE_EQ(paragraph.lineHeightMultiple, 0.8);
    EXPECT_EQ(paragraph.removeFontTrait, FontTrait::Bold);

    // The two largest levels in the header face, the others in the text's.
    for (const TextStylePtr& header : {sheet->header1(), sheet->header2()}) {
        EXPECT_EQ(header->family, QStringLiteral("Amatic"));
        EXPECT_EQ(header->fontTrait, FontTrait::Bold);
        EXPECT_EQ(header->alignment, 2u);
        EXPECT_DOUBLE_EQ(header->lineHeightMultiple, 0.8);
    }
    for (const TextStylePtr& header : {sheet->header3(), sheet->header4()}) {
        EXPECT_EQ(header->family, QStringLiteral("Source Sans Pro"));
        EXPECT_EQ(header->removeFontTrait, FontTrait::Bold);
    }
    EXPECT_EQ(sheet->header5(), sheet->header4());
    EXPECT_EQ(sheet->header6(), sheet->header4());
    EXPECT_EQ(sheet->list(), sheet->paragraph());

    const TextStyle& code = *sheet->code();
    EXPECT_EQ(code.family, QStringLiteral("Source Code Pro"));
    EXPECT_EQ(code.weight, 7);
    EXPECT_EQ(code.alignment, 0u);
    EXPECT_DOUBLE_EQ(code.lineHeightMultiple, 1);
    EXPECT_EQ(sheet->inlineCodeBlock()->family, QStringLiteral("Source Code Pro"));
    EXPECT_TRUE(TextStyle::isUnset(sheet->inlineCodeBlock()->size));

    EXPECT_EQ(sheet->footer()->alignment, 2u);
    EXPECT_DOUBLE_EQ(sheet->footer()->size, 14);
    EXPECT_EQ(sheet->slideNumber()->alignment, 2u);
    EXPECT_EQ(sheet->strong()->removeFontTrait, FontTrait::Bold);
    EXPECT_EQ(sheet->emphasis()->removeFontTrait, FontTrait::Bold);
    EXPECT_EQ(sheet->emphasis()->underlineStyle, UnderlineStyle::Thick);
    EXPECT_EQ(sheet->tableHeader()->letterCase, 1);
    EXPECT_EQ(sheet->tableHeader()->alignment, 0u);
    EXPECT_EQ(sheet->tableCell()->alignment, 0u);
    ASSERT_TRUE(sheet->tableStyleDescriptor());
    EXPECT_EQ(*sheet->tableStyleDescriptor(), TableStyleDescriptor(35, 2));
    EXPECT_EQ(sheet->unorderedListBullet(), QStringLiteral("·"));
    EXPECT_EQ(sheet->quoteAuthorPrefix(), QStringLiteral("— "));
    EXPECT_EQ(sheet->consolidatedSlideNumberSuffix(), QStringLiteral(" — "));
}

TEST(ScherzkeksTheme, QuotesAreStyledOnlyWhenAloneOnTheirSlide)
{
    const struct {
        const char* name;
        QString markdown;
        double quote, author, spacingBefore;
    } rows[] = {
        {"no image", SlideKind::quoteOnly, 140, 40, 48},
        {"right image", SlideKind::quoteOnlyRightImage, 65, 40 * f, 22.285714285714285},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = sheetFor(row.markdown);
        ASSERT_TRUE(sheet->blockQuote());
        EXPECT_EQ(sheet->blockQuote()->family, QStringLiteral("Amatic"));
        EXPECT_EQ(sheet->blockQuote()->fontTrait, FontTrait::Bold);
        EXPECT_DOUBLE_EQ(sheet->blockQuote()->size, row.quote);
        EXPECT_DOUBLE_EQ(sheet->quoteAuthor()->size, row.author);
        EXPECT_DOUBLE_EQ(sheet->quoteAuthor()->paragraphSpacingBefore, row.spacingBefore);
    }
    // Elsewhere quote text keeps the attributes of the text around it.
    const auto sheet = sheetFor(QStringLiteral("# Title\n\n> Small steps\n> -- Someone"));
    EXPECT_FALSE(sheet->blockQuote());
    const TextAttributes around = textIn("Source Sans Pro", 8, 0, 55, hex("FFFBDF"));
    EXPECT_EQ(sheet->blockQuoteAttributesForAttributes(around), around);
    EXPECT_TRUE(TextStyle::isUnset(sheet->quoteAuthor()->paragraphSpacingBefore));
    EXPECT_DOUBLE_EQ(sheet->quoteAuthor()->size, 40);
}

TEST(ScherzkeksTheme, ColoursTurnRoundOnSlidesWithBackgroundPictures)
{
    const auto sheet = sheetFor(backgroundImage, 2);
    ASSERT_TRUE(sheet->slide()->hasBackgroundImages());
    EXPECT_EQ(sheet->backgroundColor(), hex("FFFFFF"));
    const QColor schemeBackground = hex("00A3B2");
    for (const auto& [name, style] : sheet->namedTextStyles()) {
        SCOPED_TRACE(name.toStdString());
        if (style && style->color && name != QStringLiteral("strong") && name != QStringLiteral("link")) {
            EXPECT_EQ(style->color, schemeBackground);
        }
    }
    EXPECT_EQ(sheet->paragraph()->color, schemeBackground);
    EXPECT_EQ(sheet->header1()->color, schemeBackground);
    EXPECT_EQ(sheet->header3()->color, schemeBackground);
    EXPECT_EQ(sheet->code()->color, schemeBackground);
    EXPECT_EQ(sheet->strong()->color, hex("FCA4C5"));

    const auto veil = std::dynamic_pointer_cast<OverlayFilter>(sheet->imageFilter());
    ASSERT_TRUE(veil);
    EXPECT_EQ(veil->overlayColor, hex("FFFBDF"));
    EXPECT_EQ(veil->minimumOpacity, 0.5);
    EXPECT_EQ(veil->maximumOpacity, 0.85);
}

TEST(ScherzkeksTheme, EmphasisInTheHeaderFaceIsAHardShadow)
{
    EXPECT_EQ(ScherzkeksStylesheet::shadowOffsetForDistance(4, -7.16197243913529), QSizeF(2.5523419195436707, -3.0798621277161304));
    const auto shadeOf = [](const QColor& background, double fraction, const QColor& towards) {
        const QColor c = background.toRgb();
        const auto mix = [&](double from, double to) { return from * (1 - fraction) + to * fraction; };
        return QColor::fromRgbF(mix(c.redF(), towards.redF()), mix(c.greenF(), towards.greenF()), mix(c.blueF(), towards.blueF()));
    };
    const struct {
        const char* name;
        QString markdown;
        std::size_t scheme;
        QColor shadow;
    } rows[] = {
        {"bright background darkens", SlideKind::text, 0, shadeOf(hex("D22369"), 0.7, Qt::black)},
        {"dark background lightens", SlideKind::text, 5, shadeOf(hex("000000"), 0.4, Qt::white)},
        {"white slide under pictures", backgroundImage, 5, shadeOf(hex("FFFFFF"), 0.7, Qt::black)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = sheetFor(row.markdown, row.scheme);
        const StylesheetAttributes paragraph = sheet->paragraphAttributesForAttributes(std::nullopt);
        for (std::uint64_t level : {1, 2}) {
            SCOPED_TRACE(level);
            const StylesheetAttributes header = sheet->headerAttributesForAttributes(paragraph, nullptr, level);
            ASSERT_TRUE(header && header->font);
            EXPECT_EQ(FontManager::sharedInstance().familyNameOfFont(*header->font), QStringLiteral("Amatic"));
            const StylesheetAttributes emphasis = sheet->emphasisAttributesForAttributes(header);
            ASSERT_TRUE(emphasis && emphasis->shadow);
            const double distance = 0.04 * header->font->pointSize;
            EXPECT_DOUBLE_EQ(emphasis->shadow->offset.x(), distance * 0.6380854798859177);
            EXPECT_DOUBLE_EQ(emphasis->shadow->offset.y(), distance * -0.7699655319290326);
            EXPECT_EQ(emphasis->shadow->blurRadius, 0.0);
            EXPECT_TRUE(colorNear(emphasis->shadow->color, row.shadow));
            EXPECT_FALSE(emphasis->underlineStyle);
            EXPECT_FALSE(emphasis->underlineWidth);
            EXPECT_EQ(emphasis->font, header->font);
        }
    }
    const auto sheet = sheetFor(SlideKind::headerOnly);
    const auto shadow = sheet->emphasisAttributesForAttributes(textIn("Amatic", 9, FontTrait::Bold, 100, Qt::white))->shadow;
    ASSERT_TRUE(shadow);
    EXPECT_DOUBLE_EQ(shadow->offset.x(), 2.5523419195436707);
    EXPECT_DOUBLE_EQ(shadow->offset.y(), -3.0798621277161304);
}

TEST(ScherzkeksTheme, EmphasisElsewhereIsAThickUnderlineSizedByTheText)
{
    const auto sheet = sheetFor(SlideKind::text);
    const struct {
        double size, width, offset;
    } rows[] = {{40, 3, 5}, {49.9, 3, 5}, {50, 4, 7}, {55, 4, 7}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        // Body text is semibold (weight 8); removing bold keeps that weight.
        const auto emphasis = sheet->emphasisAttributesForAttributes(textIn("Source Sans Pro", 8, 0, row.size, Qt::white));
        ASSERT_TRUE(emphasis && emphasis->font);
        EXPECT_EQ(emphasis->underlineStyle, UnderlineStyle::Thick);
        EXPECT_EQ(emphasis->underlineWidth, row.width);
        EXPECT_EQ(emphasis->underlineOffset, row.offset);
        EXPECT_FALSE(emphasis->font->isBold());
        EXPECT_FALSE(emphasis->shadow);
    }
    // A header of the third level is in the text face: underlined too.
    const auto header3 = sheet->headerAttributesForAttributes(sheet->paragraphAttributesForAttributes(std::nullopt), nullptr, 3);
    const auto emphasis = sheet->emphasisAttributesForAttributes(header3);
    EXPECT_EQ(emphasis->underlineStyle, UnderlineStyle::Thick);
    EXPECT_FALSE(emphasis->shadow);

    const auto strong = sheet->strongAttributesForAttributes(textIn("Source Sans Pro", 8, 0, 55, Qt::white));
    EXPECT_EQ(strong->foregroundColor, hex("F8C045"));
    EXPECT_FALSE(strong->font->isBold());
}

TEST(ScherzkeksTheme, StrikethroughWidthBySize)
{
    const auto sheet = sheetFor(SlideKind::text);
    const struct {
        double size, width;
    } rows[] = {{20, 3}, {49.9, 3}, {50, 4}, {139.9, 4}, {140, 8}, {180, 8}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        const auto struck = sheet->strikethroughAttributesForAttributes(textIn("Source Sans Pro", 8, 0, row.size, Qt::white));
        EXPECT_EQ(struck->strikethroughStyle, UnderlineStyle::Single);
        EXPECT_EQ(struck->strikethroughWidth, row.width);
    }
}

TEST(ScherzkeksTheme, CentredUnlessAHeaderLeadsOtherContent)
{
    const struct {
        const char* name;
        QString markdown;
        bool centred;
    } rows[] = {
        {"header then text", SlideKind::text, false},
        {"text then header", QStringLiteral("Some text\n\n# Title"), true},
        {"headers only", SlideKind::headerOnly, true},
        {"quote only", SlideKind::quoteOnly, true},
        {"nothing in the foreground", QStringLiteral("![](picture.png)"), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(sheetFor(row.markdown)->centerForegroundViews(), row.centred);
    }
}

TEST(ScherzkeksTheme, InsetsByAspectRatioAndFooter)
{
    const struct {
        const char* name;
        QString markdown;
        std::int64_t aspect;
        EdgeInsets content, footer;
    } rows[] = {
        {"16:9", SlideKind::text, AspectRatio16x9, {60, 60, 60, 60}, {0, 60, 35, 60}},
        {"4:3", SlideKind::text, AspectRatio4x3, {60, 48, 60, 48}, {0, 48, 35, 48}},
        {"4:3 with a footer", SlideKind::withFooter, AspectRatio4x3, {60, 48, 35, 48}, {0, 48, 35, 48}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = sheetFor(row.markdown, 0, row.aspect);
        EXPECT_EQ(sheet->contentInsets(), row.content);
        EXPECT_EQ(sheet->footerInsets(), row.footer);
    }
}

TEST(ScherzkeksTheme, LayoutRulesByTheSlidesFacts)
{
    const auto tail = [](double footnoteSpacing, double bottom) {
        return std::vector<LayoutRule>{
            {double(0x10000000000), 5, 0, double(0x10000000000), 4, footnoteSpacing},
            {double(0xC000000000), 5, 0, double(0x10000000000), 4, bottom},
            {0, 1, 0, double(0x10000000000), 4, bottom},
            {0, 1, 0, double(0xC000000000), 4, 35},
        };
    };
    const auto bodyRules = [](double blockSpacing) {
        return std::vector<LayoutRule>{
            {0, 0, 0, 0xFF00, 5, -60},     {0, 0, 0, 0xFF, 2, -91},        {0, 0, 1, 0xFF, 5, -30},
            {0xFF, 4, 0, 0xFF, 5, -50},    {0xFF00, 4, 0, 0xFF, 5, -100},  {0xFF00, 4, 0, 0xFF00, 5, blockSpacing},
            {0xFF, 0, 2, 0xFF00, 5, -210}, {0xFF, 4, 1, 0xFF00, 5, -70},
        };
    };
    const struct {
        const char* name;
        QString markdown;
        std::vector<LayoutRule> rules;
    } rows[] = {
        {"text", SlideKind::text, concatenated(bodyRules(-50), tail(20, 60))},
        {"right image", SlideKind::rightImage, concatenated(bodyRules(-50 * f), tail(20 * f, 60))},
        {"footer", SlideKind::withFooter, concatenated(bodyRules(-50), tail(20, 35))},
        {"headers only", SlideKind::headerOnly, concatenated({{0xFF, 4, 0, 0xFF, 5, -60}}, tail(20, 60))},
        {"fit header", SlideKind::fitHeader, concatenated({{0xFF, 7, 0, 0xFF, 5, -30}}, tail(20, 60))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(layoutRulesOf(*sheetFor(row.markdown)), row.rules);
    }
}

TEST(ScherzkeksTheme, OrderedListsIndentFromTheTenthItemOn)
{
    const auto sheet = sheetFor(SlideKind::text);
    for (const std::uint64_t count : {9u, 12u}) {
        SCOPED_TRACE(count);
        for (std::uint64_t index = 0; index < count; ++index)
            EXPECT_EQ(sheet->orderedListIndentForItemAtIndex(index, count), index > 8 ? 80.0 : 52.0) << "item " << index;
    }
}
