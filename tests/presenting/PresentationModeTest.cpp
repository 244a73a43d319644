// Presentation mode from a slides window on two screens, a 1920 x 1080
// laptop and a 1280 x 720 projector to its right: where each view goes,
// the keys and clicks, swapping the screens, Esc, the views' release, a
// change of screens, the pointer, and the window's Present and Rehearse.
#include "model/SlideDisplayMode.h"
#include "windows/presenting/PresentationModeController.h"

#include "PresentingTestSupport.h"

#include "document/Document.h"
#include "toolkit/TextField.h"
#include "toolkit/WarningView.h"
#include "views/SlideViewWidget.h"
#include "windows/presenting/DisplaysChangedNotification.h"
#include "windows/presenting/PresentationModeViewController.h"
#include "windows/preview/PreviewModeContainerView.h"
#include "windows/slides/SlidesCollectionView.h"
#include "windows/slides/SlidesWindowMenus.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <gtest/gtest.h>

#include <functional>

using namespace sm;
using namespace sm::test;

namespace {

// Holds the one open talk of a test. Call open() first and then present(); audience() and
// presenter() dereference their containers unchecked, so both must exist, which takes two screens.
class PresentationModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake screens reached this process.
        ASSERT_EQ(screenNames(), (QStringList{QStringLiteral("laptop"), QStringLiteral("projector")}));
    }
    void open(int slides, const QString& screen = QStringLiteral("laptop"))
    {
        // The new talk is built before the assignment destroys the old one, so tests that open
        // several talks reset the pointer in between to avoid having two at once.
        talk = std::make_unique<OpenTalk>(talkWithSlides(slides), screen);
        // A zero duration lets a test enter the preview without sitting through its animation.
        talk->controller->previewTransition().setDuration(std::chrono::milliseconds(0));
    }
    void present(bool practice = false)
    {
        if (practice)
            talk->controller->rehearseSlideshow();
        else
            talk->controller->startSlideshow();
        ASSERT_NE(talk->presenting(), nullptr);
        // Lets pending window events be handled before a test reads geometry or sends keys.
        QCoreApplication::processEvents();
    }
    PresentationState& state() const { return talk->state(); }
    PresentationModeContainerView& audience() const { return *talk->audienceContainer(); }
    PresentationModeContainerView& presenter() const { return *talk->presenterContainer(); }
    // Waits out a swap of the screens: both contents fully shown again.
    void waitForFlip() const
    {
        // The alphas are also 1.0 before the fade begins, so polling alone could return before
        // anything had moved. Twice the fade time covers fading out and fading back in; the
        // polling then allows for a slow machine.
        spinEventLoop(int(2 * PresentationModeController::FlipFadeDuration.count()));
        ASSERT_TRUE(waitUntil([&] { return audience().contentAlpha() == 1.0 && presenter().contentAlpha() == 1.0; }));
    }

    std::unique_ptr<OpenTalk> talk;
};

TEST_F(PresentationModeTest, TheReadProblemShowsOnThePresenterDisplayOnly)
{
    open(3);
    Document& document = *talk->document;
    // Takes the read count before writing, so the assertion after the wait proves that these bytes
    // were read and not that an earlier read was still being reported. The short spin at the end
    // gives the views time to react.
    const auto save = [&](const QByteArray& bytes) {
        const std::uint64_t reads = document.readCount();
        talk->folder.write(bytes);
        document.reread();
        document.waitForPendingReads();
        ASSERT_GT(document.readCount(), reads);
        spinEventLoop(20);
    };
    // A problem from before the start shows from the start.
    save("# A\n\ncaf\xe9\n");
    // The byte E9 followed by a newline is not valid UTF-8, which is what gives this read its
    // problem. The later good save spells the same letter as the two bytes C3 A9.
    ASSERT_FALSE(document.readProblem().isEmpty());
    present();
    auto& display = *static_cast<PresenterDisplayView*>(presenter().contentView());
    WarningView& strip = display.readProblemView();
    EXPECT_TRUE(strip.isVisible());
    EXPECT_EQ(strip.warningTextField().stringValue(), document.readProblem());
    EXPECT_TRUE(audience().findChildren<WarningView*>().isEmpty() || !audience().findChild<WarningView*>()->isVisible());
    // Along the bottom, just above the progress bar, across the width.
    EXPECT_EQ(strip.width(), display.width());
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, so one more is the
    // first row below the strip. A strip at 700 with height 20 has bottom 719, and the bar has to
    // start at 720.
    EXPECT_EQ(strip.geometry().bottom() + 1, display.progressBar().geometry().top());

    save("# A\n\ncaf\xc3\xa9\n");
    EXPECT_TRUE(strip.isHidden());
    // A bad save while presenting.
    ASSERT_TRUE(QFile::remove(talk->folder.path()));
    document.reread();
    document.waitForPendingReads();
    // The save() helper would create the file again, so this case rereads by hand and polls for
    // the strip instead of spinning for a fixed time.
    EXPECT_TRUE(waitUntil([&] { return strip.isVisible(); }));
    EXPECT_EQ(strip.warningTextField().stringValue(), document.readProblem());
    talk->controller->leavePresentationMode();
}

TEST_F(PresentationModeTest, PresenterDisplayOnTheWindowsScreenAudienceOnTheOther)
{
    struct Row {
        const char* window;
        bool practice;
        const char* presenterScreen;
        const char* audienceScreen;
    };
    // The rehearsing row expects the same placement as the presenting one: with two screens the
    // mode changes the state but not which screen gets which view. The last row moves the window
    // to the projector, and the two views trade places.
    for (const Row& row : {Row{"laptop", false, "laptop", "projector"}, Row{"laptop", true, "laptop", "projector"},
                           Row{"projector", false, "projector", "laptop"}}) {
        SCOPED_TRACE(std::string(row.window) + (row.practice ? ", rehearsing" : ", presenting"));
        open(3, QString::fromLatin1(row.window));
        // The placement is derived from the window's screen, so a row means nothing unless the
        // window really opened there.
        ASSERT_EQ(talk->window().screen()->name(), QString::fromLatin1(row.window));
        present(row.practice);
        EXPECT_EQ(state().mode(), row.practice ? PresentationMode::Rehearsing : PresentationMode::Presenting);

        QScreen* presenterScreen = screenNamed(QString::fromLatin1(row.presenterScreen));
        QScreen* audienceScreen = screenNamed(QString::fromLatin1(row.audienceScreen));
        ASSERT_NE(talk->presenterContainer(), nullptr);
        ASSERT_NE(talk->audienceContainer(), nullptr);
        // Both containers have to meet the same conditions, whichever view they hold, so they are
        // checked in pairs with the screen each should cover.
        for (auto [container, screen] : {std::pair{&presenter(), presenterScreen}, std::pair{&audience(), audienceScreen}}) {
            EXPECT_TRUE(container->isWindow());
            EXPECT_TRUE(container->isVisible());
            EXPECT_TRUE(container->isFullScreen());
            EXPECT_EQ(container->screen(), screen);
            EXPECT_EQ(container->geometry(), screen->geometry());
            EXPECT_EQ(container->backgroundColor(), QColor(Qt::black));
            ASSERT_NE(container->contentView(), nullptr);
            // The content's geometry is relative to its container, so it starts at 0,0 even on the
            // projector, whose own geometry starts to the right of the laptop's.
            EXPECT_EQ(container->contentView()->geometry(), QRect(QPoint(), screen->size()));
        }
        EXPECT_NE(qobject_cast<PresenterDisplayView*>(presenter().contentView()), nullptr);
        auto* audienceView = qobject_cast<PresentationView*>(audience().contentView());
        ASSERT_NE(audienceView, nullptr);
        EXPECT_EQ(audienceView->initialScreenFrame(), audienceScreen->geometry());

        // The audience sees the selected slide in full-screen mode, fitted
        // to the projector's 16:9.
        auto* slides = dynamic_cast<PresentationModeViewController*>(audienceView->slideViewController());
        ASSERT_NE(slides, nullptr);
        ASSERT_NE(slides->slideView(), nullptr);
        EXPECT_EQ(slides->slideView()->slideView().displayMode(), SlideDisplayMode::Presentation);
        EXPECT_EQ(slides->shownSlide(), state().selectedSlide());
        // Both screens are 16:9 (1920 x 1080 and 1280 x 720), so the fitted slide leaves no bars
        // and its container is as large as the screen in each row.
        EXPECT_EQ(audienceView->slideContainer()->size(), audienceScreen->size());

        talk.reset();
    }
}

TEST_F(PresentationModeTest, KeysOnEitherContainerStepThroughTheSlides)
{
    // Ten slides put index 5 in the middle, so forward (6), back (4), first (0) and last (9) are
    // four different answers, and none of them equals staying put.
    open(10);
    present();
    struct Row {
        const char* name;
        std::function<void(QWidget*)> press;
        std::uint64_t slide;
        bool black;
    };
    // Two forms of keyClick are needed. The one taking a char also sends the typed character, so
    // 'b' and 'B' arrive as the same key with different text, and the table expects only the
    // lower-case one to turn the screen black.
    auto key = [](Qt::Key key) { return [key](QWidget* target) { QTest::keyClick(target, key); }; };
    auto text = [](char c) { return [c](QWidget* target) { QTest::keyClick(target, c); }; };
    const Row rows[] = {
        {"Space", key(Qt::Key_Space), 6, false},
        {"Return", key(Qt::Key_Return), 6, false},
        {"Enter", key(Qt::Key_Enter), 6, false},
        {"Right", key(Qt::Key_Right), 6, false},
        {"Down", key(Qt::Key_Down), 6, false},
        {"Page Down", key(Qt::Key_PageDown), 6, false},
        {"Left", key(Qt::Key_Left), 4, false},
        {"Up", key(Qt::Key_Up), 4, false},
        {"Page Up", key(Qt::Key_PageUp), 4, false},
        {"Backspace", key(Qt::Key_Backspace), 4, false},
        {"Home", key(Qt::Key_Home), 0, false},
        {"End", key(Qt::Key_End), 9, false},
        {"b", text('b'), 5, true},
        {".", text('.'), 5, true},
        {"B", text('B'), 5, false},
        {"a letter", text('q'), 5, false},
        {"F5", key(Qt::Key_F5), 5, false},
    };
    // The state carries over from one key to the next, so each row first goes back to slide 5 with
    // the black screen off. The whole table runs on both containers because either may have the
    // keyboard.
    for (PresentationModeContainerView* container : {&audience(), &presenter()}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(container->objectName().toStdString() + ": " + row.name);
            state().selectSlideAtIndex(std::uint64_t(5));
            state().setDisplayingBlackScreen(false);
            row.press(container);
            EXPECT_EQ(state().selectedSlideIndex(), row.slide);
            EXPECT_EQ(state().isDisplayingBlackScreen(), row.black);
            // None of these keys may end the presentation, not even F5, which starts one when
            // pressed in the slides window.
            EXPECT_NE(talk->presenting(), nullptr);
        }
    }

    // "b" again takes the black screen away.
    state().setDisplayingBlackScreen(false);
    QTest::keyClick(&audience(), 'b');
    QTest::keyClick(&audience(), 'b');
    EXPECT_FALSE(state().isDisplayingBlackScreen());
}

TEST_F(PresentationModeTest, TheAudienceSeesEachStepAndTheBlackScreen)
{
    open(4);
    present();
    auto* audienceView = qobject_cast<PresentationView*>(audience().contentView());
    ASSERT_NE(audienceView, nullptr);
    auto* slides = dynamic_cast<PresentationModeViewController*>(audienceView->slideViewController());
    ASSERT_NE(slides, nullptr);
    QTest::keyClick(&audience(), Qt::Key_Right);
    // The talk opened on index 0, so one step forward must show the slide at index 1. The audience
    // view is asked for the slide itself, which tests the view and not just the state's index.
    EXPECT_EQ(slides->shownSlide(), talk->controller->presentation()->slideAtIndex(1));
    EXPECT_FALSE(audienceView->blackView().isVisible());
    QTest::keyClick(&audience(), 'b');
    EXPECT_TRUE(audienceView->blackView().isVisible());
    // The black screen was turned on with "b" on the audience container and goes away with "." on
    // the presenter's: both keys and both containers toggle the same flag in the state.
    QTest::keyClick(&presenter(), '.');
    EXPECT_FALSE(audienceView->blackView().isVisible());
}

TEST_F(PresentationModeTest, ClicksStepForwardAndBack)
{
    open(10);
    present();
    state().selectSlideAtIndex(std::uint64_t(5));
    const QPoint middle = audience().rect().center();
    QTest::mouseClick(&audience(), Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_EQ(state().selectedSlideIndex(), 6u);
    QTest::mouseClick(&audience(), Qt::RightButton, Qt::NoModifier, middle);
    EXPECT_EQ(state().selectedSlideIndex(), 5u);

    // Over the slide itself (no link there) and on the presenter display.
    auto* audienceView = qobject_cast<PresentationView*>(audience().contentView());
    auto* slides = dynamic_cast<PresentationModeViewController*>(audienceView->slideViewController());
    QWidget* slideView = slides->slideView();
    // This click lands on the slide's own widget instead of the container, so it counts only if it
    // still gets through to the stepping: 5 becomes 6, and the right click below brings it back to
    // 5.
    QTest::mouseClick(slideView, Qt::LeftButton, Qt::NoModifier, slideView->rect().center());
    EXPECT_EQ(state().selectedSlideIndex(), 6u);
    QTest::mouseClick(&presenter(), Qt::RightButton, Qt::NoModifier, presenter().rect().center());
    EXPECT_EQ(state().selectedSlideIndex(), 5u);
    // The middle button is neither forward nor back, so the index stays at 5.
    QTest::mouseClick(&presenter(), Qt::MiddleButton, Qt::NoModifier, presenter().rect().center());
    EXPECT_EQ(state().selectedSlideIndex(), 5u);
}

TEST_F(PresentationModeTest, XSwapsTheScreensContentsAndASecondXSwapsThemBack)
{
    open(3);
    present();
    // Remembers the contents and frames from before the swap. Afterwards presenter() and
    // audience() still name the same two windows, and only their contentView() differs, so the
    // names no longer tell which view is inside.
    QWidget* presenterDisplay = presenter().contentView();
    QWidget* audienceView = audience().contentView();
    const QRect presenterFrame = presenter().geometry();
    const QRect audienceFrame = audience().geometry();

    QTest::keyClick(&audience(), 'x');
    // Fading out first: the contents are still in place.
    ASSERT_TRUE(waitUntil([&] { return audience().contentAlpha() < 1.0; }));
    EXPECT_EQ(presenter().contentView(), presenterDisplay);
    // A second x while the swap runs is ignored.
    QTest::keyClick(&audience(), 'X');
    // Had the second x been kept for later, another swap would follow and bring the old
    // arrangement back; the checks below expect exactly one exchange.
    waitForFlip();
    EXPECT_EQ(presenter().contentView(), audienceView);
    EXPECT_EQ(audience().contentView(), presenterDisplay);
    EXPECT_DOUBLE_EQ(audience().contentAlpha(), 1.0);
    EXPECT_DOUBLE_EQ(presenter().contentAlpha(), 1.0);
    // The windows stay where they are; the contents take their sizes.
    EXPECT_EQ(presenter().geometry(), presenterFrame);
    EXPECT_EQ(audience().geometry(), audienceFrame);
    // The presenter display is now on the projector and the audience view on the laptop, so each
    // has the size of the other's screen.
    EXPECT_EQ(presenterDisplay->size(), QSize(1280, 720));
    EXPECT_EQ(audienceView->size(), QSize(1920, 1080));
    EXPECT_TRUE(presenterDisplay->isVisible());
    EXPECT_TRUE(audienceView->isVisible());

    // The swapped views still follow the state.
    QTest::keyClick(&presenter(), Qt::Key_Right);
    // The key went to the laptop's window, which now holds the audience view. The view is reached
    // through the pointer saved before the swap, since audience() would give the presenter display
    // here.
    auto* slides = dynamic_cast<PresentationModeViewController*>(qobject_cast<PresentationView*>(audienceView)->slideViewController());
    EXPECT_EQ(slides->shownSlide(), talk->controller->presentation()->slideAtIndex(1));

    // An upper-case X swaps too, unlike B for the black screen. So the X pressed during the fade
    // was ignored for its timing and not for its case.
    QTest::keyClick(&presenter(), 'X');
    waitForFlip();
    EXPECT_EQ(presenter().contentView(), presenterDisplay);
    EXPECT_EQ(audience().contentView(), audienceView);
    EXPECT_EQ(presenterDisplay->size(), QSize(1920, 1080));
}

TEST_F(PresentationModeTest, EscEndsAtOnceAndTheViewsGoATenthOfASecondLater)
{
    struct Row {
        const char* what;
        bool fromPreview;
    };
    for (const Row& row : {Row{"from the grid", false}, Row{"from the preview", true}}) {
        SCOPED_TRACE(row.what);
        open(5);
        if (row.fromPreview) {
            talk->controller->enterPreviewModeForSlideAtIndex(0);
            // The preview state is asserted only once the transition has stopped; even a
            // zero-length one may need a turn of the event loop to finish.
            ASSERT_TRUE(waitUntil([&] { return !talk->controller->previewTransition().isRunning(); }));
            ASSERT_EQ(talk->controller->state(), SlidesWindowController::State::Preview);
        }
        present();
        // Presenting takes the preview away and keeps the window's state.
        EXPECT_EQ(talk->controller->previewModeContainerView(), nullptr);
        // Slide 3 is not the one the preview was opened on, so finding index 3 at the end shows
        // that the selection made while presenting is kept.
        state().selectSlideAtIndex(std::uint64_t(3));

        // QPointer turns null when its object is destroyed, which lets the test watch the release
        // without touching freed views. The pointers are taken now because the containers can no
        // longer be reached through a presentation once Esc has ended it.
        const QPointer<PresentationModeContainerView> audienceContainer = &audience();
        const QPointer<PresentationModeContainerView> presenterContainer = &presenter();
        const QPointer<QWidget> audienceView = audience().contentView();
        QElapsedTimer clock;
        // Started before the key is sent, so the measured time includes the whole release delay
        // and a slow machine can only make it longer. That is why only a lower bound is checked.
        clock.start();
        QTest::keyClick(audienceContainer, Qt::Key_Escape);
        // All of this holds as soon as keyClick returns: the presentation is over and both windows
        // are hidden, while the objects themselves live on until the delay has passed.
        EXPECT_EQ(talk->presenting(), nullptr);
        EXPECT_EQ(state().mode(), PresentationMode::Slides);
        ASSERT_TRUE(audienceContainer && presenterContainer);
        EXPECT_FALSE(audienceContainer->isVisible());
        EXPECT_FALSE(presenterContainer->isVisible());

        ASSERT_TRUE(waitUntil([&] { return !audienceContainer && !presenterContainer; }));
        EXPECT_GE(clock.elapsed(), PresentationModeController::ViewReleaseDelay.count());
        EXPECT_FALSE(audienceView);

        // Back where it was, on the slide presented last.
        EXPECT_EQ(state().selectedSlideIndex(), 3u);
        // The preview's container was gone while presenting, so it has to be built again here and
        // given the keyboard; from the grid, the collection view gets the keyboard back instead.
        if (row.fromPreview) {
            EXPECT_EQ(talk->controller->state(), SlidesWindowController::State::Preview);
            ASSERT_NE(talk->controller->previewModeContainerView(), nullptr);
            EXPECT_TRUE(talk->controller->previewModeContainerView()->hasFocus());
        } else {
            EXPECT_EQ(talk->controller->state(), SlidesWindowController::State::Grid);
            EXPECT_TRUE(talk->controller->collectionView()->hasFocus());
        }
        talk.reset();
    }
}

TEST_F(PresentationModeTest, AChangeOfScreensEndsPresentingAndFullScreen)
{
    open(3);
    talk->window().showFullScreen();
    ASSERT_TRUE(waitUntil([&] { return talk->window().isFullScreen(); }));
    present();
    const QPointer<PresentationModeContainerView> audienceContainer = &audience();

    // The checks that follow do not wait, so they rely on post() reaching its observers before it
    // returns.
    NotificationCenter::defaultCenter().post(DisplaysChangedNotification);
    EXPECT_EQ(talk->presenting(), nullptr);
    EXPECT_EQ(state().mode(), PresentationMode::Slides);
    EXPECT_FALSE(talk->window().isFullScreen());
    // Only the release is waited for: the containers go after the same delay as with Esc.
    EXPECT_TRUE(waitUntil([&] { return !audienceContainer; }));

    // Without a presentation it only leaves full screen.
    talk->window().showFullScreen();
    NotificationCenter::defaultCenter().post(DisplaysChangedNotification);
    EXPECT_FALSE(talk->window().isFullScreen());
    EXPECT_EQ(talk->presenting(), nullptr);
}

TEST_F(PresentationModeTest, ThePointerHidesAtOnceShowsOnEachMoveAndHidesAfterARest)
{
    open(3);
    // Made without a container, it counts the notifications of both. It has to exist before
    // present(), because the first hides are sent while the windows are being shown.
    CursorNotifications audienceNotes(nullptr);
    present();
    // Each container hid the pointer once when it was shown.
    EXPECT_EQ(audienceNotes.hidden, 2);
    EXPECT_EQ(audienceNotes.unhidden, 0);
    EXPECT_EQ(audience().cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(presenter().cursor().shape(), Qt::BlankCursor);

    // These two count for one container each, and they start at zero because the hides from the
    // start have already been sent.
    CursorNotifications onAudience(&audience());
    CursorNotifications onPresenter(&presenter());
    // Long enough that a busy machine cannot let it run out between moves.
    audience().setCursorHideInterval(std::chrono::milliseconds(800));
    QTest::mouseMove(&audience(), QPoint(100, 100));
    QTest::mouseMove(&audience(), QPoint(120, 100));
    QTest::mouseMove(&audience(), QPoint(140, 100));
    // Each move sends a notification, not just the first one that found the pointer hidden: three
    // moves, three notifications. Each move also restarts the rest period, so no hide comes in
    // between.
    EXPECT_EQ(onAudience.unhidden, 3);
    EXPECT_EQ(onAudience.hidden, 0);
    EXPECT_FALSE(audience().isCursorHidden());
    EXPECT_NE(audience().cursor().shape(), Qt::BlankCursor);
    // Each container keeps its own schedule.
    EXPECT_TRUE(presenter().isCursorHidden());

    ASSERT_TRUE(waitUntil([&] { return onAudience.hidden > 0; }));
    // The spin is longer than the 800 ms interval, so a timer that kept repeating would have sent
    // a second hide by now. One rest gives one notification.
    spinEventLoop(1000);
    EXPECT_EQ(onAudience.hidden, 1);
    EXPECT_EQ(onAudience.unhidden, 3);
    EXPECT_EQ(audience().cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(onPresenter.hidden + onPresenter.unhidden, 0);

    // Moving over a window that has not got the keyboard gives it the keyboard.
    presenter().activateWindow();
    ASSERT_TRUE(waitUntil([&] { return presenter().isActiveWindow(); }));
    QTest::mouseMove(&audience(), QPoint(300, 300));
    EXPECT_TRUE(waitUntil([&] { return audience().isActiveWindow(); }));
    // Forgets the notification from the move just made, so the zeros checked after Esc speak of
    // leaving alone.
    onAudience.hidden = onAudience.unhidden = 0;

    // Leaving the screen brings the pointer back without a notification.
    QPointer<PresentationModeContainerView> audienceContainer = &audience();
    QTest::keyClick(&audience(), Qt::Key_Escape);
    ASSERT_TRUE(audienceContainer);
    // The container outlives Esc by the release delay, which is what allows its cursor to be read
    // here.
    EXPECT_FALSE(audienceContainer->isCursorHidden());
    EXPECT_NE(audienceContainer->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(onAudience.hidden, 0);
    EXPECT_EQ(onAudience.unhidden, 0);
}

TEST_F(PresentationModeTest, F5PresentsShiftF5RehearsesAndASecondRequestDoesNothing)
{
    open(3);
    // This local name hides the fixture's present(), so the test starts its slideshows through the
    // keys and the window's controller.
    QAction* present = talk->controller->windowMenus()->present;
    QAction* rehearse = talk->controller->windowMenus()->rehearse;
    ASSERT_TRUE(present && rehearse);
    EXPECT_EQ(qobject_cast<QMenu*>(present->parent())->title(), QStringLiteral("&Slideshow"));
    EXPECT_EQ(present->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(rehearse->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F5));

    QTest::keyClick(talk->controller->collectionView(), Qt::Key_F5);
    ASSERT_NE(talk->presenting(), nullptr);
    EXPECT_EQ(state().mode(), PresentationMode::Presenting);
    PresentationModeController* first = talk->presenting();
    // Both requests come while the first presentation runs. A restart would show as a different
    // controller and an accepted rehearsal as a different mode, so both are compared.
    talk->controller->startSlideshow();
    talk->controller->rehearseSlideshow();
    EXPECT_EQ(talk->presenting(), first);
    EXPECT_EQ(state().mode(), PresentationMode::Presenting);

    QTest::keyClick(&audience(), Qt::Key_Escape);
    ASSERT_EQ(talk->presenting(), nullptr);
    QTest::keyClick(talk->controller->collectionView(), Qt::Key_F5, Qt::ShiftModifier);
    ASSERT_NE(talk->presenting(), nullptr);
    EXPECT_EQ(state().mode(), PresentationMode::Rehearsing);
}

TEST_F(PresentationModeTest, PresentingStartsAtTheFirstBuildWithoutTheBlackScreen)
{
    open(3);
    // The selection and the black screen are set while the window still shows its slides. Starting
    // clears the black screen and begins at build step 0, but keeps the selected slide.
    state().selectSlideAtIndex(std::uint64_t(2));
    state().setDisplayingBlackScreen(true);
    present();
    EXPECT_FALSE(state().isDisplayingBlackScreen());
    EXPECT_EQ(state().buildStep(), 0u);
    EXPECT_EQ(state().selectedSlideIndex(), 2u);
}

TEST_F(PresentationModeTest, ClosingTheDocumentWhilePresentingTakesTheViewsAtOnce)
{
    open(3);
    present();
    const QPointer<PresentationModeContainerView> audienceContainer = &audience();
    const QPointer<PresentationModeContainerView> presenterContainer = &presenter();
    // Destroying the talk must take the containers with it, with no release delay, as nothing
    // would be left to own them.
    talk.reset();
    EXPECT_FALSE(audienceContainer);
    EXPECT_FALSE(presenterContainer);

    // Also in the tenth of a second after Esc.
    open(3);
    present();
    const QPointer<PresentationModeContainerView> ending = &audience();
    QTest::keyClick(ending, Qt::Key_Escape);
    ASSERT_TRUE(ending);
    // Here the release is already scheduled when the talk goes. The container must be destroyed
    // now and not left to the timer.
    talk.reset();
    EXPECT_FALSE(ending);
    // Outlasts the tenth of a second of the release delay, so a timer surviving the talk would
    // fire inside this test and not in a later one.
    spinEventLoop(200);
}

} // namespace
