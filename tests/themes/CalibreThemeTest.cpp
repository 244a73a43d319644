/*
 * Checks the sizes, emphasis and table styling of the Calibre theme, and its place in the registry
 * of built-in themes. The styling tests get a stylesheet for a kind of slide from stylesheetFor
 * and compare it with fixed numbers or with the attributes they pass in. The registry test builds
 * a ThemeManager on temporary settings, once with the theme's switch off and once with it on.
 */
#include "LibreFamilyTestSupport.h"

#include "platform/UserDefaults.h"
#include "themes/ThemeManager.h"
#include "themes/builtin/BuiltInThemes.h"
#include "themes/builtin/CalibreTheme.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

TEST(CalibreTheme, LargerTextThatShrinksMoreBesideAnImage)
{
    // Despite its name this is two thirds, so 37 * third is about 24.67.
    constexpr double third = 2.0 / 3.0;
    // Beside an image the first size falls from 40 to 32, but later columns shrink to two thirds:
    // 48 to 32, 24 to 16 and 15 to 10. Left and right images differ only in the last two numbers.
    const std::vector<SlideSizes> rows = {
        {"text", SlideKind::text, 40, 27, 24, 18, 1.0, 48, 24, 37, 15, 55, 78, 80, 80},
        {"right image", SlideKind::rightImage, 32, 27, 24, 18, 1.0, 32, 16, 37 * third, 10, 55 * third, 78 * third, 80, 40},
        {"left image", SlideKind::leftImage, 32, 27, 24, 18, 1.0, 32, 16, 37 * third, 10, 55 * third, 78 * third, 60, 60},
        {"headers only", SlideKind::headerOnly, 72, 64, 40, 27, 0.9, 48, 24, 37, 15, 55, 78, 80, 80},
        {"headers only, right image", SlideKind::headerOnlyRightImage, 64, 40, 27, 24, 0.9, 32, 16, 37 * third, 10, 55 * third,
         78 * third, 80, 40},
    };
    for (const SlideSizes& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = stylesheetFor<CalibreTheme>(row.markdown);
        ASSERT_TRUE(sheet);
        expectSizes(*sheet, row);
    }
    const auto text = stylesheetFor<CalibreTheme>(SlideKind::text);
    EXPECT_DOUBLE_EQ(text->quoteAuthor()->size, 48);
    EXPECT_DOUBLE_EQ((*stylesheetFor<CalibreTheme>(SlideKind::rightImage)->layoutDescriptors())[2]->constant, -40);
    EXPECT_DOUBLE_EQ(stylesheetFor<CalibreTheme>(SlideKind::quoteOnly)->blockQuote()->size, 72);
    EXPECT_DOUBLE_EQ(stylesheetFor<CalibreTheme>(SlideKind::quoteOnlyRightImage)->blockQuote()->size, 48);
}

TEST(CalibreTheme, EmphasisIsItalicInTheSurroundingColour)
{
    const auto sheet = stylesheetFor<CalibreTheme>(SlideKind::text);
    // White is passed in as the surrounding colour, and the result must hand it back instead of a
    // colour of the theme.
    const auto emphasis = sheet->emphasisAttributesForAttributes(textIn("Calibre Light", 3, 0, 48, QColor(Qt::white)));
    ASSERT_TRUE(emphasis && emphasis->font);
    EXPECT_TRUE(emphasis->font->isItalic());
    EXPECT_EQ(emphasis->foregroundColor, QColor(Qt::white));
}

TEST(CalibreTheme, TablesWithoutSeparatorsAndTighterCells)
{
    const auto sheet = stylesheetFor<CalibreTheme>(SlideKind::text);
    ASSERT_TRUE(sheet->tableStyleDescriptor());
    EXPECT_EQ(sheet->tableStyleDescriptor()->separatorHeight(), 0.0);
    EXPECT_EQ(sheet->tableStyleDescriptor()->margin(), 30.0);
    const TextAttributes body = textIn("Calibre Light", 3, 0, 48, QColor(Qt::white));
    // The number passed with the body text is the alignment: 2 gives centre, 1 right, and 3 falls
    // back to left.
    const struct {
        const char* name;
        StylesheetAttributes attributes;
        bool bold;
    } rows[] = {
        {"header, centred", sheet->tableHeaderAttributesForAttributes(body, 2), true},
        {"cell, right", sheet->tableCellAttributesForAttributes(body, 1), false},
        // An alignment past centre reads as left.
        {"cell, justified", sheet->tableCellAttributesForAttributes(body, 3), false},
    };
    // These are upper limits, one per row and read with the same index, so a new row needs a limit
    // here too.
    const double lineHeights[] = {0.9, 0.9, 0.9};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        ASSERT_TRUE(rows[i].attributes && rows[i].attributes->paragraphStyle && rows[i].attributes->font);
        // The limit below would also accept zero, so a line height left at zero has to be ruled
        // out separately.
        EXPECT_GT(rows[i].attributes->paragraphStyle->lineHeightMultiple, 0.0);
        EXPECT_LE(rows[i].attributes->paragraphStyle->lineHeightMultiple, lineHeights[i]);
        EXPECT_EQ(rows[i].attributes->font->isBold(), rows[i].bold);
    }
    EXPECT_EQ(rows[0].attributes->paragraphStyle->alignment, TextAlignment::Center);
    EXPECT_EQ(rows[1].attributes->paragraphStyle->alignment, TextAlignment::Right);
    EXPECT_EQ(rows[2].attributes->paragraphStyle->alignment, TextAlignment::Left);
}

namespace {

// The built-in registry's themes with "CalibreEnabled" set as given.
std::vector<QString> builtInThemeNames(bool calibreEnabled)
{
    // Declared first and so destroyed last, after the settings and the registry that use the file
    // inside it. The folder keeps the test away from the user's own settings.
    QTemporaryDir folder;
    UserDefaults defaults(folder.filePath(QStringLiteral("defaults.ini")));
    // The switch is stored before the registry is built, so the registrations can take it into
    // account.
    defaults.setValue(RezovadorIdeConfiguration::CalibreThemeEnabledKey, calibreEnabled);
    const ThemeManager registry(std::make_shared<RezovadorIdeConfiguration>(defaults), builtInThemeRegistrations());
    std::vector<QString> names;
    for (const Theme::Ptr& theme : registry.themes())
        names.push_back(theme->name());
    return names;
}

} // namespace

TEST(CalibreTheme, RegisteredFirstOnlyWhenSwitchedOn)
{
    const QStringList order = {"Calibre", "Work", "Simple", "Libre", "Huerta", "Ostrich", "Courier", "Titillium", "Fira",
                               "Merriweather", "Next", "Olive Green", "Plain Jane", "Business Class", "Zurich", "Poster",
                               "Franziska", "Letters from Sweden", "Sketchnote", "Scherzkeks"};
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        const std::vector<QString> names = builtInThemeNames(enabled);
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), enabled ? QStringLiteral("Calibre") : QStringLiteral("Work"));
        // Counting also catches a theme that is registered twice.
        EXPECT_EQ(std::count(names.begin(), names.end(), QStringLiteral("Calibre")), enabled ? 1 : 0);
        // Those that exist keep the fixed order.
        qsizetype previous = -1;
        for (const QString& name : names) {
            // An unknown name gives -1, which is not greater than any earlier position, and a
            // repeated name gives the same position again; both fail the check.
            const qsizetype position = order.indexOf(name);
            EXPECT_GT(position, previous) << name.toStdString();
            previous = position;
        }
        for (const char* name : {"Work", "Libre", "Huerta", "Olive Green"})
            EXPECT_NE(std::find(names.begin(), names.end(), QString::fromLatin1(name)), names.end()) << name;
        // The exact list is compared only when the registry holds the full number of themes, 20
        // with Calibre or 19 without, where mid(1) drops the leading "Calibre". With fewer, the
        // relative order and the four names above are what is checked.
        if (names.size() == std::size_t(enabled ? 20 : 19)) {
            EXPECT_EQ(QStringList(names.begin(), names.end()), enabled ? order : order.mid(1));
        }
    }
}
