// The slides grid over a real presentation: new decks through their diffs,
// thumbnails that arrive late or are no longer wanted, the cell size of the
// aspect ratio, and the selection in step with the presentation state.
#include "windows/slides/SlidesCollectionViewController.h"

#include "document/DocumentTestSupport.h"

#include "analytics/SourceNamesProvider.h"
#include "document/PresentationState.h"
#include "toolkit/AppStylesheet.h"
#include "toolkit/CollectionViewGridLayout.h"
#include "toolkit/ImageView.h"
#include "toolkit/ProgressView.h"
#include "toolkit/WarningView.h"
#include "windows/slides/SlideCell.h"
#include "windows/slides/SlidesCollectionView.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace sm;
using namespace sm::test;

namespace {

// Runs the slides grid over presentations parsed from text and compares what the cells show with
// the thumbnails the presentation has. talk() builds the decks and can put an extra slide at index
// at, or last when at is not below the slide count. open() connects presentation, state and
// controller and collects the index of each drawn thumbnail in rendered; apply() sends an edited
// deck through its diff. Thumbnails arrive from the event loop, so a test first lets the visible
// cells fill, then clears rendered and makes its change, or else earlier drawings would be
// counted.
QString talk(int slides, const QString& extra = QString(), int at = -1)
{
    QStringList parts;
    for (int i = 0; i < slides; ++i) {
        if (i == at)
            parts << extra;
        parts << QStringLiteral("# Slide %1").arg(i);
    }
    if (at >= slides)
        parts << extra;
    return parts.join(QStringLiteral("\n\n---\n\n"));
}

// A grid of three columns and two and a half rows.
class SlidesGridTest : public ::testing::Test {
protected:
    void open(const QString& text)
    {
        folder.write(text.toUtf8());
        presentation = Presentation::presentationWithSlideDeck(deckFromText(text, folder.url()), folder.url());
        state = std::make_unique<PresentationState>(*presentation);
        controller = std::make_unique<SlidesCollectionViewController>(*presentation, *state);
        grid = &controller->view();
        // A scroll bar could take width from the viewport and leave too little room for three
        // columns.
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // 950 wide for three cells of 310 with 10 at either side, and 481 high: 15 at the top, two
        // rows of 183 and 100 points of the third.
        grid->resize(10 + 3 * 310 + 10, 15 + 2 * 183 + 100);
        grid->show();
        QObject::connect(&presentation->thumbnailsManager(), &PresentationThumbnailsManager::thumbnailRendered,
                         [this](std::size_t index) { rendered.push_back(index); });
    }
    void apply(const QString& text)
    {
        folder.write(text.toUtf8());
        const SlideDeckPtr deck = deckFromText(text, folder.url());
        // The diff is made against the deck the presentation still holds, before the update
        // replaces it.
        presentation->updateForSlideDeck(deck, SlideDeckDiffer::diffBetweenFirstSlideDeck(presentation->slideDeck().get(), *deck));
    }

    // Null while the slide has no cell, as for one scrolled far out of view.
    SlideCell* cell(std::size_t index) const { return static_cast<SlideCell*>(grid->cellForItemAtIndexPath({index, 0})); }

    // The thumbnail the presentation has for the slide now (rendered first
    // when needed).
    Image thumbnailOf(std::size_t index)
    {
        // Empty until the callback has run, which may be during the call or later, so an arrived
        // image can be told from none.
        std::optional<Image> thumbnail;
        presentation->thumbnailForSlideAtIndex(index, [&](const Image& image) { thumbnail = image; });
        EXPECT_TRUE(waitUntil([&] { return thumbnail.has_value(); }));
        return thumbnail.value_or(Image());
    }
    static QImage pixels(const Image& image)
    {
        // An image without representations gives a null picture, and two of those would compare
        // equal. The comparison of the cells therefore waits until their images have arrived.
        return image.representations().empty() ? QImage() : image.representations().back().bitmap;
    }

    // Every visible cell shows the thumbnail of the slide at its index.
    void expectVisibleCellsShowTheirSlides()
    {
        // The visible items are asked for again on each try, since the layout may change while the
        // thumbnails come in. A failed ASSERT leaves only this helper, not the test that called
        // it.
        ASSERT_TRUE(waitUntil([&] {
            for (const CollectionViewIndexPath& indexPath : grid->indexPathsForVisibleItems()) {
                if (cell(indexPath.item)->imageView().image().isNull())
                    return false;
            }
            return true;
        }));
        for (const CollectionViewIndexPath& indexPath : grid->indexPathsForVisibleItems()) {
            EXPECT_EQ(pixels(cell(indexPath.item)->imageView().image()), pixels(thumbnailOf(indexPath.item)))
                << "cell " << indexPath.item;
        }
    }

    PresentationFolder folder;
    std::shared_ptr<Presentation> presentation;
    std::unique_ptr<PresentationState> state;
    std::unique_ptr<SlidesCollectionViewController> controller;
    SlidesCollectionView* grid = nullptr;
    std::vector<std::size_t> rendered;
};

TEST_F(SlidesGridTest, LaysOutThumbnailCellsTwentyPointsApart)
{
    open(talk(7));
    const CollectionViewGridLayout& layout = grid->gridLayout();
    // The thumbnail of 290 by 163 with 10 points around it. The margins of two neighbours add up
    // to the twenty points between pictures.
    EXPECT_EQ(layout.itemSize(), QSizeF(310, 183));
    EXPECT_EQ(grid->rectForItemAtIndexPath({0, 0}), QRectF(10, 15, 310, 183));
    EXPECT_EQ(grid->rectForItemAtIndexPath({1, 0}), QRectF(320, 15, 310, 183));
    // Item 3 is the first of the second row, at 15 + 183 = 198.
    EXPECT_EQ(grid->rectForItemAtIndexPath({3, 0}), QRectF(10, 198, 310, 183));
    // The seventh slide stands alone in the third row, which starts at 15 + 2 * 183 = 381 and so
    // lies partly within the height of 481.
    EXPECT_EQ(grid->indexPathsForVisibleItems().size(), 7u);
    EXPECT_EQ(cell(4)->accessibleName(), QStringLiteral("Slide 5"));
    EXPECT_EQ(cell(4)->imageView().geometry(), QRect(10, 10, 290, 163));
    expectVisibleCellsShowTheirSlides();
}

TEST(SlideCell, DrawsItsBackgroundFrameProgressBarAndWarningStrip)
{
    SlideCell cell;
    cell.resize(310, 183);
    cell.show();
    // Grabs the cell anew for each pixel, so the colour belongs to the state at the time of the
    // call.
    const auto colorAt = [&](int x, int y) { return cell.grab().toImage().pixelColor(x, y); };
    // Without a thumbnail the thumbnail area shows the cell background.
    EXPECT_EQ(colorAt(10, 10), appStyle().slideCellBackgroundColor());
    // The last pixel of the thumbnail area: 10 + 290 - 1 and 10 + 163 - 1.
    EXPECT_EQ(colorAt(299, 172), appStyle().slideCellBackgroundColor());
    EXPECT_NE(colorAt(8, 90), appStyle().selectionColor()) << "no frame while not selected";
    cell.setSelected(true);
    EXPECT_EQ(colorAt(8, 90), appStyle().selectionColor()) << "the frame, 8 points in";
    // The area ends at x = 299, so 301 lies in the frame to the right of it, just as 8 does on the
    // left.
    EXPECT_EQ(colorAt(301, 90), appStyle().selectionColor());
    EXPECT_NE(colorAt(5, 90), appStyle().selectionColor());

    EXPECT_EQ(cell.progressView().geometry(), QRect(10, 10, 290, 2));
    EXPECT_FALSE(cell.showsWarnings());
    cell.setWarnings({QStringLiteral("Missing image"), QStringLiteral("Missing image")});
    ASSERT_TRUE(cell.showsWarnings());
    // Centred over the height in whole numbers: (183 - 40) / 2 = 71.
    EXPECT_EQ(cell.warningContainer().geometry(), QRect(10, (183 - 40) / 2, 290, 40));
    cell.prepareForReuse();
    EXPECT_FALSE(cell.showsWarnings());
}

TEST_F(SlidesGridTest, AnEditInPlaceReloadsOnlyThatCell)
{
    open(talk(6));
    expectVisibleCellsShowTheirSlides();
    std::map<std::size_t, SlideCell*> before;
    for (std::size_t i = 0; i < 6; ++i)
        before[i] = cell(i);
    // Kept from before the edit, to show at the end that the picture really changed.
    const Image oldThird = cell(3)->imageView().image();
    rendered.clear();

    QString edited = talk(6);
    edited.replace(QStringLiteral("# Slide 3"), QStringLiteral("# Slide three"));
    apply(edited);
    // Looked at before the event loop turns, so the new thumbnail cannot have arrived yet.
    EXPECT_TRUE(cell(3)->imageView().image().isNull()) << "the reloaded cell waits for its new thumbnail";
    for (std::size_t i : {0, 1, 2, 4, 5})
        EXPECT_FALSE(cell(i)->imageView().image().isNull()) << "cell " << i << " keeps its picture";
    expectVisibleCellsShowTheirSlides();
    // Compared as a list, so a second drawing of slide 3 would fail here too.
    EXPECT_EQ(rendered, std::vector<std::size_t>{3});
    EXPECT_NE(pixels(cell(3)->imageView().image()), pixels(oldThird));
}

// Counts the paints of the thumbnails of the cells in view.
class ThumbnailPaints : public QObject {
public:
    explicit ThumbnailPaints(const std::map<std::size_t, SlideCell*>& cells)
    {
        for (const auto& [index, cell] : cells) {
            // The filter is told only which object gets the event, so the image view's address
            // leads back to the cell index.
            m_indexes[&cell->imageView()] = index;
            cell->imageView().installEventFilter(this);
        }
    }
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.insert(m_indexes.at(object));
        // The event is only watched: returning true would keep the image view from painting.
        return false;
    }
    std::set<std::size_t> painted;

private:
    std::map<const QObject*, std::size_t> m_indexes;
};

TEST_F(SlidesGridTest, AnEditInPlaceRepaintsOnlyThatCell)
{
    open(talk(6));
    expectVisibleCellsShowTheirSlides();
    std::map<std::size_t, SlideCell*> cells;
    for (std::size_t i = 0; i < 6; ++i)
        cells[i] = cell(i);
    // As in a window, a slide is selected already.
    controller->selectSlideOfPresentationState();
    // Lets the paints caused by layout and selection finish before the counting starts.
    spinEventLoop(50);
    ThumbnailPaints paints(cells);

    QString edited = talk(6);
    edited.replace(QStringLiteral("# Slide 4"), QStringLiteral("# Slide four"));
    apply(edited);
    // The image is set before the view is painted, so both have to be waited for.
    ASSERT_TRUE(waitUntil([&] { return !cell(4)->imageView().image().isNull() && paints.painted.contains(4); }));
    // Time for paints of other cells to turn up, which the exact comparison below would then
    // reveal.
    spinEventLoop(50);
    EXPECT_EQ(paints.painted, std::set<std::size_t>{4});
}

TEST_F(SlidesGridTest, AnInsertedSlideShiftsTheCellsAfterIt)
{
    open(talk(6));
    expectVisibleCellsShowTheirSlides();
    rendered.clear();
    // The new slide takes index 2, and the former slides 2 to 5 move to 3 to 6.
    apply(talk(6, QStringLiteral("# Inserted"), 2));
    EXPECT_EQ(grid->numberOfItemsInSection(0), 7u);
    expectVisibleCellsShowTheirSlides();
    EXPECT_EQ(rendered, std::vector<std::size_t>{2}) << "the other slides keep their thumbnails";
    // The name follows the position, not the heading: the last slide still reads "Slide 5" but is
    // now the seventh.
    EXPECT_EQ(cell(6)->accessibleName(), QStringLiteral("Slide 7"));
}

TEST_F(SlidesGridTest, OptionChangesWithoutSlideChangesReloadEverything)
{
    open(talk(4));
    expectVisibleCellsShowTheirSlides();
    // A footer in the metadata changes the deck options and every slide.
    rendered.clear();
    apply(QStringLiteral("footer: Conference\n\n") + talk(4));
    expectVisibleCellsShowTheirSlides();
    // Compared as a set, because neither the order of drawing nor a repeated drawing matters here.
    EXPECT_EQ(std::set<std::size_t>(rendered.begin(), rendered.end()), (std::set<std::size_t>{0, 1, 2, 3}));

    // The same text again: nothing to do.
    rendered.clear();
    const CollectionViewCell* first = cell(0);
    apply(QStringLiteral("footer: Conference\n\n") + talk(4));
    // Nothing is expected to happen, so there is nothing to wait for; a thumbnail drawn by mistake
    // gets 50 ms to show up.
    spinEventLoop(50);
    EXPECT_TRUE(rendered.empty());
    EXPECT_EQ(cell(0), first);
}

TEST_F(SlidesGridTest, EmptySetsReloadEverythingOnlyWhenTheOptionsChanged)
{
    open(talk(4));
    expectVisibleCellsShowTheirSlides();
    struct Case {
        const char* name;
        // No value and an empty list mean different things: without a value the changes are
        // unknown and everything reloads, while empty lists say that no slide came or went.
        std::optional<std::vector<std::size_t>> inserted, deleted;
        bool styleChanged;
        std::set<std::size_t> drawn;
    };
    const Case cases[] = {
        {"empty sets, options changed", std::vector<std::size_t>{}, std::vector<std::size_t>{}, true, {0, 1, 2, 3}},
        {"empty sets, options the same", std::vector<std::size_t>{}, std::vector<std::size_t>{}, false, {}},
        {"no sets", std::nullopt, std::nullopt, false, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        // With no thumbnail kept, every cell configured again draws one.
        presentation->thumbnailsManager().clearCachedThumbnails();
        rendered.clear();
        controller->updateSlidesForInsertedIndexes(c.inserted, c.deleted, c.styleChanged);
        // With no drawing expected, the wait below is over at once, so the loop first runs for 50
        // ms to let an unwanted one appear.
        spinEventLoop(c.drawn.empty() ? 50 : 0);
        ASSERT_TRUE(waitUntil([&] { return rendered.size() >= c.drawn.size(); })) << c.name;
        EXPECT_EQ(std::set<std::size_t>(rendered.begin(), rendered.end()), c.drawn) << c.name;
        // This comes after the check of rendered, because asking for thumbnails that are no longer
        // kept draws them again and adds their indexes.
        expectVisibleCellsShowTheirSlides();
    }
}

TEST_F(SlidesGridTest, AThumbnailForAReusedCellIsDropped)
{
    open(talk(30));
    // The cells made now wait for their thumbnails; scrolled to the end
    // before any arrives, they show slides 27 to 29 instead.
    SlideCell* reused = cell(0);
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    ASSERT_TRUE(reused->indexPath().has_value());
    const std::size_t shown = reused->indexPath()->item;
    // Thirty slides make ten rows, which end at 15 + 10 * 183 = 1845. A view 481 high at the end
    // starts near 1364, within the row of slides 21 to 23 that spans 1296 to 1479.
    ASSERT_GE(shown, 21u) << "cell 0 serves an item at the end";
    expectVisibleCellsShowTheirSlides();
    EXPECT_EQ(pixels(reused->imageView().image()), pixels(thumbnailOf(shown)));
    // The cells that scrolled out cancelled theirs.
    for (std::size_t index : rendered)
        EXPECT_GE(index, 21u) << "slide " << index << " was drawn for a cell that had gone";
}

TEST_F(SlidesGridTest, ALateThumbnailIsNotShownByACellNowShowingAnotherSlide)
{
    open(talk(30));
    expectVisibleCellsShowTheirSlides();
    // A cell on its own asks for slide 20 (out of the grid's view), which
    // takes a turn of the event loop to draw; before it arrives the cell is
    // handed to slide 21.
    SlideCell lone;
    lone.setIndexPath(CollectionViewIndexPath{20, 0});
    lone.configureForSlideAtIndex(20, *presentation);
    // The request is still under way, so whatever appears from here on arrived late.
    ASSERT_TRUE(lone.imageView().image().isNull());
    lone.prepareForReuse();
    // The cell gets its new index but is not configured for it yet, so any picture it showed now
    // could only be that of slide 20.
    lone.setIndexPath(CollectionViewIndexPath{21, 0});
    ASSERT_TRUE(waitUntil([&] { return std::find(rendered.begin(), rendered.end(), 20u) != rendered.end(); }));
    // The drawing has been reported; this leaves time for the image to reach the cell if it were
    // still going to.
    spinEventLoop(30);
    EXPECT_TRUE(lone.imageView().image().isNull());

    // Its own slide's thumbnail is shown.
    lone.configureForSlideAtIndex(21, *presentation);
    ASSERT_TRUE(waitUntil([&] { return !lone.imageView().image().isNull(); }));
    EXPECT_EQ(pixels(lone.imageView().image()), pixels(thumbnailOf(21)));
}

TEST_F(SlidesGridTest, ANewAspectRatioResizesAndReloadsTheCells)
{
    open(talk(4));
    expectVisibleCellsShowTheirSlides();
    presentation->setAspectRatio(AspectRatio::Ratio4x3);
    // At 4:3 the thumbnail is 290 * 3 / 4 = 217.5, rounded to 218 points high, and the margins of
    // 10 above and below make 238.
    EXPECT_EQ(grid->gridLayout().itemSize(), QSizeF(310, 238));
    // Lays out now instead of on a later event, so that the rectangles below belong to the new
    // cell size.
    grid->layoutIfNeeded();
    EXPECT_EQ(grid->rectForItemAtIndexPath({3, 0}), QRectF(10, 15 + 238, 310, 238));
    expectVisibleCellsShowTheirSlides();
    EXPECT_EQ(cell(0)->imageView().image().size(), QSizeF(290, 218));
}

TEST_F(SlidesGridTest, SelectionFollowsTheStateAndTheClicks)
{
    open(talk(20));
    EXPECT_TRUE(grid->selectionIndexPaths().empty()) << "slide 0 in the state leaves a fresh grid unselected";

    // Mouse events of a scroll area go to its viewport. The item's rectangle fits the viewport's
    // coordinates here because the grid has not been scrolled.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->rectForItemAtIndexPath({2, 0}).center().toPoint());
    EXPECT_EQ(state->selectedSlideIndex(), 2u);
    EXPECT_TRUE(cell(2)->isSelected());

    // Slide 16 is in the sixth row, well below the view, so the grid has to scroll as well as
    // select.
    state->selectSlideAtIndex(std::uint64_t(16));
    ASSERT_EQ(grid->selectionIndexPaths().size(), 1u);
    EXPECT_EQ(grid->selectionIndexPaths().front().item, 16u);
    ASSERT_NE(cell(16), nullptr) << "scrolled into view";
    EXPECT_TRUE(grid->visibleRect().contains(grid->rectForItemAtIndexPath({16, 0})));
    EXPECT_FALSE(cell(16) && !cell(16)->isSelected());

    // The other direction: the key moves the grid's own selection, and the state has to follow.
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(state->selectedSlideIndex(), 17u);

    // A deck that ends before the selection: the state moves to its last
    // slide, and the grid with it.
    apply(talk(5));
    // Five slides leave 4 as the last index, so the selected 17 no longer exists.
    EXPECT_EQ(state->selectedSlideIndex(), 4u);
    ASSERT_EQ(grid->selectionIndexPaths().size(), 1u);
    EXPECT_EQ(grid->selectionIndexPaths().front().item, 4u);
}

TEST_F(SlidesGridTest, DoubleClicksReachTheDelegate)
{
    struct Recorder : SlidesCollectionViewControllerDelegate {
        std::vector<std::size_t> indexes;
        void slideCollectionViewControllerDidDoubleClickSlideAtIndex(SlidesCollectionViewController&, std::size_t index) override
        {
            indexes.push_back(index);
        }
    } recorder;
    open(talk(3));
    controller->setDelegate(&recorder);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->rectForItemAtIndexPath({1, 0}).center().toPoint());
    // One double click gives exactly one report, with the index of the slide under the mouse.
    EXPECT_EQ(recorder.indexes, std::vector<std::size_t>{1});
    // What the grid sends is reported as coming from it.
    EXPECT_EQ(SourceNamesProvider().sourceNameForSender(controller.get()), QStringLiteral("slidesView"));
}

} // namespace
