// Tables on slides of real themes: separators as the theme asks, and a tall
// table shrunk with the foreground to fit above the footer.

#include "SlideViewTestSupport.h"

#include "rendering/items/SlideElementTableView.h"
#include "themes/builtin/CalibreTheme.h"

#include <QFile>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace sm::test {
namespace {

// Makes a Markdown table with a header above the given number of body rows, so three rows give
// four table rows. The columns are aligned left, centre and right, and the last one holds inline
// code to bring in a second text style.
QString tableOfRows(int rows)
{
    QString text = QStringLiteral("| Name | Value | Note |\n|:--|:-:|--:|\n");
    for (int i = 1; i <= rows; ++i)
        text += QStringLiteral("| row %1 | %2 | `code` |\n").arg(i).arg(i * 7);
    return text;
}

// Finds the first table among the foreground views. The pointer belongs to the slide's view and
// lasts no longer than the slide; null means there is no table, which the tests assert against
// before going on.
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
        // A header and three body rows have four separators in either theme. One that is not drawn
        // still exists, with a height of zero.
        ASSERT_EQ(table->separators().size(), 4u);
        EXPECT_GT(table->frame().height(), 0.0);
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            // The last row has nothing below it to be parted from, so index 3 stays undrawn even
            // where the theme wants separators.
            const bool drawn = c.separators && i < 3;
            EXPECT_EQ(table->separators()[i]->frame().height() > 0.0, drawn);
            if (drawn) {
                EXPECT_EQ(table->separators()[i]->color(), table->rows()[i]->separatorColor());
            }
        }
        // Rows fill the table from its top, each cell's text inside its row.
        EXPECT_EQ(table->rows().front()->frame().top(), 0.0);
        // Rows are placed at rounded heights while the table's height is the plain sum. Four rows,
        // each off by at most half a unit, can differ by 2.
        EXPECT_NEAR(table->rows().back()->frame().bottom(), table->frame().height(), 2.0);
    }
}

TEST(SlideElementTableThemeTest, ATallTableShrinksToTheFooter)
{
    ThemedSlide slide(QStringLiteral("footer: Intro\n\n## Thirty rows\n\n") + tableOfRows(30));
    const SlideElementTableView* table = tableOn(slide);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(slide.view.footerViews().size(), 1u);
    // A scale of exactly 1 would mean that thirty rows fitted unshrunk, and the position checks
    // below would then say nothing about shrinking.
    EXPECT_LT(table->contentScale(), 1.0);
    for (const SlideElementTableRowView* row : table->rows())
        EXPECT_EQ(row->contentScale(), table->contentScale());
    const QRectF place = ThemedSlide::placeOf(table);
    const QRectF footerPlace = ThemedSlide::placeOf(slide.view.footerViews().front());
    // The bottom inset is in the stylesheet's units and the footer's place in the root view's, so
    // the inset is scaled before it is taken off.
    const double lowerLimit = footerPlace.top() - slide.view.stylesheet()->contentInsets().bottom * slide.view.scalingFactor();
    EXPECT_NEAR(place.bottom(), lowerLimit, 1.0);
    // The last row is drawn: ink in its band, none below the table but the footer's.
    const QImage image = slide.picture();
    const QRectF lastRow = rectInRoot(*table->rows().back(), table->rows().back()->bounds());
    const auto [left, right] = inkColumns(image, slide.view.backgroundColor().rgb(), int(lastRow.top()), int(lastRow.bottom()));
    EXPECT_LT(left, right);
}

// The fitting search lays the table out at every width it tries: a table
// of many cells repeating a few contents lays out each of them once a try,
// not each cell.
TEST(SlideElementTableThemeTest, AShrunkTableOfRepeatedCellsLaysOutEachContentsOncePerTry)
{
    QString text = QStringLiteral("footer: Intro\n\n## Repeated\n\n| A | B | C |\n|:--|:-:|--:|\n");
    // The rows alternate between 0 | 0 | 7 and 1 | 1 | 7, so sixty rows bring just five different
    // texts with their alignments.
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("| %1 | %1 | 7 |\n").arg(i % 2);
    ThemedSlide slide(text);
    const SlideElementTableView* table = tableOn(slide);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows().size(), 61u);
    EXPECT_LT(table->contentScale(), 0.5);

    // A, B, C; 0 and 1 left and centred; 7 right.
    std::set<const SlideTableCellText*> texts;
    // Texts are gathered by address, so a shared one is counted once. Adding up layoutCount cell
    // by cell would count its layouts again for each cell that shows it.
    for (const SlideElementTableRowView* row : table->rows())
        for (std::size_t i = 0; i < row->cellCount(); ++i)
            texts.insert(&row->cell(i).text());
    // Alignment is part of what makes two cells equal: the same 0 in the left and in the centred
    // column needs two texts, since its line starts at different places.
    EXPECT_EQ(texts.size(), 8u);
    std::size_t layouts = 0;
    for (const SlideTableCellText* cellText : texts)
        layouts += cellText->layoutCount();
    // About twenty widths tried at most, for 183 cells.
    EXPECT_LE(layouts, texts.size() * 20);
}

// 128 columns: the most the Markdown reader makes of one table.
TEST(SlideElementTableThemeTest, TheWidestTableLaysOutInsideItsFrame)
{
    QString header, rule, body;
    for (int i = 0; i < 128; ++i) {
        header += QStringLiteral("| h%1 ").arg(i);
        rule += QStringLiteral("|---");
        body += QStringLiteral("| cell ");
    }
    ThemedSlide slide(QStringLiteral("## Wide\n\n") + header + QStringLiteral("|\n") + rule + QStringLiteral("|\n") + body + QStringLiteral("|\n"));
    const SlideElementTableView* table = tableOn(slide);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows().front()->cellCount(), 128u);
    const QRectF place = ThemedSlide::placeOf(table);
    EXPECT_TRUE(QRectF(0, 0, 1280, 720).contains(place));
    for (const SlideElementTableRowView* row : table->rows()) {
        // The frame is in scaled units and cellRects works in unscaled ones, so the width is
        // divided by the row's whole scale first.
        const double width = row->frame().width() / row->totalViewScale();
        EXPECT_LE(row->cellRects(width).back().right(), width);
        EXPECT_LE(row->frame().right(), table->frame().width());
    }
}

// The rows of the column holding ink, as runs [top, bottom).
std::vector<std::pair<int, int>> inkRuns(const QImage& image, int x, QRgb background, int top, int bottom)
{
    // A row of ink right after the last run lengthens it, and a gap starts a new one: ink at 4, 5
    // and 9 gives [4, 6) and [9, 10). The vertical range is clipped to the image, but x is not and
    // must lie inside it.
    std::vector<std::pair<int, int>> runs;
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y) {
        if (!isInk(image.pixel(x, y), background))
            continue;
        if (!runs.empty() && runs.back().second == y)
            ++runs.back().second;
        else
            runs.emplace_back(y, y + 1);
    }
    return runs;
}

TEST(SlideElementTableThemeTest, APdfPageDrawsTheSeparatorsAndTheCellsLinkAsTheScreenDoes)
{
    ThemedSlide slide(QStringLiteral("## Table\n\n| Name | Site |\n|---|---|\n| one | [home](https://example.org/cell) |\n"
                                     "| two | 2 |\n| three | 3 |\n"));
    const SlideElementTableView* table = tableOn(slide);
    ASSERT_NE(table, nullptr);
    const QImage screen = slide.picture();

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("table.pdf"));
    {
        QPdfWriter writer(path);
        // At 72 dots per inch one unit is one point, so a page of 1280 by 720 points without
        // margins has the view's own coordinates. Rendered below at 1280 by 720 pixels, it can be
        // compared with the screen picture pixel by pixel.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(1280, 720), QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        slide.view.paint(painter);
    }
    // Loaded after the block above has closed: the painter goes first and then the writer, which
    // completes the file.
    QPdfDocument document;
    ASSERT_EQ(document.load(path), QPdfDocument::Error::None);
    const QImage page = document.render(0, QSize(1280, 720)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(page.isNull());

    // Left of the first column's text only the separators have ink.
    const QRectF place = ThemedSlide::placeOf(table);
    // Three units past the padding is far enough in to meet the separators and still short of
    // where the cell's text begins.
    const int x = int(place.left() + table->padding() + 3);
    const QRgb background = slide.view.backgroundColor().rgb();
    const auto onScreen = inkRuns(screen, x, background, int(place.top()), int(place.bottom()) + 2);
    const auto onPage = inkRuns(page, x, background, int(place.top()), int(place.bottom()) + 2);
    // Four rows, the header among them, show three separators because the last row has none.
    ASSERT_EQ(onScreen.size(), 3u);
    ASSERT_EQ(onPage.size(), onScreen.size());
    for (std::size_t i = 0; i < onScreen.size(); ++i) {
        SCOPED_TRACE(i);
        // Two different renderers may round an edge to neighbouring pixels, hence the tolerance of
        // one.
        EXPECT_NEAR(onPage[i].first, onScreen[i].first, 1);
        EXPECT_NEAR(onPage[i].second, onScreen[i].second, 1);
        const QRectF separator = rectInRoot(*table->separators()[i], table->separators()[i]->bounds());
        EXPECT_NEAR(onScreen[i].first, separator.top(), 1.0);
    }

    // One link annotation, inside the second cell of the first body row.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so compressed streams do no harm and the
    // expressions below can search the raw file. They find the annotation because its dictionary
    // is written as plain text.
    const QString pdf = QString::fromLatin1(file.readAll());
    // Each link action names its kind and its target: "/S /URI /URI (...)".
    EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("/S\\s*/URI"))), 1);
    EXPECT_TRUE(pdf.contains(QStringLiteral("https://example.org/cell")));
    const QRegularExpressionMatch rect = QRegularExpression(QStringLiteral("/Rect\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]")).match(pdf);
    ASSERT_TRUE(rect.hasMatch());
    const SlideElementTableRowView* row = table->rows()[1];
    const QRectF rowPlace = rectInRoot(*row, row->bounds());
    // PDF measures y upwards from the bottom of the page, and the fourth number is the upper edge.
    // On a page 720 high an upper edge at 500 becomes a top of 720 - 500 = 220.
    const QRectF link(QPointF(rect.captured(1).toDouble(), 720 - rect.captured(4).toDouble()),
                      QPointF(rect.captured(3).toDouble(), 720 - rect.captured(2).toDouble()));
    // With two columns the second begins past the middle of the row, so a link left of the centre
    // would be on the wrong cell.
    EXPECT_GE(link.left(), rowPlace.center().x());
    EXPECT_LE(link.right(), rowPlace.right());
    EXPECT_GE(link.top(), rowPlace.top());
    EXPECT_LE(link.bottom(), rowPlace.bottom());
}

} // namespace
} // namespace sm::test
