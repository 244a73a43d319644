// What Ostrich, Poster and Fira share, run for each; and what Ostrich and
// Poster alone share.
#include "CentredThemeTestSupport.h"

#include "themes/builtin/FiraTheme.h"
#include "themes/builtin/OstrichTheme.h"
#include "themes/builtin/PosterTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// A typed test gets one type parameter, so the theme and the stylesheet class it makes travel
// together in this pair. Giving a theme the wrong stylesheet here would break the cast to the
// concrete class in every test that uses it.
template <class T, class S>
struct ThemeClasses {
    using Theme = T;
    using Stylesheet = S;
};
using Ostrich = ThemeClasses<OstrichTheme, OstrichStylesheet>;
using Poster = ThemeClasses<PosterTheme, PosterStylesheet>;
using Fira = ThemeClasses<FiraTheme, FiraStylesheet>;

// Returns the sheet as its concrete class, not as AbstractStylesheet, so that the tests can call
// whatever that class declares. The tests pass markdown alone and get a 16:9 slide.
template <class C>
std::shared_ptr<typename C::Stylesheet> sheetFor(const QString& markdown, AspectRatio aspectRatio = AspectRatio::Ratio16x9)
{
    return builtinStylesheetFor<typename C::Theme, typename C::Stylesheet>(markdown, 0, aspectRatio);
}

// Text in the family and weight at the size, in a plain paragraph style.
TextAttributes fontOf(const char* family, int weight, double size)
{
    // No trait bits and a fixed white: the width tests below vary only the size, and read only
    // line widths, offsets and styles from the result.
    return textIn(QString::fromLatin1(family), weight, 0, size, QColor(Qt::white));
}

template <class C>
class CentredThemes : public ::testing::Test {};
using AllCentred = ::testing::Types<Ostrich, Poster, Fira>;
// Each TYPED_TEST of this suite is compiled and run once for each type in the list, with TypeParam
// set to that pair. A theme added to the list is held to the whole suite.
TYPED_TEST_SUITE(CentredThemes, AllCentred);

template <class C>
class OstrichFamilyThemes : public ::testing::Test {};
using OstrichAndPoster = ::testing::Types<Ostrich, Poster>;
// A suite name is bound to one type list, so the rules that are not asked of Fira need a fixture
// of their own.
TYPED_TEST_SUITE(OstrichFamilyThemes, OstrichAndPoster);

} // namespace

// Centred unless the slide opens with a header followed by other content.
TYPED_TEST(CentredThemes, ForegroundCentredUnlessAHeaderLeads)
{
    // The order decides, not the mere presence of a header: "text then header" is centred although
    // it has one, and so is a slide with headers alone. Just the two rows where a header leads and
    // something else follows expect false.
    const struct {
        const char* name;
        QString markdown;
        bool centred;
    } rows[] = {
        {"header then text", SlideKind::text, false},
        {"header then image", QStringLiteral("# Title\n\n![inline](picture.png)"), false},
        {"headers only", SlideKind::headerOnly, true},
        {"text only", QStringLiteral("Some text"), true},
        {"text then header", QStringLiteral("Some text\n\n# Title"), true},
        {"quote only", SlideKind::quoteOnly, true},
        {"background image only", QStringLiteral("![](picture.png)"), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(sheetFor<TypeParam>(row.markdown)->centerForegroundViews(), row.centred);
    }
}

TYPED_TEST(CentredThemes, InlineCodeAtThreeQuartersOfTheTextSize)
{
    const auto sheet = sheetFor<TypeParam>(SlideKind::text);
    const auto paragraph = sheet->paragraphAttributesForAttributes(std::nullopt);
    ASSERT_TRUE(paragraph && paragraph->font);
    // The paragraph's attributes are passed in as the surrounding text. Size and colour follow
    // that text, while the family comes from the sheet's own inline code style; around 40 point
    // text the code would be 30 points.
    const auto code = sheet->inlineCodeBlockAttributesForAttributes(paragraph);
    ASSERT_TRUE(code && code->font);
    EXPECT_DOUBLE_EQ(code->font->pointSize, paragraph->font->pointSize * 0.75);
    EXPECT_EQ(code->font->family, *sheet->inlineCodeBlock()->family);
    EXPECT_EQ(code->foregroundColor, paragraph->foregroundColor);
}

TYPED_TEST(OstrichFamilyThemes, LinkUnderlinesGrowWithTheFontSize)
{
    const auto sheet = sheetFor<TypeParam>(SlideKind::text);
    // The widths go in steps, and a step's lower bound belongs to it: 250 gives 10 but 249.9 gives
    // 8, and 75 gives 5 but 74.9 gives 4. The offset is expected to equal the width at each size.
    const struct {
        double size, width;
    } rows[] = {{300, 10}, {250, 10}, {249.9, 8}, {150, 8}, {125, 7}, {100, 6}, {90, 6}, {75, 5},
                {74.9, 4}, {60, 4},   {45, 3},    {40, 3},  {39, 2},  {10, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        const auto link = sheet->linkAttributesForAttributes(fontOf("League Gothic", 5, row.size));
        ASSERT_TRUE(link);
        EXPECT_EQ(link->underlineWidth, row.width);
        EXPECT_EQ(link->underlineOffset, row.width);
        EXPECT_EQ(link->underlineStyle, 1);
    }
}

TYPED_TEST(OstrichFamilyThemes, StrikethroughsATenthOfTheSizeOnHeaderOnlySlides)
{
    const auto headers = sheetFor<TypeParam>(SlideKind::headerOnly);
    const auto text = sheetFor<TypeParam>(SlideKind::text);
    // With headers only, the width is a tenth of the size, rounded: 95 gives 9.5 and so 10, while
    // 94 gives 9.4 and so 9. On the text slide it is 6 at 75 and 4 just below. The same size can
    // thus give 10 or 6, which is why each row carries its sheet.
    const struct {
        const char* name;
        std::shared_ptr<typename TypeParam::Stylesheet> sheet;
        double size, width;
    } rows[] = {
        {"headers only", headers, 96, 10},   {"headers only", headers, 95, 10}, {"headers only", headers, 94, 9},
        {"headers only", headers, 240, 24},  {"headers only", headers, 20, 2},  {"text", text, 96, 6},
        {"text", text, 75, 6},               {"text", text, 74.9, 4},           {"text", text, 20, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.size));
        const auto struck = row.sheet->strikethroughAttributesForAttributes(fontOf("League Gothic", 5, row.size));
        ASSERT_TRUE(struck);
        EXPECT_EQ(struck->strikethroughWidth, row.width);
        EXPECT_EQ(struck->strikethroughStyle, 1);
    }
}

// The tenth item on gets the extended indent, however long the list.
TYPED_TEST(OstrichFamilyThemes, OrderedListIndentByItemNotCount)
{
    const auto sheet = sheetFor<TypeParam>(SlideKind::text);
    const double normal = sheet->leadingIndentForOrderedList();
    const double extended = sheet->extendedleadingIndentForOrderedList();
    // Were the two indents equal, the checks below would pass whichever of them was returned.
    ASSERT_NE(normal, extended);
    // Indexes count from zero, so index 9 is the tenth item and the first to need room for two
    // digits.
    for (std::uint64_t index = 0; index < 12; ++index)
        EXPECT_EQ(sheet->orderedListIndentForItemAtIndex(index, 12), index > 8 ? extended : normal) << index;
    // Index 9 lies past the end of a nine item list and still gets the extended indent, which
    // shows that the count has no say.
    EXPECT_EQ(sheet->orderedListIndentForItemAtIndex(8, 9), normal);
    EXPECT_EQ(sheet->orderedListIndentForItemAtIndex(9, 9), extended);

    // The list item's indents follow it.
    const auto paragraph = sheet->paragraphAttributesForAttributes(std::nullopt);
    // The 2 is the factor on the indent: the tenth item's head indent is twice the extended value,
    // the first item's twice the normal one.
    const auto tenth = sheet->listItemAttributesForAttributes(paragraph, 9, 12, 2, true);
    const auto first = sheet->listItemAttributesForAttributes(paragraph, 0, 12, 2, true);
    ASSERT_TRUE(tenth && tenth->paragraphStyle && first && first->paragraphStyle);
    EXPECT_DOUBLE_EQ(tenth->paragraphStyle->headIndent, 2 * extended);
    EXPECT_DOUBLE_EQ(first->paragraphStyle->headIndent, 2 * normal);
}
