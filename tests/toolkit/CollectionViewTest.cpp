// The collection view on its own: cells only for what is visible, reused;
// batches of reloads, inserts and deletes applied against the counts it was
// last given; selection by click, arrows and Tab.
#include "toolkit/CollectionView.h"
#include "toolkit/CollectionViewGridLayout.h"

#include "ToolkitTestSupport.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

using namespace sm;
using namespace sm::test;

namespace {

using IndexPath = CollectionViewIndexPath;

// Keeps the text it was configured with, so a reused cell that was not filled again shows up as a
// mismatch in expectCellsShowTheirItems.
class LabelCell : public CollectionViewCell {
public:
    QString label;
};

// Items are labels in one section; the source counts what it is asked.
class LabelSource : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    // The live model. Tests change it first and tell the view afterwards, so in between its size
    // differs from the count the view was last given.
    std::vector<QString> labels;
    // Item indexes in the order the view asked for cells; a repeated request leaves a repeated
    // entry.
    std::vector<std::size_t> configured;
    std::vector<std::size_t> ended;
    // Unlike configured and ended, this is not emptied by load, so it holds the reports of the
    // whole test.
    std::vector<std::size_t> selected;
    std::vector<std::size_t> doubleClicked;
    // Raised by the factory only, so a cell that is reused does not count again.
    int cellsMade = 0;

    std::size_t numberOfItemsInSection(CollectionView&, std::size_t) override { return labels.size(); }
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& view, const IndexPath& indexPath) override
    {
        // The cast holds because SetUp registers a factory for "Label" that makes LabelCells. An
        // identifier without a factory gives a plain cell, for which this cast would be wrong.
        auto* cell = static_cast<LabelCell*>(view.dequeueReusableCell(QStringLiteral("Label"), indexPath));
        // A reused cell still carries the label of its former item, so the label is written on
        // each request.
        cell->label = labels[indexPath.item];
        configured.push_back(indexPath.item);
        return cell;
    }
    void didSelectItemAtIndexPath(CollectionView&, const IndexPath& indexPath) override { selected.push_back(indexPath.item); }
    void didDoubleClickItemAtIndexPath(CollectionView&, const IndexPath& indexPath) override { doubleClicked.push_back(indexPath.item); }
    void didEndDisplayingCell(CollectionView&, CollectionViewCell&, const IndexPath& indexPath) override { ended.push_back(indexPath.item); }
};

// The count is exclusive: labelsUpTo(3) gives "item 0", "item 1" and "item 2", and 0 gives an
// empty list.
std::vector<QString> labelsUpTo(int count, const char* prefix = "item")
{
    std::vector<QString> labels;
    for (int i = 0; i < count; ++i)
        labels.push_back(QStringLiteral("%1 %2").arg(QLatin1String(prefix)).arg(i));
    return labels;
}

// A 100 x 100 grid, no gaps, 3 columns in a 300-point-wide view.
class CollectionViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registered before load hands over the data source, because cellForItemAtIndexPath
        // dequeues by this identifier.
        view.registerCellFactory(QStringLiteral("Label"), [this] {
            ++source.cellsMade;
            return new LabelCell;
        });
        auto layout = std::make_unique<CollectionViewGridLayout>();
        layout->setItemSize({100, 100});
        layout->setMinimumInteritemSpacing(0);
        layout->setMinimumLineSpacing(0);
        layout->setFixedSpacing(true);
        // Taken before the move, which leaves the unique_ptr empty. The view owns the layout from
        // then on, and grid is only a way to reach it.
        grid = layout.get();
        view.setCollectionViewLayout(std::move(layout));
        // A scroll bar that takes up width would leave less than 300 points and so only two
        // columns. The hidden bar still holds the scroll position, which the tests set through it.
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(300, 250);
        // Cells count as visible to isVisible only while the view that contains them is shown.
        view.show();
    }

    // The labels go in before the source is set, so the view never counts an old list. The records
    // are cleared last, which drops the requests made while loading; the expected lists in the
    // batch test rely on that.
    void load(std::vector<QString> labels)
    {
        source.labels = std::move(labels);
        view.setDataSource(&source);
        view.setDelegate(&source);
        source.configured.clear();
        source.ended.clear();
    }

    // Every visible cell shows the label of the item at its index.
    void expectCellsShowTheirItems() const
    {
        // With no visible items the loop checks nothing and passes, so callers check separately
        // which items or how many there are. A failed ASSERT leaves this helper, not the test that
        // called it.
        for (const IndexPath& indexPath : view.indexPathsForVisibleItems()) {
            auto* cell = static_cast<LabelCell*>(view.cellForItemAtIndexPath(indexPath));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->indexPath(), indexPath);
            EXPECT_EQ(cell->label, source.labels[indexPath.item]) << "item " << indexPath.item;
            // Item rectangles are in content coordinates and cell geometry is in viewport
            // coordinates. Item 93 lies at y 3100; scrolled to 3150, its cell must sit at y -50.
            EXPECT_EQ(cell->geometry(), view.rectForItemAtIndexPath(indexPath).translated(-view.visibleRect().topLeft()).toAlignedRect());
        }
    }

    std::vector<std::size_t> visibleItems() const
    {
        std::vector<std::size_t> items;
        for (const IndexPath& indexPath : view.indexPathsForVisibleItems())
            items.push_back(indexPath.item);
        return items;
    }

    // Declared before the view and so destroyed after it: the view holds pointers to the source,
    // and its cell factory counts into it.
    LabelSource source;
    CollectionView view;
    CollectionViewGridLayout* grid = nullptr;
};

TEST_F(CollectionViewTest, GridPlacesItemsInRowsInsideTheInsets)
{
    grid->setEdgeInsets(QMarginsF(10, 15, 10, 15));
    grid->setMinimumInteritemSpacing(5);
    grid->setMinimumLineSpacing(7);
    load(labelsUpTo(7));
    // 280 points inside the insets: two columns of 100 with 5 between.
    EXPECT_EQ(grid->numberOfColumns(), 2u);
    EXPECT_EQ(view.rectForItemAtIndexPath({0, 0}), QRectF(10, 15, 100, 100));
    // 10 for the inset, 100 for the first item and 5 for the gap make 115. A third column would
    // need 310 points and only 280 are there.
    EXPECT_EQ(view.rectForItemAtIndexPath({1, 0}), QRectF(115, 15, 100, 100));
    // The second row starts at 15 + 100 + 7 = 122.
    EXPECT_EQ(view.rectForItemAtIndexPath({2, 0}), QRectF(10, 122, 100, 100));
    // Seven items in two columns take four rows with three gaps between them, 451 points with the
    // insets.
    EXPECT_EQ(grid->collectionViewContentSize().height(), 15 + 4 * 100 + 3 * 7 + 15);
    EXPECT_EQ(view.rectForItemAtIndexPath({7, 0}), QRectF()) << "past the last item";

    // Without fixed spacing the spare width goes between the columns.
    grid->setFixedSpacing(false);
    view.layoutIfNeeded();
    // Two items use 200 of the 280 points, so the gap grows to 80 and the second column starts at
    // 10 + 100 + 80 = 190.
    EXPECT_EQ(view.rectForItemAtIndexPath({1, 0}), QRectF(190, 15, 100, 100));

    // A view narrower than one item still has one column.
    view.resize(80, 250);
    // 80 points less the insets leave 60, which is less than one item. Item 1 then moves down to
    // the second row, at y 122.
    EXPECT_EQ(grid->numberOfColumns(), 1u);
    EXPECT_EQ(view.rectForItemAtIndexPath({1, 0}).topLeft(), QPointF(10, 122));
}

TEST_F(CollectionViewTest, OnlyVisibleItemsHaveCellsAndScrolledOutCellsAreReused)
{
    load(labelsUpTo(100));
    // 250 points show rows 0, 1 and half of 2.
    EXPECT_EQ(visibleItems(), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(view.viewport()->findChildren<LabelCell*>().size(), 9);
    expectCellsShowTheirItems();

    // 100 items in three columns make 34 rows, 3400 points high, so the last position is 3150.
    // That cuts row 31 in half and leaves item 99 alone on row 33.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    EXPECT_EQ(view.visibleRect(), QRectF(0, 3400 - 250, 300, 250));
    EXPECT_EQ(visibleItems(), (std::vector<std::size_t>{93, 94, 95, 96, 97, 98, 99}));
    expectCellsShowTheirItems();
    // Compared as sets, so neither the order in which cells leave nor a repeated report matters
    // here.
    EXPECT_EQ(std::set<std::size_t>(source.ended.begin(), source.ended.end()), (std::set<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Seven items are needed and nine cells exist. The count stays at 9 only if the old cells are
    // given back before the new items ask for theirs.
    EXPECT_EQ(source.cellsMade, 9) << "the scrolled-out cells serve the new items";
    // The two cells left over may remain children of the viewport, so only those actually shown
    // are counted.
    int shown = 0;
    for (LabelCell* cell : view.viewport()->findChildren<LabelCell*>())
        shown += cell->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 7);
}

// Deletes are indexes in the old list and inserts are indexes in the new one. For "delete 0,
// insert at 4" the list becomes items 1, 2, 3, 4, new, 5, and the new label is at 4 there.
struct BatchCase {
    const char* name;
    std::vector<QString> after;
    std::vector<std::size_t> reloads, inserts, deletes;
    // Items the source is asked for again, and cells that stopped showing
    // their item (old indexes).
    std::vector<std::size_t> configured, ended;
    // What the completion must receive: false when the batch does not fit the counts and the view
    // loads everything again.
    bool finished = true;
};

TEST_F(CollectionViewTest, BatchUpdatesTouchOnlyTheItemsTheyName)
{
    const std::vector<QString> before = labelsUpTo(6);
    // Takes the list by value, so the shared starting list stays as it is and calls can be nested.
    const auto with = [&](std::vector<QString> labels, std::size_t at, const char* label) {
        labels.insert(labels.begin() + qsizetype(at), QString::fromLatin1(label));
        return labels;
    };
    const auto without = [&](std::vector<QString> labels, std::size_t at) {
        labels.erase(labels.begin() + qsizetype(at));
        return labels;
    };
    std::vector<QString> changed = before;
    changed[3] = QStringLiteral("changed 3");
    // Six or seven items fit in view, so the lists name every item affected. In the last two rows
    // the batch cannot be applied: 6 items became 7 with no insert named, or the insert is at 8
    // while the new list ends at 6. Both expect seven requests and six cells ended.
    const BatchCase cases[] = {
        {"reload 3", changed, {3}, {}, {}, {3}, {3}},
        {"insert at 2", with(before, 2, "new"), {}, {2}, {}, {2}, {}},
        {"delete 1", without(before, 1), {}, {}, {1}, {}, {1}},
        {"delete 0, insert at 4", with(without(before, 0), 4, "new"), {}, {4}, {0}, {4}, {0}},
        {"insert at the end", with(before, 6, "new"), {}, {6}, {}, {6}, {}},
        {"counts that do not add up", with(before, 0, "new"), {}, {}, {}, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5}, false},
        {"an insert past the new end", with(before, 6, "new"), {}, {8}, {}, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5}, false},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all the cases, so the list and the records are put back to the
        // start before each one.
        load(before);
        ASSERT_EQ(visibleItems().size(), 6u);
        // The source must already hold the new list when the batch ends, since the view checks the
        // named changes against its old count of 6 and the new one.
        source.labels = c.after;
        const auto paths = [](const std::vector<std::size_t>& items) {
            std::vector<IndexPath> indexPaths;
            for (std::size_t item : items)
                indexPaths.push_back({item, 0});
            return indexPaths;
        };
        // Empty until the completion runs, which tells "not called" apart from false. It is
        // compared right after the call, so the completion has to run before performBatchUpdates
        // returns.
        std::optional<bool> finished;
        // Deletes are named last and still mean old indexes: the order of calls inside the batch
        // does not shift them.
        view.performBatchUpdates(
            [&] {
                view.reloadItems(paths(c.reloads));
                view.insertItems(paths(c.inserts));
                view.deleteItems(paths(c.deletes));
            },
            [&](bool done) { finished = done; });
        EXPECT_EQ(finished, c.finished);
        EXPECT_EQ(view.numberOfItemsInSection(0), c.after.size());
        // The order of the calls is free, but unlike a set the sorted list still shows an item
        // that was asked for twice.
        std::sort(source.configured.begin(), source.configured.end());
        std::sort(source.ended.begin(), source.ended.end());
        EXPECT_EQ(source.configured, c.configured);
        EXPECT_EQ(source.ended, c.ended);
        expectCellsShowTheirItems();
    }
}

TEST_F(CollectionViewTest, SelectionFollowsItsItemThroughABatch)
{
    load(labelsUpTo(6));
    view.selectItemAtIndexPath(IndexPath{3, 0});
    source.labels.insert(source.labels.begin(), QStringLiteral("new"));
    // A single insert outside performBatchUpdates is applied at once; the source has to be changed
    // before it. Item 3 moves to 4 and takes the selection along.
    view.insertItems({{0, 0}});
    EXPECT_EQ(view.selectionIndexPaths(), (std::vector<IndexPath>{IndexPath{4, 0}}));
    EXPECT_TRUE(view.cellForItemAtIndexPath({4, 0})->isSelected());
    EXPECT_FALSE(view.cellForItemAtIndexPath({3, 0})->isSelected());

    // Index 4 is where the selected item now is, so deleting it must leave no selection instead of
    // passing it to the item that moves into its place.
    source.labels.erase(source.labels.begin() + 4);
    view.deleteItems({{4, 0}});
    EXPECT_TRUE(view.selectionIndexPaths().empty());
    EXPECT_TRUE(source.selected.empty()) << "changes by code are not reported";
}

TEST_F(CollectionViewTest, SelectingByCodeChecksTheItemAndScrollsTheLeastNeeded)
{
    load(labelsUpTo(30));
    view.selectItemAtIndexPath(IndexPath{30, 0}, CollectionViewScrollPosition::Nearest);
    EXPECT_TRUE(view.selectionIndexPaths().empty()) << "no item 30";
    view.selectItemAtIndexPath(IndexPath{4, 0}, CollectionViewScrollPosition::Nearest);
    EXPECT_EQ(view.visibleRect().top(), 0) << "item 4 is in view already";

    // Item 20 is on row 6 (600 to 700): its bottom edge comes to the view's.
    view.selectItemAtIndexPath(IndexPath{20, 0}, CollectionViewScrollPosition::Nearest);
    // The top comes to 450, the smallest move that shows the whole row.
    EXPECT_EQ(view.visibleRect().top(), 700 - 250);
    // Scrolling has to create the cell before the call returns. The assertion also guards the
    // dereference below.
    ASSERT_NE(view.cellForItemAtIndexPath({20, 0}), nullptr);
    EXPECT_TRUE(view.cellForItemAtIndexPath({20, 0})->isSelected());
    // Back up to item 1: its top edge comes to the view's.
    view.selectItemAtIndexPath(IndexPath{1, 0}, CollectionViewScrollPosition::Nearest);
    EXPECT_EQ(view.visibleRect().top(), 0);
    EXPECT_TRUE(source.selected.empty());

    view.reloadData();
    EXPECT_EQ(view.selectionIndexPaths(), (std::vector<IndexPath>{IndexPath{1, 0}})) << "a reload keeps an item that exists";
    // Only item 0 is left, so the selected index 1 no longer exists and the reload drops it.
    source.labels.resize(1);
    view.reloadData();
    EXPECT_TRUE(view.selectionIndexPaths().empty());
}

TEST_F(CollectionViewTest, ClicksSelectAndDoubleClicksAreReported)
{
    load(labelsUpTo(7));
    // The point (150, 150) is in column 1 of row 1, which is item 3 + 1 = 4.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
    EXPECT_EQ(source.selected, std::vector<std::size_t>{4});
    EXPECT_TRUE(view.cellForItemAtIndexPath({4, 0})->isSelected());

    // A click on a cell widget reaches the view through the viewport.
    QTest::mouseClick(view.cellForItemAtIndexPath({1, 0}), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(source.selected, (std::vector<std::size_t>{4, 1}));

    // (250, 50) is in column 2 of row 0, so item 2. The double click also selects it, as the last
    // check shows.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 50));
    EXPECT_EQ(source.doubleClicked, std::vector<std::size_t>{2});
    // Below the last item: nothing.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 240));
    // (150, 240) would be item 7, which does not exist. An empty spot neither selects nor clears.
    EXPECT_EQ(view.selectionIndexPaths(), (std::vector<IndexPath>{IndexPath{2, 0}}));
}

TEST_F(CollectionViewTest, ArrowKeysMoveThroughTheGrid)
{
    // Items 0..6 in three columns: 0 1 2 / 3 4 5 / 6.
    load(labelsUpTo(7));
    struct Step {
        Qt::Key key;
        std::optional<std::size_t> selected;
    };
    const Step steps[] = {
        {Qt::Key_Right, 0}, // from nothing: the first item
        {Qt::Key_Right, 1},
        {Qt::Key_Down, 4},
        {Qt::Key_Down, 4}, // nothing below item 4 in the short last row
        {Qt::Key_Left, 3},
        {Qt::Key_Down, 6},
        {Qt::Key_Right, 6}, // the last item
        {Qt::Key_Up, 3},
        {Qt::Key_Up, 0},
        {Qt::Key_Up, 0},
        {Qt::Key_Left, 0},
    };
    // Each key starts from the selection the previous one left, so the order of the steps matters.
    for (const Step& step : steps) {
        QTest::keyClick(&view, step.key);
        // Stops the test here, because front() must not be called on an empty list.
        ASSERT_EQ(view.selectionIndexPaths().size(), 1u);
        EXPECT_EQ(view.selectionIndexPaths().front().item, step.selected) << "after key " << step.key;
    }
    // Eleven keys give seven reports: the four that leave the selection where it was are not
    // reported.
    EXPECT_EQ(source.selected, (std::vector<std::size_t>{0, 1, 4, 3, 6, 3, 0}));
}

TEST_F(CollectionViewTest, TabMovesTheSelectionOnlyWhenAllowed)
{
    load(labelsUpTo(4));
    view.selectItemAtIndexPath(IndexPath{1, 0});
    // Tab is ignored by default, so item 1 stays selected.
    QTest::keyClick(&view, Qt::Key_Tab);
    EXPECT_EQ(view.selectionIndexPaths().front().item, 1u);

    view.setTabKeyChangesSelection(true);
    QTest::keyClick(&view, Qt::Key_Tab);
    EXPECT_EQ(view.selectionIndexPaths().front().item, 2u);
    QTest::keyClick(&view, Qt::Key_Tab);
    QTest::keyClick(&view, Qt::Key_Tab);
    EXPECT_EQ(view.selectionIndexPaths().front().item, 3u) << "stays on the last item";
    // Shift+Tab reaches a widget in Qt as Key_Backtab, not as Key_Tab with a modifier.
    QTest::keyClick(&view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(view.selectionIndexPaths().front().item, 2u);
    // Neither the selection by code, nor the ignored Tab, nor the Tab on the last item is in the
    // list.
    EXPECT_EQ(source.selected, (std::vector<std::size_t>{2, 3, 2}));
}

TEST_F(CollectionViewTest, AnUnregisteredIdentifierGivesAPlainCell)
{
    load(labelsUpTo(1));
    // The source never asks for this identifier. The call must still give a usable cell with its
    // index path already set.
    CollectionViewCell* cell = view.dequeueReusableCell(QStringLiteral("Nothing"), {0, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->indexPath(), (IndexPath{0, 0}));
}

} // namespace
