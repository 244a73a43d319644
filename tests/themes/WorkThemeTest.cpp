#include "BuiltinThemeTestSupport.h"

#include "platform/UserDefaults.h"
#include "themes/OverlayFilter.h"
#include "themes/ThemeManager.h"
#include "themes/builtin/BuiltInThemes.h"
#include "themes/builtin/WorkTheme.h"

#include "SlidemillLib/Color.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sm::test {
namespace {

QColor hex(const char* digits)
{
    return colorWithHexColorString(QString::fromLatin1(digits));
}

// The Work stylesheets of a deck in one scheme.
std::vector<std::shared_ptr<const WorkStylesheet>> workStylesheets(const QString& markdown, const QString& scheme = QStringLiteral("scheme1"))
{
    WorkTheme registered;
    ThemeVariant::Ptr variant;
    for (const ThemeVariant::Ptr& v : registered.variants())
        if (v->identifier() == scheme)
            variant = v;
    const Theme::Ptr theme = registered.themeWithVariant(variant);
    theme->prepareStylesheetsForSlideDeck(deckOfMarkdown(markdown), AspectRatio16x9);
    std::vector<std::shared_ptr<const WorkStylesheet>> result;
    for (const Theme::StylesheetPtr& stylesheet : theme->stylesheetsForSlides())
        result.push_back(std::dynamic_pointer_cast<const WorkStylesheet>(stylesheet));
    return result;
}

std::shared_ptr<const WorkStylesheet> workStylesheet(const QString& markdown, const QString& scheme = QStringLiteral("scheme1"))
{
    auto stylesheets = workStylesheets(markdown, scheme);
    return stylesheets.empty() ? nullptr : stylesheets.front();
}

TEST(WorkTheme, EachSchemeColoursTheBackgroundHeadersTextAndCode)
{
    struct Row {
        const char* scheme;
        const char* background;
        const char* text;
        const char* strong;
        const char* code;
    };
    const Row rows[] = {
        {"scheme1", "0E1B23", "E7EFF2", "52FAFF", "E7EFF2"}, {"scheme2", "64CAE3", "FFFFFF", "FFFF00", "FFFFFF"},
        {"scheme3", "202326", "deeaff", "F2BE51", "deeaff"}, {"scheme4", "CA73AA", "FFFFFF", "030102", "FFFFFF"},
        {"scheme5", "ff9f1c", "FFFFFF", "b11030", "FFFFFF"}, {"scheme6", "E4E5E5", "003291", "00B4A6", "003291"},
        {"scheme7", "FFFFFF", "000000", "FF2500", "000000"}, {"scheme8", "000000", "FFFFFF", "ffed66", "FFFFFF"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scheme);
        const auto stylesheet = workStylesheet(QStringLiteral("# Header\n\nText"), QString::fromLatin1(row.scheme));
        ASSERT_TRUE(stylesheet);
        EXPECT_EQ(stylesheet->backgroundColor(), hex(row.background));
        EXPECT_EQ(stylesheet->header1()->color, hex(row.text));
        EXPECT_EQ(stylesheet->paragraph()->color, hex(row.text));
        EXPECT_EQ(stylesheet->emphasis()->color, hex(row.strong));
        EXPECT_EQ(stylesheet->code()->color, hex(row.code));
    }
}

TEST(WorkTheme, SizesAndInsetsFollowTheSlidesContent)
{
    struct Row {
        const char* name;
        const char* markdown;
        double header1;
        double header2;
        double lineHeightMultiple;
        double text;
        double code;
        double footnote;
        EdgeInsets contentInsets;
    };
    const Row rows[] = {
        {"only a header", "# Title", 72, 64, 0.9, 40, 37, 24, {50, 80, 50, 80}},
        {"only a header beside a left image", "![left](a.png)\n\n# Title", 64, 40, 0.9, 32, 37 * 0.8, 24 * 0.8, {50, 60, 50, 60}},
        {"header and paragraph", "# Title\n\nText", 40, 27, 1.0, 40, 37, 24, {50, 80, 50, 80}},
        {"header and paragraph beside a right image", "![right](a.png)\n\n# Title\n\nText", 32, 27, 1.0, 32, 37 * 0.8, 24 * 0.8,
         {50, 80, 50, 40}},
        {"header and paragraph beside a left image", "![left](a.png)\n\n# Title\n\nText", 32, 27, 1.0, 32, 37 * 0.8, 24 * 0.8,
         {50, 60, 50, 60}},
        {"a slide with a footer", "slidenumbers: true\n\n# Title\n\nText", 40, 27, 1.0, 40, 37, 24, {50, 80, 40, 80}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto stylesheet = workStylesheet(QString::fromUtf8(row.markdown));
        ASSERT_TRUE(stylesheet);
        EXPECT_DOUBLE_EQ(stylesheet->header1()->size, row.header1);
        EXPECT_DOUBLE_EQ(stylesheet->header2()->size, row.header2);
        EXPECT_DOUBLE_EQ(stylesheet->header1()->lineHeightMultiple, row.lineHeightMultiple);
        EXPECT_DOUBLE_EQ(stylesheet->paragraph()->size, row.text);
        EXPECT_DOUBLE_EQ(stylesheet->code()->size, row.code);
        EXPECT_DOUBLE_EQ(stylesheet->footnote()->size, row.footnote);
        EXPECT_EQ(stylesheet->contentInsets(), row.contentInsets);
        EXPECT_EQ(stylesheet->footerInsets(), (EdgeInsets{0, 80, 40, 80}));
    }
}

TEST(WorkTheme, AQuoteAloneIsLargeCentredAndItsAuthorUprightBelowIt)
{
    struct Row {
        const char* markdown;
        double quoteSize;
        double authorSize;
        double authorSpacing;
    };
    const Row rows[] = {
        {"> Words\n-- Someone", 72, 40, 10},
        {"![right](a.png)\n\n> Words\n-- Someone", 72 * 0.8, 32, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.markdown);
        const auto stylesheet = workStylesheet(QString::fromUtf8(row.markdown));
        ASSERT_TRUE(stylesheet);
        EXPECT_DOUBLE_EQ(stylesheet->blockQuote()->size, row.quoteSize);
        EXPECT_EQ(stylesheet->blockQuote()->alignment, 2u);
        EXPECT_EQ(stylesheet->blockQuote()->fontTrait, 3u);
        EXPECT_DOUBLE_EQ(stylesheet->quoteAuthor()->size, row.authorSize);
        EXPECT_DOUBLE_EQ(stylesheet->quoteAuthor()->paragraphSpacingBefore, row.authorSpacing);
        EXPECT_EQ(stylesheet->quoteAuthor()->removeFontTrait, 3u);
        EXPECT_EQ(stylesheet->quoteAuthor()->weight, 5);
        EXPECT_TRUE(stylesheet->centerForegroundViews());
    }
    const auto ordinary = workStylesheet(QStringLiteral("# Title\n\n> Words"));
    EXPECT_DOUBLE_EQ(ordinary->blockQuote()->size, 40);
    EXPECT_EQ(ordinary->blockQuote()->alignment, 0u);
    EXPECT_DOUBLE_EQ(ordinary->quoteAuthor()->paragraphSpacingBefore, 0);
    EXPECT_FALSE(ordinary->centerForegroundViews());
}

TEST(WorkTheme, StylesNamedAsOneAreTheVerySameObject)
{
    const auto stylesheet = workStylesheet(QStringLiteral("# Title\n\nText"));
    EXPECT_EQ(stylesheet->header5(), stylesheet->header4());
    EXPECT_EQ(stylesheet->header6(), stylesheet->header4());
    EXPECT_EQ(stylesheet->tableHeader(), stylesheet->header1());
    EXPECT_EQ(stylesheet->list(), stylesheet->paragraph());
    // Derived styles are objects of their own.
    EXPECT_NE(stylesheet->listItem(), stylesheet->paragraph());
    EXPECT_NE(stylesheet->header4(), stylesheet->header3());
    EXPECT_FALSE(stylesheet->unorderedListBulletStyle());
    EXPECT_FALSE(stylesheet->orderedListNumberStyle());
    EXPECT_FALSE(stylesheet->consolidatedSlideNumberSuffix());
}

TEST(WorkTheme, LayoutValuesAndTableStyle)
{
    const auto stylesheet = workStylesheet(QStringLiteral("![right](a.png)\n\n# Title\n\nText"));
    EXPECT_DOUBLE_EQ(stylesheet->leadingIndentForUnorderedList(), 44);
    EXPECT_DOUBLE_EQ(stylesheet->leadingIndentForOrderedList(), 44);
    EXPECT_DOUBLE_EQ(stylesheet->extendedleadingIndentForOrderedList(), 78 * 0.8);
    EXPECT_EQ(stylesheet->unorderedListBullet(), QStringLiteral("—"));
    EXPECT_EQ(stylesheet->quoteAuthorPrefix(), QStringLiteral("— "));
    EXPECT_DOUBLE_EQ(stylesheet->listItem()->paragraphSpacing, 12);
    ASSERT_TRUE(stylesheet->tableStyleDescriptor());
    EXPECT_EQ(*stylesheet->tableStyleDescriptor(), TableStyleDescriptor(30.0, 1.5));
}

struct Rule {
    quint64 type1;
    qint64 attribute1;
    qint64 relation;
    quint64 type2;
    qint64 attribute2;
    double constant;
};

std::vector<Rule> rulesOf(const AbstractStylesheet& stylesheet)
{
    std::vector<Rule> rules;
    for (const SlideLayoutDescriptor::Ptr& d : stylesheet.layoutDescriptors().value_or(LayoutDescriptorList{}))
        rules.push_back({d->type1, d->attribute1, d->relation, d->type2, d->attribute2, d->constantBlock(nullptr, nullptr)});
    return rules;
}

void expectRules(const AbstractStylesheet& stylesheet, const std::vector<Rule>& expected)
{
    const std::vector<Rule> actual = rulesOf(stylesheet);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].type1, expected[i].type1);
        EXPECT_EQ(actual[i].attribute1, expected[i].attribute1);
        EXPECT_EQ(actual[i].relation, expected[i].relation);
        EXPECT_EQ(actual[i].type2, expected[i].type2);
        EXPECT_EQ(actual[i].attribute2, expected[i].attribute2);
        EXPECT_DOUBLE_EQ(actual[i].constant, expected[i].constant);
    }
}

std::vector<Rule> commonRules(double scale, double bottomInset)
{
    return {{0, 0, 0, 0xFFFF, 5, -50},
            {0x10000000000, 5, 0, 0x10000000000, 4, 24 * scale},
            {0xC000000000, 5, 0, 0x10000000000, 4, bottomInset},
            {0, 1, 0, 0x10000000000, 4, bottomInset},
            {0, 1, 0, 0xC000000000, 4, 40}};
}

std::vector<Rule> concatenated(std::vector<Rule> a, const std::vector<Rule>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(WorkThemeLayout, AnOrdinarySlideSpacesHeadersAndBlocks)
{
    // Beside an image the spacing between blocks shrinks with the text; with
    // a footer the footnotes stand on the lower inset.
    expectRules(*workStylesheet(QStringLiteral("![right](a.png)\n\n# Title\n\nText")),
                concatenated({{0xFF, 4, 0, 0xFF, 5, -30},
                              {0xFF00, 4, 0, 0xFF, 5, -100},
                              {0xFF00, 4, 0, 0xFF00, 5, -60 * 0.8},
                              {0xFF, 0, 2, 0xFF00, 5, -170},
                              {0xFF, 4, 1, 0xFF00, 5, -90}},
                             commonRules(0.8, 50)));
    const auto withFooter = workStylesheet(QStringLiteral("slidenumbers: true\n\n# Title\n\nText"));
    EXPECT_DOUBLE_EQ(rulesOf(*withFooter)[7].constant, 40);
    EXPECT_DOUBLE_EQ(rulesOf(*withFooter)[2].constant, -60);
}

TEST(WorkThemeLayout, HeaderOnlySlidesStackHeadersByLevel)
{
    expectRules(*workStylesheet(QStringLiteral("# One\n\n## Two")),
                concatenated({{0xFF, 4, 0, 0xFF, 5, -60},
                              {0x1, 4, 0, 0x1, 5, -46},
                              {0x2, 4, 0, 0x2, 5, -41},
                              {0x4, 4, 0, 0x4, 5, -26},
                              {0x8, 4, 0, 0x8, 5, -14}},
                             commonRules(1.0, 50)));
}

TEST(WorkThemeLayout, AFitHeaderPutsEachCapHeightOnThePreviousDescender)
{
    expectRules(*workStylesheet(QStringLiteral("# [fit] Big\n\n## Two")),
                concatenated({{0xFF, 6, 0, 0xFF, 5, 0}}, commonRules(1.0, 50)));
}

class WorkThemeHooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_stylesheet = workStylesheet(QStringLiteral("# Title\n\nText"));
        ASSERT_TRUE(m_stylesheet);
    }
    std::shared_ptr<const WorkStylesheet> m_stylesheet;
    const QColor m_strong = hex("52FAFF");
    const QColor m_textColor = QColor(Qt::red);
};

TEST_F(WorkThemeHooks, EmphasisOnBlackTextLightensItAndKeepsItsColour)
{
    const TextAttributes black = attributesWithFont(bundledFont(QStringLiteral("Work Sans"), 0, 11, 72), m_textColor);
    ASSERT_EQ(FontManager::sharedInstance().weightOfFont(*black.font), 11);

    const StylesheetAttributes result = m_stylesheet->emphasisAttributesForAttributes(black);
    ASSERT_TRUE(result && result->font);
    EXPECT_EQ(result->foregroundColor, m_textColor);
    EXPECT_EQ(FontManager::sharedInstance().weightOfFont(*result->font), 5);
    EXPECT_FALSE(FontManager::sharedInstance().traitsOfFont(*result->font) & FontTrait::Bold);
    EXPECT_DOUBLE_EQ(result->font->pointSize, 72);
}

TEST_F(WorkThemeHooks, EmphasisOnOtherWeightsTakesTheStrongColour)
{
    for (const qint64 weight : {5, 9}) {
        SCOPED_TRACE(weight);
        const TextAttributes text = attributesWithFont(bundledFont(QStringLiteral("Work Sans"), 0, weight, 40), m_textColor);
        const StylesheetAttributes result = m_stylesheet->emphasisAttributesForAttributes(text);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->foregroundColor, m_strong);
        EXPECT_EQ(result->font, text.font);
    }
}

TEST_F(WorkThemeHooks, StrongTextTurnsBoldUnlessAlreadyBoldThenTakesTheStrongColour)
{
    const TextAttributes bold = attributesWithFont(bundledFont(QStringLiteral("Work Sans"), FontTrait::Bold, 9, 40), m_textColor);
    const StylesheetAttributes onBold = m_stylesheet->strongAttributesForAttributes(bold);
    ASSERT_TRUE(onBold);
    EXPECT_EQ(onBold->foregroundColor, m_strong);
    EXPECT_EQ(onBold->font, bold.font);

    const TextAttributes regular = attributesWithFont(bundledFont(QStringLiteral("Work Sans"), 0, 5, 40), m_textColor);
    const StylesheetAttributes onRegular = m_stylesheet->strongAttributesForAttributes(regular);
    ASSERT_TRUE(onRegular && onRegular->font);
    EXPECT_EQ(onRegular->foregroundColor, m_textColor);
    EXPECT_TRUE(FontManager::sharedInstance().traitsOfFont(*onRegular->font) & FontTrait::Bold);
}

TEST_F(WorkThemeHooks, BackgroundImagesAreVeiledInTheSchemesBackgroundColour)
{
    const auto filter = std::dynamic_pointer_cast<OverlayFilter>(m_stylesheet->imageFilter());
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->overlayColor, hex("0E1B23"));
    EXPECT_DOUBLE_EQ(filter->minimumOpacity, 0.5);
    EXPECT_DOUBLE_EQ(filter->maximumOpacity, 0.85);
    EXPECT_NE(m_stylesheet->imageFilter(), m_stylesheet->imageFilter());
}

TEST(WorkThemeSchemes, EightSchemesNamedInOrderWithWorksFonts)
{
    WorkTheme theme;
    const auto first = theme.variants();
    const auto second = theme.variants();
    ASSERT_EQ(first.size(), 8u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(first[i]->name, QStringLiteral("Scheme%1").arg(i + 1));
        EXPECT_EQ(first[i]->identifier(), QStringLiteral("scheme%1").arg(i + 1));
        EXPECT_TRUE(std::dynamic_pointer_cast<WorkVariant>(first[i]));
        EXPECT_EQ(*first[i], *second[i]);
        EXPECT_NE(first[i], second[i]);
        EXPECT_EQ(first[i]->codeColors->size(), 6u);
    }
    const auto& scheme = static_cast<const WorkVariant&>(*first[0]);
    EXPECT_EQ(scheme.headerFont(), QStringLiteral("Work Sans Black"));
    EXPECT_EQ(scheme.textFont(), QStringLiteral("Work Sans"));
    EXPECT_EQ(scheme.codeFont(), QStringLiteral("Inconsolata"));
    EXPECT_EQ(scheme.swatchColor, hex("0E1B23"));
    EXPECT_EQ(theme.identifier(), QStringLiteral("work"));
}

TEST(WorkThemeSchemes, AnOverriddenSchemeAnswersItsNewColours)
{
    const ThemeOverrideColors colors{QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)};
    const ThemeVariant::Ptr copy = WorkTheme().variants().front()->variantByApplyingThemeOverride(&colors);
    const auto scheme = std::dynamic_pointer_cast<WorkVariant>(copy);
    ASSERT_TRUE(scheme);
    EXPECT_EQ(scheme->backgroundColor(), QColor(Qt::red));
    EXPECT_EQ(scheme->textColor(), QColor(Qt::green));
    EXPECT_EQ(scheme->strongColor(), QColor(Qt::blue));
    EXPECT_EQ(scheme->codeFont(), QStringLiteral("Inconsolata"));

    // A slide's colour command reaches its stylesheet.
    const auto stylesheet = workStylesheet(QStringLiteral("[.background-color: #FF0000]\n\n# Title"));
    ASSERT_TRUE(stylesheet);
    EXPECT_EQ(stylesheet->backgroundColor(), QColor(Qt::red));
}

class BuiltinRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_defaults = std::make_unique<UserDefaults>(m_folder.filePath(QStringLiteral("defaults.ini")));
        m_registry = std::make_unique<ThemeManager>(std::make_shared<RezovadorIdeConfiguration>(*m_defaults), builtInThemeRegistrations());
    }
    QTemporaryDir m_folder;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<ThemeManager> m_registry;
};

TEST_F(BuiltinRegistry, WorkComesFirstAndCatchesUnknownNames)
{
    ASSERT_FALSE(m_registry->themes().empty());
    EXPECT_EQ(m_registry->themes().front()->identifier(), QStringLiteral("work"));

    struct Row {
        std::optional<QString> theme;
        std::optional<QString> scheme;
        const char* expectedScheme;
    };
    const Row rows[] = {
        {QStringLiteral("work"), QStringLiteral("scheme3"), "Scheme3"},
        {QStringLiteral("work"), QStringLiteral("scheme9"), "Scheme1"},
        {QStringLiteral("no such theme"), QStringLiteral("scheme3"), "Scheme1"},
        {QStringLiteral("calibre"), std::nullopt, "Scheme1"},
        {std::nullopt, std::nullopt, "Scheme1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.theme.value_or(QStringLiteral("(none)")).toStdString());
        const Theme::Ptr theme = m_registry->themeWithDescriptor(ThemeDescriptor(row.theme, row.scheme));
        ASSERT_TRUE(theme);
        EXPECT_TRUE(std::dynamic_pointer_cast<WorkTheme>(theme));
        EXPECT_EQ(theme->variantName(), QString::fromLatin1(row.expectedScheme));
    }
}

} // namespace
} // namespace sm::test
