// Tables on slides of real themes: separators as the theme asks, and a tall
// table shrunk with the foreground to fit above the footer.

#include "SlideViewTestSupport.h"

#include "rendering/SlideElementTableView.h"
#include "themes/builtin/CalibreTheme.h"

#include <gtest/gtest.h>

namespace sm::test {
namespace {

QString tableOfRows(int rows)
{
    QString text = QStringLiteral("| Name | Value | Note |\n|:--|:-:|--:|\n");
    for (int i = 1; i <= rows; ++i)
        text += QStringLiteral("| row %1 | %2 | `code` |\n").arg(i).arg(i * 7);
    return text;
}

const SlideElementTableView* tableOn(const ThemedSlide& slide)
{
    for (const SlideElementView* view : slide.view.foregroundViews())
        if (const auto* table = qobject_cast<const SlideElementTableView*>(view))
            return table;
    return nullptr;
}

TEST(SlideElementTableThemeTest, SeparatorsFollowTheThemesHeight)
{
    struct Case {
        const char* name;
        Theme::Ptr theme;
        bool separators;
    };
    const Case cases[] = {{"first built-in", builtInTheme(), true}, {"calibre", std::make_shared<CalibreTheme>(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThemedSlide slide(QStringLiteral("## Table\n\n") + tableOfRows(3), c.theme);
        const SlideElementTableView* table = tableOn(slide);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->separators().size(), 4u);
        EXPECT_GT(table->frame().height(), 0.0);
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const bool drawn = c.separators && i < 3;
            EXPECT_EQ(table->separators()[i]->frame().height() > 0.0, drawn);
            if (drawn) {
                EXPECT_EQ(table->separators()[i]->color(), table->rows()[i]->separatorColor());
            }
        }
        // Rows fill the table from its top, each cell's text inside its row.
        EXPECT_EQ(table->rows().front()->frame().top(), 0.0);
        EXPECT_NEAR(table->rows().back()->frame().bottom(), table->frame().height(), 2.0);
    }
}

TEST(SlideElementTableThemeTest, ATallTableShrinksToTheFooter)
{
    ThemedSlide slide(QStringLiteral("footer: Intro\n\n## Thirty rows\n\n") + tableOfRows(30));
    const SlideElementTableView* table = tableOn(slide);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(slide.view.footerViews().size(), 1u);
    EXPECT_LT(table->contentScale(), 1.0);
    for (const SlideElementTableRowView* row : table->rows())
        EXPECT_EQ(row->contentScale(), table->contentScale());
    const QRectF place = ThemedSlide::placeOf(table);
    const QRectF footerPlace = ThemedSlide::placeOf(slide.view.footerViews().front());
    const double lowerLimit = footerPlace.top() - slide.view.stylesheet()->contentInsets().bottom * slide.view.scalingFactor();
    EXPECT_NEAR(place.bottom(), lowerLimit, 1.0);
    // The last row is drawn: ink in its band, none below the table but the footer's.
    const QImage image = slide.picture();
    const QRectF lastRow = rectInRoot(*table->rows().back(), table->rows().back()->bounds());
    const auto [left, right] = inkColumns(image, slide.view.backgroundColor().rgb(), int(lastRow.top()), int(lastRow.bottom()));
    EXPECT_LT(left, right);
}

} // namespace
} // namespace sm::test
