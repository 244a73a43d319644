// Styles a theme names as one are one object, not equal copies: what a
// hook or an override does to the one holds for the others. The reference
// files show equal values only, so the sharing is checked here.
#include "BuiltInRegistryTestSupport.h"
#include "BuiltinThemeTestSupport.h"

#include <gtest/gtest.h>

namespace sm::test {
namespace {

// Looks up style names in each theme's stylesheet and checks that two names lead to the same
// object. A row gives a theme and its pairs of names; the test fetches that theme from the
// registry, prepares it for a one-slide deck and reads the stylesheet back. The deck has to be
// prepared before the sheet is asked for. The sharing shows in the pointers, so equal but separate
// styles fail.
struct SharedStylesRow {
    const char* theme;
    // Pairs of style names that must be the same object.
    std::vector<std::pair<const char*, const char*>> shared;
};

// Walks the sheet's list and returns the first style with this name, or null when the name is not
// in it.
TextStylePtr styleNamed(const AbstractStylesheet& sheet, const QString& name)
{
    for (const auto& [styleName, style] : sheet.namedTextStyles())
        if (styleName == name)
            return style;
    return nullptr;
}

TEST(SharedStyleObjects, StylesNamedAsOneAreTheSameObject)
{
    const std::pair<const char*, const char*> headers56[] = {{"header5", "header4"}, {"header6", "header4"}};
    // Takes the extra pairs by value and puts the two header pairs in front, so the courier row
    // ends up with three pairs: header5, header6, then list.
    const auto with = [&](std::vector<std::pair<const char*, const char*>> more) {
        more.insert(more.begin(), std::begin(headers56), std::end(headers56));
        return more;
    };
    const SharedStylesRow rows[] = {
        {"courier", with({{"list", "paragraph"}})},
        {"franziska", {{"header5", "header4"}, {"list", "paragraph"}}},
        {"letters from sweden", {{"list", "paragraph"}, {"blockQuote", "paragraph"}, {"quoteAuthor", "paragraph"}}},
        {"merriweather", {{"header5", "header4"}, {"list", "paragraph"}}},
        {"scherzkeks", with({{"list", "paragraph"}})},
        {"simple", with({{"listItem", "paragraph"}})},
        {"sketchnote", with({{"list", "paragraph"}})},
        {"titillium", with({{"footnoteReference", "superscript"}})},
        {"zurich", {{"header6", "header4"}, {"listItem", "paragraph"}}},
        {"fira", with({{"slideNumber", "footer"}, {"list", "paragraph"}})},
        {"ostrich", with({{"slideNumber", "footer"}, {"list", "paragraph"}})},
        {"poster", with({{"slideNumber", "footer"}, {"list", "paragraph"}})},
    };
    const auto registry = builtInThemeRegistry();
    for (const SharedStylesRow& row : rows) {
        SCOPED_TRACE(row.theme);
        const Theme::Ptr theme = registry->themeWithIdentifier(QString::fromLatin1(row.theme));
        ASSERT_TRUE(theme);
        const SlideDeckPtr deck = deckOfMarkdown(QStringLiteral("# Title\n\nText\n\n> A quote\n-- Someone"));
        theme->prepareStylesheetsForSlideDeck(deck, AspectRatio::Ratio16x9);
        const auto sheet = std::dynamic_pointer_cast<const AbstractStylesheet>(theme->stylesheetForSlide(deck->slides().front().get()));
        ASSERT_TRUE(sheet);
        for (const auto& [one, other] : row.shared) {
            SCOPED_TRACE(std::string(one) + " and " + other);
            const TextStylePtr a = styleNamed(*sheet, QString::fromLatin1(one));
            // Without this check two unknown names would both give null and compare equal, and a
            // misspelt row would pass.
            ASSERT_TRUE(a);
            EXPECT_EQ(a, styleNamed(*sheet, QString::fromLatin1(other)));
        }
    }
}

} // namespace
} // namespace sm::test
