// The single-slide preview: keys step through the slides, every slide gets
// a fresh slide view showing every build, the warning strip follows the
// slide's problems, and only the shown slide's new picture rebuilds it.
#include "foundation/Services.h"
#include "model/AssetProvider.h"
#include "model/SlideDisplayMode.h"
#include "windows/preview/PreviewModeContainerView.h"

#include "common/MovieClips.h"
#include "document/DocumentTestSupport.h"

#include "document/Presentation.h"
#include "document/PresentationState.h"
#include "model/SlideDeckDiff.h"
#include "model/SlideElement.h"
#include "model/VideoPlayer.h"
#include "rendering/assets/AssetCache.h"
#include "toolkit/WarningView.h"
#include "views/SlideMovieWidgets.h"
#include "views/SlideViewWidget.h"
#include "views/VideoPlayButton.h"
#include "views/VideoView.h"
#include "windows/presenting/PresentationView.h"
#include "windows/preview/PreviewModeViewController.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// Drives a preview controller, set in a PresentationView and its container, over decks parsed from
// text that talk() or the test supplies. open() builds and shows that chain; the tests then send
// keys to the container, change the PresentationState or push an edited deck through apply(), and
// read the result from the state and from the controller's current slide view. Slide views are
// replaced rather than updated, so a test holds the old one in a QPointer and asks replaced()
// whether it went away. Until open() has run, the controller, state, presentation and container
// are empty.
QString talk(int slides)
{
    QStringList parts;
    for (int i = 0; i < slides; ++i)
        parts << QStringLiteral("# Slide %1").arg(i);
    return parts.join(QStringLiteral("\n\n---\n\n"));
}

class PreviewModeTest : public ::testing::Test {
protected:
    void open(const QString& text)
    {
        folder.write(text.toUtf8());
        presentation = Presentation::presentationWithSlideDeck(deckFromText(text, folder.url()), folder.url());
        state = std::make_unique<PresentationState>(*presentation);
        // The deck is handed over without a diff, as there is no earlier deck to compare it with;
        // apply() passes a real one.
        presentation->updateForSlideDeck(presentation->slideDeck(), std::nullopt);

        container = std::make_unique<PreviewModeContainerView>(*state);
        container->resize(960, 600);
        auto* view = new PresentationView(*state);
        auto preview = std::make_unique<PreviewModeViewController>();
        // The plain pointer is taken before the move, because preview is null afterwards and the
        // view holds the controller from then on.
        controller = preview.get();
        view->setSlideViewController(std::move(preview));
        container->setPresentationView(view);
        container->show();
        view->reloadSlide();
        container->setFocus();
        // Handles the pending show and layout events, so that a test starts from settled geometry.
        QCoreApplication::processEvents();
    }
    void apply(const QString& text)
    {
        const SlideDeckPtr deck = deckFromText(text, folder.url());
        // The diff compares the new deck with the one the presentation still holds. It is worked
        // out as an argument, thus before the update replaces that deck.
        presentation->updateForSlideDeck(deck, SlideDeckDiffer::diffBetweenFirstSlideDeck(presentation->slideDeck().get(), *deck));
    }
    int liveSlideViews() const { return container->findChildren<SlideViewWidget*>().size(); }
    // The slide view was replaced: hidden at once (it may be the view whose
    // own event led here), gone when the event loop turns.
    bool replaced(const QPointer<SlideViewWidget>& old) const
    {
        // A null pointer means the view is already deleted and must not be asked anything.
        // Otherwise it has to be hidden and the controller has to have moved on to another view.
        const bool hidden = old.isNull() || (old->isHidden() && old.data() != controller->slideView());
        // Carries out the pending deleteLater() calls now. The hidden state is read before this,
        // since afterwards there is no widget left to ask.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return hidden && old.isNull();
    }

    // Members are destroyed from the last to the first, so the container and its views go before
    // the state they refer to, and the state before its presentation.
    PresentationFolder folder;
    std::shared_ptr<Presentation> presentation;
    std::unique_ptr<PresentationState> state;
    std::unique_ptr<PreviewModeContainerView> container;
    // Not owned here: it points into the container's views and is valid only while they live.
    PreviewModeViewController* controller = nullptr;
};

TEST_F(PreviewModeTest, KeysStepThroughWholeSlides)
{
    open(talk(5));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Slide indexes before and after the key, counted from 0: in a deck of five, End leads
        // from 1 to 4.
        std::uint64_t from, to;
    } cases[] = {
        {Qt::Key_Down, Qt::NoModifier, 1, 2},
        {Qt::Key_Right, Qt::NoModifier, 1, 2},
        {Qt::Key_PageDown, Qt::NoModifier, 1, 2},
        {Qt::Key_Right, Qt::KeypadModifier, 1, 2},
        {Qt::Key_Up, Qt::NoModifier, 2, 1},
        {Qt::Key_Left, Qt::NoModifier, 2, 1},
        {Qt::Key_PageUp, Qt::NoModifier, 2, 1},
        {Qt::Key_Backspace, Qt::NoModifier, 2, 1},
        {Qt::Key_Home, Qt::NoModifier, 3, 0},
        {Qt::Key_Home, Qt::ControlModifier, 3, 0},
        {Qt::Key_End, Qt::NoModifier, 1, 4},
        {Qt::Key_End, Qt::ControlModifier, 1, 4},
        // The last slide: next stays; the first: previous stays.
        {Qt::Key_Right, Qt::NoModifier, 4, 4},
        {Qt::Key_Left, Qt::NoModifier, 0, 0},
        // Not the preview's: Shift+arrows and letters change nothing.
        {Qt::Key_Right, Qt::ShiftModifier, 1, 1},
        {Qt::Key_A, Qt::NoModifier, 1, 1},
    };
    for (const auto& c : cases) {
        // Every case selects its own starting slide, so no case depends on where the one before it
        // ended.
        state->selectSlideAtIndex(c.from);
        QTest::keyClick(container.get(), c.key, c.modifiers);
        EXPECT_EQ(state->selectedSlideIndex(), c.to) << QTest::toString(QKeySequence(c.key | c.modifiers)) << " from " << c.from;
    }
}

TEST_F(PreviewModeTest, LeavesReturnSpaceAndEscForTheWindowAndStopsOtherKeys)
{
    open(talk(3));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space}) {
        // The event is built by hand because its accepted flag is read after sending. Qt events
        // start out accepted, so a false flag means that a handler ignored this one.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QCoreApplication::sendEvent(container.get(), &press);
        EXPECT_FALSE(press.isAccepted()) << key;
    }
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(container.get(), &f5);
    // Still accepted, so the key ends at the container and is not offered to a parent.
    EXPECT_TRUE(f5.isAccepted());
}

TEST_F(PreviewModeTest, EverySlideGetsANewSlideViewAndTheOldOneIsDestroyed)
{
    open(talk(100));
    // A QPointer turns null by itself when the widget is deleted, which lets the test follow the
    // first view without keeping it alive.
    QPointer<SlideViewWidget> first = controller->slideView();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->slideView().displayMode(), SlideDisplayMode::Preview);
    EXPECT_EQ(first->geometry(), controller->view()->rect());
    for (int i = 0; i < 99; ++i)
        QTest::keyClick(container.get(), Qt::Key_Right);
    EXPECT_EQ(state->selectedSlideIndex(), 99u);
    // This has to come before the count below, because replaced() also deletes the old views that
    // are still waiting for the event loop.
    EXPECT_TRUE(replaced(first));
    EXPECT_EQ(liveSlideViews(), 1);
}

TEST_F(PreviewModeTest, ABuildStepChangeReloadsAndStillShowsEveryBuild)
{
    open(QStringLiteral("build-lists: true\n\n# Builds\n\n- one\n- two\n- three"));
    // Three list items count as four builds, so step 1 is an incomplete picture of the slide.
    ASSERT_EQ(presentation->slideAtIndex(0)->buildList().numberOfBuilds(), 4u);
    QPointer<SlideViewWidget> before = controller->slideView();
    state->setBuildStep(1);
    ASSERT_TRUE(replaced(before));
    SlideViewWidget* shown = controller->slideView();

    // The same slide drawn complete and at step 1: the preview is the former.
    auto picture = [&](std::optional<std::uint64_t> step) {
        // The pictures are compared pixel for pixel, so the reference must share the size, display
        // mode and reference size of the shown view; only the build step differs.
        SlideViewWidget reference;
        reference.resize(shown->size());
        reference.slideView().setDisplayMode(SlideDisplayMode::Preview);
        reference.slideView().setPresentationReferenceSize(presentation->referenceSize());
        reference.slideView().configureForSlide(presentation->slideAtIndex(0), *presentation, step);
        return reference.grab().toImage();
    };
    const QImage preview = shown->grab().toImage();
    EXPECT_EQ(preview, picture(std::nullopt));
    // Shows that the two references really differ, without which the match above would say nothing
    // about the builds.
    EXPECT_NE(preview, picture(1));
}

TEST_F(PreviewModeTest, OnlyTheShownSlidesNewPictureRebuildsIt)
{
    open(talk(3));
    state->selectSlideAtIndex(std::uint64_t(1));
    // Taken after the selection, because selecting slide 1 replaces the view that open() made.
    QPointer<SlideViewWidget> shown = controller->slideView();
    // The signal is emitted by hand, so no thumbnail has to be drawn. Slide 2 is not the one
    // shown, and the same view must stay.
    emit presentation->slideThumbnailChanged(2);
    EXPECT_EQ(controller->slideView(), shown.data());
    emit presentation->slideThumbnailChanged(1);
    EXPECT_TRUE(replaced(shown));
    EXPECT_NE(controller->slideView(), nullptr);
}

TEST_F(PreviewModeTest, TheWarningStripFollowsTheSlidesProblems)
{
    // Only the text is written to the folder, so the picture is missing and the slide has a
    // problem to report.
    open(QStringLiteral("# Picture\n\n![](missing.png)"));
    WarningView* strip = controller->warningContainer();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->height(), 40);
    EXPECT_EQ(strip->width(), controller->view()->width());
    // QRect::center() works in whole numbers, so two centred rectangles can differ by one.
    EXPECT_NEAR(strip->geometry().center().y(), controller->view()->rect().center().y(), 1);

    // An edit that fixes the slide removes the strip.
    apply(QStringLiteral("# Picture\n\nNo picture after all"));
    EXPECT_EQ(controller->warningContainer(), nullptr);
    // The search would find a hidden strip as well, so an empty result means it is gone from the
    // container.
    EXPECT_TRUE(container->findChildren<WarningView*>().isEmpty());
}

} // namespace

// Stepping away from a playing movie leaves nothing playing: the replaced
// slide view takes its player with it.
TEST_F(PreviewModeTest, SteppingAwayFromAPlayingMovieStopsIt)
{
    ASSERT_TRUE(movieClips().isValid()) << movieClips().error.toStdString();
    const QUrl clip = QUrl::fromLocalFile(movieClips().clip);
    // The callback keeps cached true once progress has reached 1.0, whatever is reported later.
    // Source and poster are both fetched before the slide is opened.
    bool cached = false;
    Services::current().assetCache().cacheAsset(AssetInfo(clip, {AssetFormat::Source, AssetFormat::Poster}),
                                                [&](double progress) { cached = cached || progress == 1.0; });
    ASSERT_TRUE(waitUntil([&] { return cached; }, 20'000));

    open(QStringLiteral("![inline](%1)\n\n---\n\n# After the movie").arg(clip.toString()));
    SlideViewWidget* shown = controller->slideView();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->liveContentWidgets().size(), 1u);
    auto* movie = dynamic_cast<SlideMovieWidgets*>(shown->liveContentWidgets().front().get());
    ASSERT_TRUE(movie && movie->controlsView());
    // The player comes from the deck's elements, not from a widget. The shared pointer keeps it
    // alive after the slide view has gone, so that it can still be asked whether it plays.
    std::shared_ptr<VideoPlayer> player;
    for (const SlideElementPtr& element : presentation->slideDeck()->slides().front()->foregroundElements())
        if (const VideoPlayerList players = element->players(); !players.empty())
            player = players.front();
    ASSERT_NE(player, nullptr);

    QTest::mouseClick(movie->controlsView()->playButton(), Qt::LeftButton);
    // Playback starts some time after the click. Without waiting for it, finding the player
    // stopped later would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return player->isPlaying(); }));

    QPointer<SlideViewWidget> left = shown;
    QTest::keyClick(container.get(), Qt::Key_Right);
    EXPECT_EQ(state->selectedSlideIndex(), 1u);
    // Checked before replaced() deletes the old view: the step itself must stop the movie, not the
    // later deletion.
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(replaced(left));
    // The condition is never true, so this simply runs the event loop for 700 ms and its result is
    // of no interest.
    waitUntil([] { return false; }, 700); // past the delayed release of the old player
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(container->findChildren<VideoView*>().isEmpty());
}
