// The slides window's grid and preview states: what enters and leaves the
// preview, the zoom between them, and the segmented control.
#include "windows/slides/PresentingCoordinator.h"
#include "windows/slides/SlidesWindowController.h"

#include "windows/SlidesWindowTestSupport.h"

#include "rendering/text/SlideTextElementView.h"

#include "document/Presentation.h"
#include "document/PresentationState.h"
#include "views/SlideViewWidget.h"
#include "windows/presenting/PresentationView.h"
#include "windows/preview/PreviewModeContainerView.h"
#include "windows/preview/PreviewModeViewController.h"
#include "windows/preview/PreviewZoomGeometry.h"
#include "windows/slides/SlidesCollectionView.h"
#include "windows/slides/SlidesContainerView.h"
#include "windows/slides/SlidesWindow.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QNativeGestureEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

using State = SlidesWindowController::State;

// Checks the two zoom transforms by mapping rectangles through them. The slide is 1600 wide and
// the thumbnail 256, so the factor is 6.25; both are 16:9, so one factor serves width and height.
// The thumbnail's y is 430 in the content but 130 in the slide area, 300 apart, which catches a
// mix-up of the two coordinate systems.
TEST(PreviewZoomGeometryTest, MapsTheSlideOntoTheThumbnailAndBack)
{
    const QRectF r(30, 430, 256, 144); // the thumbnail in the grid's content
    const QRectF S(0, 50, 1600, 900);  // the slide container
    const QRectF c(30, 130, 256, 144); // the thumbnail in the slide area
    const auto transforms = previewZoomTransforms(r, S, c);
    ASSERT_TRUE(transforms);
    EXPECT_DOUBLE_EQ(transforms->zoomFactor, 1600.0 / 256.0);
    // P acts about the container's corner: the container lands on c.
    const QRectF shrunk = transforms->previewAtThumbnail.mapRect(QRectF(QPointF(), S.size())).translated(S.topLeft());
    EXPECT_NEAR(shrunk.x(), c.x(), 1e-9);
    EXPECT_NEAR(shrunk.y(), c.y(), 1e-9);
    EXPECT_NEAR(shrunk.width(), c.width(), 1e-9);
    // G acts about the slide area's corner: the thumbnail lands on S.
    const QRectF grown = transforms->gridZoomedIn.mapRect(c);
    EXPECT_NEAR(grown.x(), S.x(), 1e-9);
    EXPECT_NEAR(grown.y(), S.y(), 1e-9);
    EXPECT_NEAR(grown.width(), S.width(), 1e-9);

    // No geometry, no zoom (and no division by a zero width).
    EXPECT_FALSE(previewZoomTransforms(QRectF(), S, c));
    EXPECT_FALSE(previewZoomTransforms(QRectF(30, 430, 0, 144), S, c));
    EXPECT_FALSE(previewZoomTransforms(r, QRectF(0, 0, 0, 0), c));
    EXPECT_FALSE(previewZoomTransforms(r, S, QRectF()));
}

// Opens a real slides window for each test and drives it with key, mouse and gesture events. A
// test calls open() or fills window itself before using the accessors, which dereference it. After
// an input that starts a transition, settle() waits for its end before the state is checked.
class SlidesWindowStatesTest : public ::testing::Test {
protected:
    // The zoom lasts no time unless a test asks for a duration, so only tests about the transition
    // itself have to deal with its intermediate stage.
    void open(int slides, std::chrono::milliseconds zoom = std::chrono::milliseconds(0))
    {
        window = std::make_unique<OpenSlidesWindow>(talkWithSlides(slides));
        controller().previewTransition().setDuration(zoom);
    }
    SlidesWindowController& controller() const { return *window->controller; }
    SlidesCollectionView& grid() const { return *controller().collectionView(); }
    PresentationState& state() const { return *controller().presentationState(); }
    // Null while the grid is shown and no zoom is under way, so a test checks the state or the
    // pointer before going through it.
    PreviewModeContainerView* preview() const { return controller().previewModeContainerView(); }
    // Keys go to the focused widget, as typed keys do.
    void key(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget();
        // A failed assertion in a helper returns from the helper only; the test body carries on
        // after it.
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, Qt::NoModifier);
    }
    void settle()
    {
        ASSERT_TRUE(waitUntil([&] { return !controller().previewTransition().isRunning(); }));
    }
    SlideViewWidget* previewSlideView() const
    {
        // Needs an open preview. The result is null when the presentation view holds another kind
        // of controller, and it goes stale when the preview changes slide or closes, so tests
        // fetch it again.
        auto* slides = dynamic_cast<PreviewModeViewController*>(preview()->presentationView()->slideViewController());
        return slides ? slides->slideView() : nullptr;
    }
    // Sends a two-finger zoom gesture to the middle of the preview's slide view. A positive value
    // spreads the fingers, a negative one closes them. The event is delivered before this returns,
    // but a transition it starts still needs settle().
    void pinch(double value)
    {
        QWidget* target = previewSlideView();
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QNativeGestureEvent gesture(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at,
                                    target->mapToGlobal(at), value, QPointF());
        QCoreApplication::sendEvent(target, &gesture);
    }

    std::unique_ptr<OpenSlidesWindow> window;
};

TEST_F(SlidesWindowStatesTest, ReturnOpensThePreviewOfTheSelectedSlideAndEscGoesBack)
{
    open(6);
    state().selectSlideAtIndex(std::uint64_t(2));
    // Escape in the grid has nothing to leave and must not change the state.
    key(Qt::Key_Escape);
    EXPECT_EQ(controller().state(), State::Grid);

    key(Qt::Key_Return);
    settle();
    EXPECT_EQ(controller().state(), State::Preview);
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(preview()->geometry(), controller().containerView()->rect());
    EXPECT_TRUE(grid().isHidden());
    EXPECT_EQ(QApplication::focusWidget(), preview());
    EXPECT_EQ(controller().windowModeSegmentedControl()->checkedId(), 1);
    ASSERT_NE(previewSlideView(), nullptr);

    // The preview keeps filling the slide area.
    controller().slidesWindow().resize(1200, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(preview()->geometry(), controller().containerView()->rect());

    // Arrows step the preview; the grid follows the state.
    key(Qt::Key_Right);
    EXPECT_EQ(state().selectedSlideIndex(), 3u);

    key(Qt::Key_Escape);
    settle();
    EXPECT_EQ(controller().state(), State::Grid);
    EXPECT_EQ(preview(), nullptr);
    EXPECT_TRUE(grid().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &grid());
    EXPECT_EQ(controller().windowModeSegmentedControl()->checkedId(), 0);
    ASSERT_EQ(grid().selectionIndexPaths().size(), 1u);
    EXPECT_EQ(grid().selectionIndexPaths().front().item, 3u);
}

TEST_F(SlidesWindowStatesTest, SpaceTogglesAndEnterToo)
{
    open(3);
    // The focused widget is looked up for each key, because focus moves from the grid to the
    // preview and back with the state.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    settle();
    EXPECT_EQ(controller().state(), State::Preview);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    settle();
    EXPECT_EQ(controller().state(), State::Grid);
    // The keypad's Enter is a different key code from Return and carries the keypad modifier, so
    // it needs its own check.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    EXPECT_EQ(controller().state(), State::Preview);
}

TEST_F(SlidesWindowStatesTest, ReturnTwiceQuicklyOpensOnePreviewThroughTheZoom)
{
    open(6, std::chrono::milliseconds(150));
    key(Qt::Key_Return);
    EXPECT_TRUE(controller().previewTransition().isRunning());
    // The state changes only when the zoom ends, although the preview and the overlay exist from
    // its start. Code that asks for the state during the zoom still gets Grid.
    EXPECT_EQ(controller().state(), State::Grid);
    QWidget* overlay = controller().containerView()->findChild<QWidget*>(QStringLiteral("previewZoomOverlay"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    PreviewModeContainerView* first = preview();
    // This Return arrives in the middle of the zoom. It must neither build a second preview nor
    // replace the first, hence the pointer comparison and the child count below.
    key(Qt::Key_Return);
    settle();
    EXPECT_EQ(controller().state(), State::Preview);
    EXPECT_EQ(preview(), first);
    EXPECT_EQ(controller().containerView()->findChildren<PreviewModeContainerView*>().size(), 1);
    // The overlay may outlast the transition by a turn of the event loop, so its removal is waited
    // for.
    EXPECT_TRUE(waitUntil([&] { return !controller().containerView()->findChild<QWidget*>(QStringLiteral("previewZoomOverlay")); }));

    // Out through the zoom as well.
    key(Qt::Key_Escape);
    EXPECT_TRUE(controller().previewTransition().isRunning());
    settle();
    EXPECT_EQ(controller().state(), State::Grid);
    EXPECT_EQ(preview(), nullptr);
}

// Selects slide 57 of 60 and scrolls back to the top. The first Return only brings the selection
// into view, without a transition; the second, with the cell visible, opens the preview.
TEST_F(SlidesWindowStatesTest, ReturnOnASelectionScrolledAwayOnlyScrollsToIt)
{
    open(60);
    state().selectSlideAtIndex(std::uint64_t(57));
    grid().layoutIfNeeded();
    grid().verticalScrollBar()->setValue(0);
    grid().layoutIfNeeded();
    const auto item = CollectionViewIndexPath::indexPathForItem(57);
    // Asks the grid anew on each call, so the same check serves before and after the scroll.
    const auto visible = [&] {
        const auto items = grid().indexPathsForVisibleItems();
        return std::find(items.begin(), items.end(), item) != items.end();
    };
    ASSERT_FALSE(visible());

    key(Qt::Key_Return);
    EXPECT_EQ(controller().state(), State::Grid);
    EXPECT_FALSE(controller().previewTransition().isRunning());
    grid().layoutIfNeeded();
    EXPECT_TRUE(visible());

    key(Qt::Key_Return);
    settle();
    EXPECT_EQ(controller().state(), State::Preview);
    EXPECT_EQ(state().selectedSlideIndex(), 57u);
}

TEST_F(SlidesWindowStatesTest, DoubleClickAndPinchInReturnToTheGridPinchOutDoesNot)
{
    open(4);
    key(Qt::Key_Return);
    settle();
    ASSERT_EQ(controller().state(), State::Preview);

    // Pinching out must be ignored in the preview; the same amount inwards leaves it.
    pinch(0.4);
    EXPECT_EQ(controller().state(), State::Preview);
    pinch(-0.4);
    settle();
    EXPECT_EQ(controller().state(), State::Grid);

    key(Qt::Key_Return);
    settle();
    ASSERT_EQ(controller().state(), State::Preview);
    // Fetched after the second opening, since the view from the first preview belongs to a preview
    // that has been closed.
    SlideViewWidget* slide = previewSlideView();
    QTest::mouseDClick(slide, Qt::LeftButton, Qt::NoModifier, slide->rect().center());
    settle();
    EXPECT_EQ(controller().state(), State::Grid);
}

// A point over a link in the slide view; none when no link shows.
std::optional<QPoint> pointOverLink(const SlideViewWidget& view)
{
    // Scans from the top left in steps of two pixels, which is fine enough for any link at least
    // two pixels wide and high. itemAtPoint fills in the point in the item's own coordinates, and
    // linkAtPoint has to be given that one, not the view's.
    for (int y = 0; y < view.height(); y += 2)
        for (int x = 0; x < view.width(); x += 2) {
            QPointF local;
            const auto* item = dynamic_cast<const SlideTextElementView*>(view.slideView().itemAtPoint(QPointF(x, y), &local));
            if (item && item->linkAtPoint(local))
                return QPoint(x, y);
        }
    return std::nullopt;
}

TEST_F(SlidesWindowStatesTest, ALinkInThePreviewMovesToItsSlideAndEscStillLeaves)
{
    window = std::make_unique<OpenSlidesWindow>(
        QStringLiteral("# Start\n\nRead [the end](#end) now\n\n---\n\n# Middle\n\n---\n\n<a id=\"end\"></a>\n\n# The end\n"));
    controller().previewTransition().setDuration(std::chrono::milliseconds(0));
    key(Qt::Key_Return);
    settle();
    ASSERT_EQ(controller().state(), State::Preview);
    // A QPointer turns null when its widget is destroyed, which is how the checks below tell a
    // hidden view from a deleted one.
    QPointer<SlideViewWidget> clicked = previewSlideView();
    ASSERT_TRUE(clicked);
    clicked->repaint();
    const std::optional<QPoint> link = pointOverLink(*clicked);
    ASSERT_TRUE(link);

    QTest::mouseClick(clicked, Qt::LeftButton, Qt::NoModifier, *link);
    // The anchor "end" stands on the third slide, so following the link selects index 2.
    EXPECT_EQ(state().selectedSlideIndex(), 2u);
    // The view whose click changed the slide outlives its own event: hidden
    // now, replaced by the new slide's view, gone when the loop turns.
    ASSERT_TRUE(clicked) << "the clicked view was destroyed inside its own event";
    EXPECT_TRUE(clicked->isHidden());
    EXPECT_NE(previewSlideView(), clicked.data());
    EXPECT_TRUE(waitUntil([&] {
        // Deferred deletions are not handled by every way of running the event loop, so they are
        // delivered explicitly on each try.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return clicked.isNull();
    }));

    key(Qt::Key_Escape);
    settle();
    EXPECT_EQ(controller().state(), State::Grid);
    EXPECT_EQ(preview(), nullptr);
    ASSERT_EQ(grid().selectionIndexPaths().size(), 1u);
    EXPECT_EQ(grid().selectionIndexPaths().front().item, 2u);
}

// Saves a shorter deck under an open window and checks that the state, the framed cell and the
// slide Return opens all agree. The state keeps its index while that exists and otherwise falls
// back to the last slide: 1 stays 1 though it now shows A2, while 6 in a deck cut to three slides
// becomes 2.
TEST_F(SlidesWindowStatesTest, AfterAnEditTheGridFramesTheStatesSlideAndReturnOpensIt)
{
    // Slides "A0".."A7"; each case selects one and saves another text.
    const auto slides = [](std::initializer_list<int> numbers) {
        QStringList parts;
        for (int n : numbers)
            parts << QStringLiteral("# A%1").arg(n);
        return parts.join(QStringLiteral("\n\n---\n\n"));
    };
    const struct {
        const char* edit;
        std::uint64_t selected;
        QString saved;
        std::uint64_t framed;
    } cases[] = {
        // The selected slide's text is deleted: that slide is gone.
        {"text of the selected slide deleted", 1, slides({0, 2, 3, 4, 5, 6, 7}), 1},
        // A slide before the selection is deleted: the grid's own selection
        // would move with the old slide, the state keeps its index.
        {"a slide before the selection deleted", 5, slides({0, 2, 3, 4, 5, 6, 7}), 5},
        {"slides after the selection deleted", 6, slides({0, 1, 2}), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        // The old window goes first; assigning alone would build the new one while the old one is
        // still open.
        window.reset();
        window = std::make_unique<OpenSlidesWindow>(slides({0, 1, 2, 3, 4, 5, 6, 7}));
        controller().previewTransition().setDuration(std::chrono::milliseconds(0));
        state().selectSlideAtIndex(c.selected);
        ASSERT_EQ(grid().selectionIndexPaths().size(), 1u);

        // Taken before the write, so that the wait cannot be satisfied by an earlier read. The
        // wait also needs a slide count other than 8, as a read may be counted before its deck is
        // applied; a case that saved eight slides would therefore time out.
        const std::uint64_t reads = window->document->readCount();
        window->folder.write(c.saved.toUtf8());
        window->document->reread();
        ASSERT_TRUE(waitUntil([&] { return window->document->readCount() > reads && window->document->appliedSlideDeck()->numberOfSlides() != 8; }));

        EXPECT_EQ(state().selectedSlideIndex(), c.framed);
        ASSERT_EQ(grid().selectionIndexPaths().size(), 1u) << "no cell is framed";
        EXPECT_EQ(grid().selectionIndexPaths().front().item, c.framed);
        grid().layoutIfNeeded();
        // A cell exists only for items the grid currently shows, so a framed slide out of view is
        // checked through the selection alone.
        if (CollectionViewCell* cell = grid().cellForItemAtIndexPath({std::size_t(c.framed), 0})) {
            EXPECT_TRUE(cell->isSelected());
        }

        key(Qt::Key_Return);
        settle();
        ASSERT_EQ(controller().state(), State::Preview);
        EXPECT_EQ(state().selectedSlideIndex(), c.framed) << "Return opens the framed slide";
    }
}

TEST_F(SlidesWindowStatesTest, LeavingThePreviewLeavesTheGridWhereItWas)
{
    // More slides than the window shows: the grid can scroll.
    open(40, std::chrono::milliseconds(100));
    grid().layoutIfNeeded();
    // In a grid that cannot scroll the offset would be 0 before and after, and the comparison
    // would prove nothing.
    ASSERT_GT(grid().verticalScrollBar()->maximum(), 0);
    for (const int row : {0, 2}) {
        SCOPED_TRACE(row);
        // Selects slide 0, then slide 6, in the same window, so the second round starts from the
        // scroll position the first one left.
        state().selectSlideAtIndex(std::uint64_t(row * 3));
        grid().layoutIfNeeded();
        const int before = grid().verticalScrollBar()->value();
        key(Qt::Key_Return);
        settle();
        ASSERT_EQ(controller().state(), State::Preview);
        key(Qt::Key_Escape);
        settle();
        grid().layoutIfNeeded();
        // Gives a scroll still waiting in the event queue the chance to happen before the offset
        // is compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(grid().verticalScrollBar()->value(), before);
    }
}

TEST_F(SlidesWindowStatesTest, DoubleClickOnACellOpensItsPreview)
{
    open(4);
    grid().layoutIfNeeded();
    const QRectF cell = grid().rectForItemAtIndexPath({1, 0});
    // The cell's rectangle is in content coordinates and mouse events need viewport coordinates,
    // so the scrolled-away part is subtracted.
    const QPoint at = (cell.center() - grid().visibleRect().topLeft()).toPoint();
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
    EXPECT_EQ(controller().state(), State::Preview);
    EXPECT_EQ(state().selectedSlideIndex(), 1u);
}

TEST_F(SlidesWindowStatesTest, F5InTheGridPresents)
{
    open(3);
    key(Qt::Key_F5);
    ASSERT_NE(controller().presenting().presentationModeController(), nullptr);
    EXPECT_EQ(state().mode(), PresentationMode::Presenting);
    // Presenting is recorded in the presentation state's mode, apart from the window's own state,
    // which stays Grid throughout.
    EXPECT_EQ(controller().state(), State::Grid);
    // Ends the presentation before the fixture destroys the window.
    controller().leavePresentationMode();
}

// Button 1 stands for the preview and id 0 for the grid. The control has to follow changes made by
// keys as well as cause changes when clicked.
TEST_F(SlidesWindowStatesTest, TheSegmentedControlWorksBothWays)
{
    open(3);
    QButtonGroup& segments = *controller().windowModeSegmentedControl();
    ASSERT_TRUE(segments.button(1)->isEnabled());
    segments.button(1)->click();
    settle();
    EXPECT_EQ(controller().state(), State::Preview);
    EXPECT_EQ(segments.checkedId(), 1);

    // The state drives the control.
    key(Qt::Key_Escape);
    settle();
    EXPECT_EQ(segments.checkedId(), 0);

    // A click that cannot change the state (nothing selected) is undone.
    grid().deselectAll();
    // The click checks the button by itself, so the controller has to set the control back when
    // the state does not follow. No transition starts, so there is nothing to wait for.
    segments.button(1)->click();
    EXPECT_EQ(controller().state(), State::Grid);
    EXPECT_EQ(segments.checkedId(), 0);
}

} // namespace
