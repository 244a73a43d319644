// The floating window beside real slides windows: when it opens and closes
// (the switch, the focused window, its close button), which presentation it
// stays with, its own slide index stepped by half clicks, following the
// selection and new decks, its buttons, thumbnail and size.
#include "windows/floating/FloatingWindowManager.h"

#include "document/DocumentTestSupport.h"

#include "document/Document.h"
#include "document/Presentation.h"
#include "document/PresentationState.h"
#include "model/SlideDeckDiff.h"
#include "toolkit/BackgroundViews.h"
#include "views/SlideViewWidget.h"
#include "windows/floating/FloatingSlideView.h"
#include "windows/floating/FloatingWindow.h"
#include "windows/floating/FloatingWindowController.h"
#include "windows/slides/DocumentController.h"
#include "windows/slides/SlidesWindow.h"
#include "windows/slides/SlidesWindowController.h"
#include "windows/slides/SlidesWindowMenus.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// The event goes straight to the view with no button held, so hover code runs without the real
// pointer moving. The global position is worked out from the local one, so the two agree.
void move(QWidget& view, QPoint to)
{
    QMouseEvent event(QEvent::MouseMove, to, view.mapToGlobal(to), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
}

// Titles count from 0, so a title's number equals its slide's index. The separator stands only
// between slides: talk(3) gives slides 0 to 2 with two separators.
QString talk(int slides)
{
    QStringList parts;
    for (int i = 0; i < slides; ++i)
        parts << QStringLiteral("# Slide %1").arg(i);
    return parts.join(QStringLiteral("\n\n---\n\n"));
}

// The members go in reverse order: the reference to the controller first, then the document it was
// made for, and the folder with the file last.
struct OpenTalk {
    PresentationFolder folder;
    std::unique_ptr<Document> document;
    std::shared_ptr<SlidesWindowController> controller;

    explicit OpenTalk(int slides)
    {
        // The text has to be on disk before the document reads it.
        folder.write(talk(slides).toUtf8());
        document = std::make_unique<Document>(folder.url());
        document->read();
        controller = makeWindowControllers(*document);
        controller->slidesWindow();
        // The tests go by slide indexes, so the talk must be loaded before they start. This is an
        // EXPECT because gtest's ASSERT macros cannot be used in a constructor; a load that takes
        // too long is reported and the test goes on.
        EXPECT_TRUE(waitUntil([&] { return document->finishedInitialLoad(); }));
    }
    SlidesWindow& window() const { return controller->slidesWindow(); }
    PresentationState& state() const { return *controller->presentationState(); }
    Presentation& presentation() const { return *controller->presentation(); }
};

class FloatingWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A settings file in a folder of the test's own, so the switch starts off and no test sees
        // what another one stored. The manager refers to these settings, so they are made first.
        defaults = std::make_unique<UserDefaults>(settings.path(QStringLiteral("settings.ini")));
        manager = std::make_unique<FloatingWindowManager>(*defaults);
    }
    // Runs after the locals of the test body are gone, so the manager outlives each OpenTalk made
    // there.
    void TearDown() override { manager.reset(); }

    // Null while no floating window is open. Closing and reopening gives a new controller, so
    // tests ask again each time and keep a pointer only to show that the window stayed the same
    // one.
    FloatingWindowController* panel() const { return manager->floatingWindowController(); }
    // Gives the window the focus, as a click on it would. The headless
    // platform also gives it to every window shown afterwards (the floating
    // one too), so what counts is that the window had it.
    bool activate(QWidget& window) const
    {
        // A window that already has the focus causes no change signal; without this starting value
        // the wait below would run out.
        bool focused = QGuiApplication::focusWindow() == window.windowHandle();
        // The handle is looked up inside the lambda at each change, since a widget not shown yet
        // may get its native window only in show().
        const QMetaObject::Connection connection = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&](QWindow* focus) {
            focused = focused || focus == window.windowHandle();
        });
        window.show();
        window.activateWindow();
        const bool result = waitUntil([&] { return focused; });
        // Lets whatever follows from the focus change happen before the test looks at the panel.
        spinEventLoop(20);
        // The lambda refers to locals of this call, so it must not stay connected after the
        // return.
        QObject::disconnect(connection);
        return result;
    }
    void click(QPoint at) const { QTest::mouseClick(&panel()->floatingSlideView(), Qt::LeftButton, {}, at); }
    // Three quarters across is the middle of the right half, a quarter the middle of the left: 435
    // and 145 for a width of 580. Both use the current width, so they hold after a resize.
    QPoint rightHalf() const { return {panel()->floatingSlideView().width() * 3 / 4, 40}; }
    QPoint leftHalf() const { return {panel()->floatingSlideView().width() / 4, 40}; }

    PresentationFolder settings;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<FloatingWindowManager> manager;
};

TEST_F(FloatingWindowTest, OpensWithTheSwitchOnAndASlidesWindowFocused)
{
    OpenTalk a(5);
    // Selected before the floating window exists, so the index 2 below shows that it starts from
    // the selection and not from the first slide.
    a.state().selectSlideAtIndex(std::uint64_t(2));
    ASSERT_TRUE(activate(a.window()));
    EXPECT_EQ(panel(), nullptr) << "the switch is off";

    // No focus change follows: the slides window already has the focus, and setting the switch
    // opens the window within the call.
    manager->setFloatingWindowEnabled(true);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(&panel()->presentationState(), &a.state());
    EXPECT_EQ(panel()->slideIndex(), 2u);
    EXPECT_TRUE(panel()->window().isVisible());
    EXPECT_TRUE(panel()->window().windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Another kind of window taking the focus closes it; the slides window
    // taking it back opens a new one on the then current slide.
    QWidget library;
    ASSERT_TRUE(activate(library));
    EXPECT_EQ(panel(), nullptr);
    // Changed while no floating window is open, so the 4 below can only have been read when the
    // new one opened.
    a.state().selectSlideAtIndex(std::uint64_t(4));
    ASSERT_TRUE(activate(a.window()));
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->slideIndex(), 4u);

    // Focusing the floating window itself changes nothing.
    FloatingWindowController* opened = panel();
    ASSERT_TRUE(activate(panel()->window()));
    EXPECT_EQ(panel(), opened);

    manager->setFloatingWindowEnabled(false);
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(FloatingWindowTest, StaysWhereItWasWhileAMenuOrADialogOfItsSlidesWindowHasTheFocus)
{
    manager->setFloatingWindowEnabled(true);
    OpenTalk a(3);
    ASSERT_TRUE(activate(a.window()));
    ASSERT_NE(panel(), nullptr);
    FloatingWindowController* opened = panel();
    // Where the user put it, at the size they gave it.
    const QRect placed(panel()->window().screen()->availableGeometry().topLeft() + QPoint(300, 200), QSize(420, 237));
    panel()->window().setGeometry(placed);
    QCoreApplication::processEvents();
    // Read back after the events are handled, because the window system may settle on another
    // geometry than the one asked for. The later comparison uses what it settled on.
    const QRect before = panel()->window().geometry();

    // The slides window is the parent of this menu and of the dialog below; the library widget at
    // the end has none, and that is the difference under test.
    QMenu menu(&a.window());
    menu.addAction(QStringLiteral("Copy"));
    menu.popup(a.window().mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == menu.windowHandle(); }))
        << "the menu takes the focus";
    // The check after this expects that nothing happened, so a late closing must first get the
    // time to show itself.
    spinEventLoop(20);
    EXPECT_EQ(panel(), opened);
    menu.close();

    QDialog dialog(&a.window());
    ASSERT_TRUE(activate(dialog));
    EXPECT_EQ(panel(), opened);
    ASSERT_TRUE(activate(a.window()));
    EXPECT_EQ(panel(), opened);
    // Equal pointers alone could also be a new controller at a reused address; the kept geometry
    // shows that the window was not opened afresh.
    EXPECT_EQ(panel()->window().geometry(), before);
    dialog.close();

    // A window of its own, owned by no slides window, still closes it.
    QWidget library;
    ASSERT_TRUE(activate(library));
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(FloatingWindowTest, StaysWithTheFirstOfTwoSlidesWindows)
{
    manager->setFloatingWindowEnabled(true);
    OpenTalk a(3);
    OpenTalk b(4);
    ASSERT_TRUE(activate(a.window()));
    ASSERT_NE(panel(), nullptr);
    FloatingWindowController* opened = panel();
    ASSERT_TRUE(activate(b.window()));
    EXPECT_EQ(panel(), opened);
    EXPECT_EQ(&panel()->presentationState(), &a.state());
    // The manager follows two things apart: the current slides window moves on to the second talk
    // with the focus, while the floating window keeps the state of the first.
    EXPECT_EQ(manager->currentSlidesWindowController(), b.controller.get());
}

TEST_F(FloatingWindowTest, HalfClicksStepWithoutMovingTheSelection)
{
    manager->setFloatingWindowEnabled(true);
    OpenTalk a(3);
    ASSERT_TRUE(activate(a.window()));
    ASSERT_NE(panel(), nullptr);
    // isHidden() tells whether the button itself was hidden, whatever its parents do, so it fits a
    // button that is merely faded out as well.
    EXPECT_TRUE(panel()->previousButton().isHidden());
    EXPECT_FALSE(panel()->nextButton().isHidden());

    // With three slides the clicks below go from 0 to 1, to 2, stay at 2, and go back to 1.
    click(rightHalf());
    EXPECT_EQ(panel()->slideIndex(), 1u);
    EXPECT_EQ(a.state().selectedSlideIndex(), 0u) << "the slides window keeps its selection";
    EXPECT_FALSE(panel()->previousButton().isHidden());
    click(rightHalf());
    EXPECT_EQ(panel()->slideIndex(), 2u);
    EXPECT_TRUE(panel()->nextButton().isHidden()) << "the last slide";
    // This half's button is hidden now, yet the click still reaches the view; the step past the
    // end is dropped and does not wrap to the first slide.
    click(rightHalf());
    EXPECT_EQ(panel()->slideIndex(), 2u);
    click(leftHalf());
    EXPECT_EQ(panel()->slideIndex(), 1u);

    // A drag (the release elsewhere) moves the window, never the slide.
    QTest::mousePress(&panel()->floatingSlideView(), Qt::LeftButton, {}, rightHalf());
    // The release is 20 to the right and so still in the right half. Taken for a click it would
    // step to 2; the distance alone makes it a drag.
    QTest::mouseRelease(&panel()->floatingSlideView(), Qt::LeftButton, {}, rightHalf() + QPoint(20, 0));
    EXPECT_EQ(panel()->slideIndex(), 1u);

    // The selection of the slides window still moves it.
    a.state().selectSlideAtIndex(std::uint64_t(2));
    // The window's own index was 1 and the selection 0. The newly selected index replaces the own
    // one at once, with no wait.
    EXPECT_EQ(panel()->slideIndex(), 2u);
    EXPECT_EQ(panel()->floatingSlideView().slideView().slideView().presentation(), &a.presentation());
}

TEST_F(FloatingWindowTest, ADeletedSlideMovesItToTheNearestLowerOne)
{
    manager->setFloatingWindowEnabled(true);
    OpenTalk a(5);
    ASSERT_TRUE(activate(a.window()));
    a.state().selectSlideAtIndex(std::uint64_t(3));
    ASSERT_EQ(panel()->slideIndex(), 3u);

    // Slides 2 and 3 go.
    const QString text = QStringLiteral("# Slide 0\n\n---\n\n# Slide 1\n\n---\n\n# Slide 4");
    const SlideDeckPtr deck = deckFromText(text, a.folder.url());
    // The difference is taken from the deck the presentation still holds, so it has to be computed
    // before the update puts the new one in place.
    a.presentation().updateForSlideDeck(deck, SlideDeckDiffer::diffBetweenFirstSlideDeck(a.presentation().slideDeck().get(), *deck));
    // Slide 3 was shown; 3 and 2 are gone, so 1 is the nearest lower one left. Index 2 would be
    // the old slide 4.
    EXPECT_EQ(panel()->slideIndex(), 1u);
}

TEST_F(FloatingWindowTest, TheCloseButtonTurnsTheSwitchOff)
{
    manager->setFloatingWindowEnabled(true);
    OpenTalk a(2);
    ASSERT_TRUE(activate(a.window()));
    ASSERT_NE(panel(), nullptr);
    FloatingWindow* window = &panel()->window();
    QTest::mouseClick(&panel()->floatingSlideView().closeButton(), Qt::LeftButton);
    // The window may close only after the click has returned, so the panel is asked for again
    // until it is null.
    ASSERT_TRUE(waitUntil([&] { return panel() == nullptr; }));
    EXPECT_FALSE(manager->floatingWindowEnabled());
    EXPECT_FALSE(defaults->boolForKey(FloatingWindowManager::UseFloatingWindowKey));
    Q_UNUSED(window);
    QAction* menuItem = a.controller->windowMenus()->floatingWindow;
    ASSERT_NE(menuItem, nullptr) << "View > Floating Window";
    EXPECT_TRUE(menuItem->isCheckable());
    EXPECT_TRUE(menuItem->isEnabled());

    // The View menu's item shows the switch and sets it.
    QAction item;
    // Bound to the test's own settings, the ones the manager uses, so the item and the manager
    // meet only through the stored switch.
    FloatingWindowManager::bindMenuItem(item, *defaults);
    EXPECT_TRUE(item.isCheckable());
    EXPECT_FALSE(item.isChecked());
    // The trigger checks the item, which stores the switch, and the manager opens the window, all
    // within this call.
    item.trigger();
    EXPECT_TRUE(defaults->boolForKey(FloatingWindowManager::UseFloatingWindowKey));
    EXPECT_NE(panel(), nullptr) << "the slides window still has the focus";
    // The other direction: the manager clears the switch and the bound item loses its check mark
    // without being triggered.
    manager->closeAndDisable();
    EXPECT_FALSE(item.isChecked());
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(FloatingWindowTest, ShowsItsOwnDoubleSizeThumbnailAndKeepsTheAspectRatio)
{
    manager->setFloatingWindowEnabled(true);
    OpenTalk a(2);
    ASSERT_TRUE(activate(a.window()));
    ASSERT_NE(panel(), nullptr);
    FloatingWindow& window = panel()->window();
    // The starting size is twice the minimum both ways (2 * 290 = 580, 2 * 163 = 326), and the
    // thumbnail is made for the starting size.
    EXPECT_EQ(window.size(), QSize(580, 326));
    EXPECT_EQ(window.minimumSize(), QSize(290, 163));
    EXPECT_EQ(panel()->presentationThumbnailsManager().thumbnailSizeProvider().thumbnailSize(), QSizeF(580, 326));
    // The image is null until the thumbnail has been made, which takes turns of the event loop.
    ASSERT_TRUE(waitUntil([&] { return !panel()->floatingSlideView().slideImageView().image().isNull(); }));
    EXPECT_TRUE(panel()->floatingSlideView().slideImageView().isVisible());

    // Dragged wider than the thumbnail, the live slide shows; once the
    // resize has ended the height follows the width again.
    window.resize(800, 300);
    // Asked before any event is processed, since the resize counts as ended some time later and
    // the state would be gone.
    EXPECT_TRUE(panel()->floatingSlideView().isInLiveResize());
    EXPECT_FALSE(panel()->floatingSlideView().slideImageView().isVisible());
    // The width is kept and the height corrected: 800 at 16 to 9 gives 450 instead of 300.
    ASSERT_TRUE(waitUntil([&] { return window.size() == QSize(800, 450); }));
}

TEST_F(FloatingWindowTest, HoverButtonsFadeInOnThePointersHalf)
{
    manager->setFloatingWindowEnabled(true);
    OpenTalk a(3);
    ASSERT_TRUE(activate(a.window()));
    ASSERT_NE(panel(), nullptr);
    FloatingSlideView& view = panel()->floatingSlideView();
    EXPECT_EQ(FloatingSlideView::targetAlpha(view.closeButton()), 0.0);
    move(view, rightHalf());
    ASSERT_TRUE(waitUntil([&] { return FloatingSlideView::targetAlpha(view.rightButton()) == FloatingSlideView::HoverButtonAlpha; }));
    EXPECT_EQ(FloatingSlideView::targetAlpha(view.leftButton()), 0.0);
    EXPECT_EQ(FloatingSlideView::targetAlpha(view.closeButton()), FloatingSlideView::HoverButtonAlpha);
    // Straight to the other half without leaving the view, so one button has to take over from the
    // other.
    move(view, leftHalf());
    ASSERT_TRUE(waitUntil([&] { return FloatingSlideView::targetAlpha(view.leftButton()) == FloatingSlideView::HoverButtonAlpha; }));
    EXPECT_EQ(FloatingSlideView::targetAlpha(view.rightButton()), 0.0);
}

TEST_F(FloatingWindowTest, AnEmptyDeckKeepsIndexZeroAndHidesBothButtons)
{
    PresentationFolder folder;
    folder.write("");
    const std::shared_ptr<Presentation> presentation
        = Presentation::presentationWithSlideDeck(SlideDeck::slideDeckWithSlides({}, SlideDeckOptions()), folder.url());
    // No manager here: the controller needs only a state. The state refers to the presentation and
    // the controller to the state, so they are declared in this order and go in reverse.
    PresentationState state(*presentation);
    FloatingWindowController controller(state);
    // With no slides, a last index of count minus one would wrap round in unsigned arithmetic;
    // both steps have to leave the index at 0.
    controller.nextSlide();
    EXPECT_EQ(controller.slideIndex(), 0u);
    controller.previousSlide();
    EXPECT_EQ(controller.slideIndex(), 0u);
    EXPECT_TRUE(controller.previousButton().isHidden());
    EXPECT_TRUE(controller.nextButton().isHidden());
}

TEST_F(FloatingWindowTest, DroppedFilesBecomeMarkdownOnTheClipboard)
{
    OpenTalk a(1);
    FloatingWindowController controller(a.state());
    // No cat.png is written: the link is made from the path alone. It is relative to the talk's
    // folder, so a file beside the talk keeps just its name.
    controller.containerViewDraggedImagesWithPaths({QUrl::fromLocalFile(a.folder.path(QStringLiteral("cat.png")))});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("![](cat.png)"));
}

} // namespace
