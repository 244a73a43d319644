// The library grid's columns, rows and arrow-key neighbours, on a real
// grid view with the library's sizes.
#include "windows/library/LibraryWindowLayout.h"
#include "windows/library/LibraryCollectionView.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace sm;

namespace {

// Left, top, right, bottom. The negative top pulls the content up: with a header of 70 the first
// row starts at -44 + 70 = 26.
const QMarginsF libraryInsets(30, -44, 30, 0);

// The right inset has no field because it has to equal the left one.
struct ColumnsCase {
    double visibleWidth;
    std::size_t columns;
    double itemPadding;
    double leftInset;
};

class LibraryLayoutColumnsTest : public testing::TestWithParam<ColumnsCase> { };

TEST_P(LibraryLayoutColumnsTest, ColumnsForVisibleWidth)
{
    const ColumnsCase& c = GetParam();
    // Items are 310 wide with gaps of 20, so n columns need n * 310 + (n - 1) * 20 of the width
    // left after the two insets of 30: 640 for two, 970 for three, 1300 for four.
    const LibraryLayoutColumns columns = libraryLayoutColumns(c.visibleWidth, 310, 20, libraryInsets);
    EXPECT_EQ(columns.columns, c.columns) << "width " << c.visibleWidth;
    EXPECT_EQ(columns.itemPadding, c.itemPadding) << "width " << c.visibleWidth;
    EXPECT_EQ(columns.leftInset, c.leftInset) << "width " << c.visibleWidth;
    EXPECT_EQ(columns.rightInset, columns.leftInset) << "the row is centred";
}

// Half of what the columns leave over is added to the inset: for 1400, (1340 - 1300) / 2 + 30 =
// 50. A half point is rounded up: for 1029, (969 - 640) / 2 + 30 = 194.5 becomes 195.
INSTANTIATE_TEST_SUITE_P(
    LibraryWidths, LibraryLayoutColumnsTest,
    testing::Values(
        // 940 available: three columns fit only without their gaps.
        ColumnsCase{1000, 2, 20, 180},
        // Narrower than one column: one column, no padding, centred by a
        // negative margin ((200 - 310) / 2 = -55, plus the 30 inset).
        ColumnsCase{260, 1, 0, -25},
        // 930 to 969 points available: still two.
        ColumnsCase{990, 2, 20, 175}, ColumnsCase{1029, 2, 20, 195},
        // 970 available: three with their two gaps.
        ColumnsCase{1030, 3, 20, 30}, ColumnsCase{1400, 4, 20, 50}));

// A grid view of the library with one section of n items.
class CountingSource : public CollectionViewDataSource {
public:
    // Seven items in two columns make three full rows and a last row of one. A test that changes
    // the counts has to call reloadData() before the layout knows of it.
    std::vector<std::size_t> counts{7};
    std::size_t numberOfSectionsInCollectionView(CollectionView&) override { return counts.size(); }
    std::size_t numberOfItemsInSection(CollectionView&, std::size_t section) override { return counts[section]; }
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& view, const CollectionViewIndexPath& indexPath) override
    {
        return view.dequeueReusableCell(LibraryCollectionView::reuseIdentifier, indexPath);
    }
};

class LibraryWindowLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        view.setDataSource(&source);
        // Without a frame or a scroll bar the visible width is the widget's full 1000, on which
        // the expected positions rest.
        view.setFrameShape(QFrame::NoFrame);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(1000, 700);
        view.show();
        view.reloadData();
        // Lays out now, so the tests can read frames without running the event loop.
        view.layoutIfNeeded();
    }
    // The item comes before the section, as in the index path. The result is dereferenced
    // unchecked, so ask only for items that exist.
    QRectF frame(std::size_t item, std::size_t section = 0) const
    {
        return view.libraryLayout().layoutAttributesForItemAtIndexPath({item, section})->frame;
    }

    // Declared before the view, which keeps a pointer to it, so that it is destroyed after the
    // view.
    CountingSource source;
    LibraryCollectionView view;
};

TEST_F(LibraryWindowLayoutTest, ThousandPointsGiveTwoColumnsInRows218Apart)
{
    ASSERT_EQ(view.visibleSize().width(), 1000);
    EXPECT_EQ(frame(0), QRectF(180, 26, 310, 215));
    // One item and one gap further right: 180 + 310 + 20 = 510.
    EXPECT_EQ(frame(1), QRectF(510, 26, 310, 215));
    EXPECT_EQ(frame(2), QRectF(180, 26 + 218, 310, 215));
    // Item 6 is in row 6 / 2 = 3, column 0. Rows are 218 apart: 215 of item and 3 of spacing.
    EXPECT_EQ(frame(6), QRectF(180, 26 + 3 * 218, 310, 215));
    const LibraryWindowLayout::Section& section = view.libraryLayout().sections().at(0);
    // Four rows have three spacings between them and none after the last: 869.
    EXPECT_EQ(section.height, 4 * 215 + 3 * 3);
    // Top inset, header, rows, footer.
    EXPECT_EQ(view.libraryLayout().collectionViewContentSize().height(), -44 + 70 + section.height + 38);
}

TEST_F(LibraryWindowLayoutTest, EmptySectionKeepsItsHeaderAndFooter)
{
    source.counts = {0, 2};
    view.reloadData();
    view.layoutIfNeeded();
    const auto& sections = view.libraryLayout().sections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].height, 0);
    // The offset is where a section's rows begin, after its header: 134 here, made of the top
    // inset, the empty section's header and footer, and the second header.
    EXPECT_EQ(sections[1].offset, -44 + 70 + 38 + 70);
    EXPECT_EQ(frame(0, 1).top(), sections[1].offset);
}

TEST_F(LibraryWindowLayoutTest, OnlyAWidthChangeLaysOutAgain)
{
    const std::size_t passes = view.libraryLayout().numberOfPasses();
    view.resize(1000, 400);
    view.layoutIfNeeded();
    // A layout still waiting in the event queue has to run before the count is read, or an
    // unchanged count would prove nothing.
    QApplication::processEvents();
    EXPECT_EQ(view.libraryLayout().numberOfPasses(), passes);
    EXPECT_EQ(frame(1), QRectF(510, 26, 310, 215));

    view.resize(1100, 400);
    view.layoutIfNeeded();
    QApplication::processEvents();
    EXPECT_GT(view.libraryLayout().numberOfPasses(), passes);
    // 1100 leaves 1040 between the insets, enough for the 970 that three columns need.
    EXPECT_EQ(view.libraryLayout().columns().columns, 3u);
}

TEST_F(LibraryWindowLayoutTest, ArrowKeysKeepTheColumnAndStopAtTheEdges)
{
    const LibraryWindowLayout& layout = view.libraryLayout();
    using D = CollectionViewDirection;
    // Two columns, so a row down is two items on: 1 to 3.
    EXPECT_EQ(layout.indexPathForNextItemInDirection(D::RowBelow, CollectionViewIndexPath{1, 0}), (CollectionViewIndexPath{3, 0}));
    EXPECT_EQ(layout.indexPathForNextItemInDirection(D::RowAbove, CollectionViewIndexPath{3, 0}), (CollectionViewIndexPath{1, 0}));
    // Up from the first row, down from the last: nothing.
    EXPECT_EQ(layout.indexPathForNextItemInDirection(D::RowAbove, CollectionViewIndexPath{1, 0}), std::nullopt);
    // Item 6 is alone in the last row.
    EXPECT_EQ(layout.indexPathForNextItemInDirection(D::RowBelow, CollectionViewIndexPath{6, 0}), std::nullopt);
    // Down from the right column onto a shorter last row: nothing there.
    EXPECT_EQ(layout.indexPathForNextItemInDirection(D::RowBelow, CollectionViewIndexPath{5, 0}), std::nullopt);
    // The next item follows the reading order, here from the end of the first row to the start of
    // the second.
    EXPECT_EQ(layout.indexPathForNextItemInDirection(D::NextItem, CollectionViewIndexPath{1, 0}), (CollectionViewIndexPath{2, 0}));
    // With nothing selected, the first arrow key lands on the first item.
    EXPECT_EQ(layout.indexPathForNextItemInDirection(D::RowBelow, std::nullopt), (CollectionViewIndexPath{0, 0}));
}

TEST_F(LibraryWindowLayoutTest, DownCrossesIntoTheNextSection)
{
    source.counts = {3, 2};
    view.reloadData();
    view.layoutIfNeeded();
    using D = CollectionViewDirection;
    // Section 0 has rows {0, 1} and {2}. Item 2 is in the left column, so down leads to the left
    // item of section 1.
    EXPECT_EQ(view.libraryLayout().indexPathForNextItemInDirection(D::RowBelow, CollectionViewIndexPath{2, 0}), (CollectionViewIndexPath{0, 1}));
    // Up from the right column, the last row of section 0 has no item there, so the search goes on
    // to item 1 in the row above it.
    EXPECT_EQ(view.libraryLayout().indexPathForNextItemInDirection(D::RowAbove, CollectionViewIndexPath{1, 1}), (CollectionViewIndexPath{1, 0}));
}

} // namespace
