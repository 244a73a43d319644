/*
 * Checks the Work theme from three sides: the styles and attribute hooks of its stylesheets, its
 * eight colour schemes, and the registry of built-in themes, which falls back to Work. The helpers
 * reach a stylesheet by way of a deck: they find the variant by its identifier, get a theme with
 * that variant, prepare the stylesheets for the deck and then read them from the theme.
 * WorkThemeHooks gives its tests one such stylesheet, and BuiltinRegistry sets up a ThemeManager
 * with settings kept in a temporary folder.
 */
#include "BuiltinThemeTestSupport.h"

#include "foundation/Services.h"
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

// Takes the digits without a leading "#".
QColor hex(const char* digits)
{
    return colorWithHexColorString(QString::fromLatin1(digits));
}

// The Work stylesheets of a deck in one scheme.
std::vector<std::shared_ptr<const WorkStylesheet>> workStylesheets(const QString& markdown, const QString& scheme = QStringLiteral("scheme1"))
{
    WorkTheme registered;
    // Stays null when no scheme has the identifier, and is then passed on as null.
    ThemeVariant::Ptr variant;
    for (const ThemeVariant::Ptr& v : registered.variants())
        if (v->identifier() == scheme)
            variant = v;
    const Theme::Ptr theme = registered.themeWithVariant(variant);
    // The stylesheets are made for a given deck and aspect ratio, so this call comes before they
    // are read below.
    theme->prepareStylesheetsForSlideDeck(deckOfMarkdown(markdown), AspectRatio::Ratio16x9);
    // Gets one entry for each stylesheet of the theme. One of another class would show up as a
    // null entry, not as a gap, so positions still match.
    std::vector<std::shared_ptr<const WorkStylesheet>> result;
    for (const Theme::StylesheetPtr& stylesheet : theme->stylesheetsForSlides())
        result.push_back(std::dynamic_pointer_cast<const WorkStylesheet>(stylesheet));
    return result;
}

// The first stylesheet of the deck, or null if the deck has none.
std::shared_ptr<const WorkStylesheet> workStylesheet(const QString& markdown, const QString& scheme = QStringLiteral("scheme1"))
{
    auto stylesheets = workStylesheets(markdown, scheme);
    return stylesheets.empty() ? nullptr : stylesheets.front();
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
    // Work gives no style of its own for these three, and an absent style tests false.
    EXPECT_FALSE(stylesheet->unorderedListBulletStyle());
    EXPECT_FALSE(stylesheet->orderedListNumberStyle());
    EXPECT_FALSE(stylesheet->consolidatedSlideNumberSuffix());
}

// Each test gets a fresh stylesheet of the first scheme. The given text colour differs from the
// strong colour, so a result shows at once whether a hook kept the colour or replaced it.
class WorkThemeHooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_stylesheet = workStylesheet(QStringLiteral("# Title\n\nText"));
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use
        // m_stylesheet without a check of their own.
        ASSERT_TRUE(m_stylesheet);
    }
    std::shared_ptr<const WorkStylesheet> m_stylesheet;
    const QColor m_strong = hex("52FAFF");
    const QColor m_textColor = QColor(Qt::red);
};

TEST_F(WorkThemeHooks, EmphasisOnBlackTextLightensItAndKeepsItsColour)
{
    // The arguments after the family are the traits, the weight and the point size.
    const TextAttributes black = attributesWithFont(bundledFont(QStringLiteral("Work Sans"), 0, 11, 72), m_textColor);
    // Makes sure the font really has weight 11. With any other weight the hook would take its
    // colour branch, and the checks below would fail for the wrong reason.
    ASSERT_EQ(Services::current().fontManager().weightOfFont(*black.font), 11);

    const StylesheetAttributes result = m_stylesheet->emphasisAttributesForAttributes(black);
    ASSERT_TRUE(result && result->font);
    EXPECT_EQ(result->foregroundColor, m_textColor);
    // The step down from 11 to 5 is what sets the emphasis apart here, as colour and size stay the
    // same.
    EXPECT_EQ(Services::current().fontManager().weightOfFont(*result->font), 5);
    EXPECT_FALSE(Services::current().fontManager().traitsOfFont(*result->font) & FontTrait::Bold);
    EXPECT_DOUBLE_EQ(result->font->pointSize, 72);
}

TEST_F(WorkThemeHooks, EmphasisOnOtherWeightsTakesTheStrongColour)
{
    // Weight 9 is the one the bold font of the next test has. It takes the colour branch like
    // weight 5, so the choice depends on weight 11 and not on the text being bold.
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
    // Either the font or the colour changes, not both. Bold text cannot show strength by turning
    // bold, so it keeps its font and takes the strong colour; regular text turns bold and keeps
    // its colour.
    const TextAttributes bold = attributesWithFont(bundledFont(QStringLiteral("Work Sans"), FontTrait::Bold, 9, 40), m_textColor);
    const StylesheetAttributes onBold = m_stylesheet->strongAttributesForAttributes(bold);
    ASSERT_TRUE(onBold);
    EXPECT_EQ(onBold->foregroundColor, m_strong);
    EXPECT_EQ(onBold->font, bold.font);

    const TextAttributes regular = attributesWithFont(bundledFont(QStringLiteral("Work Sans"), 0, 5, 40), m_textColor);
    const StylesheetAttributes onRegular = m_stylesheet->strongAttributesForAttributes(regular);
    ASSERT_TRUE(onRegular && onRegular->font);
    EXPECT_EQ(onRegular->foregroundColor, m_textColor);
    EXPECT_TRUE(Services::current().fontManager().traitsOfFont(*onRegular->font) & FontTrait::Bold);
}

TEST_F(WorkThemeHooks, BackgroundImagesAreVeiledInTheSchemesBackgroundColour)
{
    const auto filter = std::dynamic_pointer_cast<const OverlayFilter>(m_stylesheet->imageFilter());
    ASSERT_TRUE(filter);
    // The same colour as the swatch of the first scheme, which the fixture uses by default.
    EXPECT_EQ(filter->overlayColor, hex("0E1B23"));
    EXPECT_DOUBLE_EQ(filter->minimumOpacity, 0.5);
    EXPECT_DOUBLE_EQ(filter->maximumOpacity, 0.85);
    // Two calls give two filter objects; the comparison is between pointers.
    EXPECT_NE(m_stylesheet->imageFilter(), m_stylesheet->imageFilter());
}

TEST(WorkThemeSchemes, EightSchemesNamedInOrderWithWorksFonts)
{
    WorkTheme theme;
    // Asked for twice in order to compare the two lists in the loop.
    const auto first = theme.variants();
    const auto second = theme.variants();
    ASSERT_EQ(first.size(), 8u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        // Names count from 1, so index 0 is "Scheme1" with the identifier "scheme1".
        EXPECT_EQ(first[i]->name, QStringLiteral("Scheme%1").arg(i + 1));
        EXPECT_EQ(first[i]->identifier(), QStringLiteral("scheme%1").arg(i + 1));
        EXPECT_TRUE(std::dynamic_pointer_cast<WorkVariant>(first[i]));
        // Equal in value but, as the next check shows, not the same object: each call to
        // variants() hands out its own.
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
    // In order: background, text and accent. Work answers the accent as its strong colour.
    const ThemeOverrideColors colors{QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)};
    // The theme and its list are temporaries that are gone after this statement; the copy lives on
    // through its own shared pointer.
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

// Members are destroyed in reverse order: first the registry, then the defaults its configuration
// was built from, and last the folder with the defaults file. Keep them declared in this order.
class BuiltinRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // A file in a new temporary folder gives each test empty settings and leaves the user's
        // own alone.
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
    // A scheme counts only together with a theme that is found. Work has eight schemes, so
    // "scheme9" ends at its first; with an unknown theme "scheme3" is not carried over to Work,
    // and the result is Scheme1, not Scheme3.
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
        // The descriptor uses the lower-case identifier, while variantName() answers the name with
        // its capital.
        EXPECT_EQ(theme->variantName(), QString::fromLatin1(row.expectedScheme));
    }
}

} // namespace
} // namespace sm::test
