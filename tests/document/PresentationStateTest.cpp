/*
 * Drives a PresentationState with next, previous, direct selection, mode changes and link clicks
 * over a small deck, and checks which slide, build step and video it ends on. The fixture builds a
 * Presentation from Markdown text, hands it to the state, and gives the state a link callback that
 * records URLs instead of opening them. Tests reach the videos through the presentation's own
 * slides, so they see the same player objects that the state starts and pauses. Replacing the deck
 * goes through a diff, as the clamping test does to check the order in which the state and other
 * listeners react.
 */
#include "document/PresentationState.h"

#include "document/Presentation.h"
#include "document/PresentationStateTimer.h"

#include "DocumentTestSupport.h"

#include "rendering/items/SlideView.h"
#include "rendering/text/SlideTextElementView.h"

using namespace sm;
using namespace sm::test;

namespace {

// Slide 0: two videos A and B that wait for a key press, and a list of two
// build steps; slide 1: build steps only; slide 2: an auto-play video.
const QString videoTalk = QStringLiteral("build-lists: true\n\n# Videos\n\n![](a.mp4)\n\n![](b.mp4)\n\n- item\n\n"
                                         "---\n\n# Steps\n\n- one\n- two\n- three\n\n"
                                         "---\n\n# Auto\n\n![autoplay](c.mp4)\n\n"
                                         "---\n\nAnchor <a id=\"end\"></a>\n");

// Members are initialised in the order they are declared, whatever the initialiser list says: url
// must come before presentation, which is built from it, and presentation before state.
class PresentationStateTest : public ::testing::Test {
protected:
    PresentationStateTest()
        : presentation(Presentation::presentationWithSlideDeck(deckFromText(videoTalk, url), url))
        , state(*presentation, [this](const QUrl& link) {
            // Returning true reports the link as opened; the list is what the link test compares.
            opened << link;
            return true;
        })
    {
    }
    // The slide keeps ownership, so the pointer is good only while the presentation still holds
    // that slide.
    VideoPlayer* player(std::size_t slide, std::size_t index) const
    {
        return presentation->slideAtIndex(slide)->videoPlayers().at(index).get();
    }
    // The diff compares the deck the presentation holds now with the new one, so it has to be
    // computed before the update replaces the former.
    void apply(const QString& text)
    {
        const SlideDeckPtr deck = deckFromText(text, url);
        presentation->updateForSlideDeck(deck, SlideDeckDiffer::diffBetweenFirstSlideDeck(presentation->slideDeck().get(), *deck));
    }

    // A file nobody writes to: the presentation's attributes go nowhere.
    QUrl url = QUrl::fromLocalFile(QStringLiteral("/nonexistent/talk/talk.md"));
    std::shared_ptr<Presentation> presentation;
    QList<QUrl> opened;
    PresentationState state;
};

TEST_F(PresentationStateTest, NextPlaysEachVideoThenTheBuildStepThenTheVideosAgainThenMovesOn)
{
    ASSERT_EQ(presentation->slideAtIndex(0)->videoPlayers().size(), 2u);
    // Two builds mean steps 0 and 1: the last step is one less than the count, which is why the
    // table below leaves the slide after step 1.
    ASSERT_EQ(presentation->slideAtIndex(0)->buildList().numberOfBuilds(), 2u);
    VideoPlayer* a = player(0, 0);
    VideoPlayer* b = player(0, 1);

    struct Step {
        const char* shows;
        VideoPlayer* current;
        bool aPlaying, bPlaying;
        std::uint64_t slide, buildStep;
    };
    // One row for each call of next(), in order; a row depends on the state the rows before it
    // left behind. B keeps playing through the build step although it is no longer the current
    // player, and the videos then run a second round on step 1 before the slide changes.
    const Step steps[] = {
        {"A plays", a, true, false, 0, 0},
        {"B plays, A paused", b, false, true, 0, 0},
        {"the build step, B still playing", nullptr, false, true, 0, 1},
        {"A again", a, true, false, 0, 1},
        {"B again", b, false, true, 0, 1},
        {"the next slide", nullptr, false, false, 1, 0},
    };
    for (const Step& step : steps) {
        state.next();
        EXPECT_EQ(state.currentVideoPlayerObject(), step.current) << step.shows;
        EXPECT_EQ(a->isPlaying(), step.aPlaying) << step.shows;
        EXPECT_EQ(b->isPlaying(), step.bPlaying) << step.shows;
        EXPECT_EQ(state.selectedSlideIndex(), step.slide) << step.shows;
        EXPECT_EQ(state.buildStep(), step.buildStep) << step.shows;
    }
}

TEST_F(PresentationStateTest, PreviousStopsAVideoFirstAndLandsOnTheLastBuildStep)
{
    state.next(); // A plays
    // With a video current, previous() only ends the video; the slide stays selected.
    state.previous();
    EXPECT_EQ(state.selectedSlideIndex(), 0u);
    EXPECT_EQ(state.currentVideoPlayer(), nullptr);
    EXPECT_FALSE(player(0, 0)->isPlaying());

    state.setSelectedSlideIndex(2);
    // No video is current here, since selecting slide 2 outside a presentation starts none, so
    // previous() goes straight to slide 1. It enters at step 3, not 0, and what follows is
    // therefore slide 2 again.
    state.previous();
    EXPECT_EQ(state.selectedSlideIndex(), 1u);
    EXPECT_EQ(state.buildStep(), 3u); // every item of "Steps" shown
    EXPECT_FALSE(state.hasBuildStepsRemaining());
    EXPECT_EQ(state.nextSlideOrBuildStep()->slideIndex, 2u);

    state.setSelectedSlideIndex(0);
    // On the first slide at step 0 there is nothing to go back to, and the selection stays put.
    state.previous();
    EXPECT_EQ(state.selectedSlideIndex(), 0u);
}

TEST_F(PresentationStateTest, NextSlideOrBuildStepNamesWhatNextShows)
{
    state.setSelectedSlideIndex(1);
    // Remaining build steps come before the next slide: from slide 1, step 0, the answer is slide
    // 1, step 1. It is empty when nothing follows.
    auto next = state.nextSlideOrBuildStep();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->slideIndex, 1u);
    EXPECT_EQ(next->buildStep, 1u);
    state.goToLastSlide();
    EXPECT_FALSE(state.nextSlideOrBuildStep());
    state.next(); // the last slide's last step: nothing
    EXPECT_EQ(state.selectedSlideIndex(), 3u);
}

TEST_F(PresentationStateTest, AutoPlayOnlyWhilePresenting)
{
    VideoPlayer* autoPlayer = player(2, 0);
    state.enterPresentation(/*practice*/ true);
    EXPECT_EQ(state.mode(), PresentationMode::Rehearsing);
    ASSERT_TRUE(state.presentationStateTimer());
    // The timer exists in rehearsal as well, so its presence doesn't tell whether videos may start
    // by themselves.
    state.setSelectedSlideIndex(2);
    EXPECT_FALSE(autoPlayer->isPlaying()) << "rehearsal never auto-plays";

    state.enterSlidesMode();
    EXPECT_FALSE(state.presentationStateTimer());
    // Slide 2 is set again in each mode because setting an index counts as a new selection even if
    // it is unchanged, and that is the moment auto-play is decided.
    state.setSelectedSlideIndex(2);
    EXPECT_FALSE(autoPlayer->isPlaying()) << "the window never auto-plays";

    state.enterPresentation(/*practice*/ false);
    EXPECT_EQ(state.presentationStateTimer()->presentationState(), &state);
    // Right after entering, the first slide's clock and the whole talk's clock start at the same
    // instant.
    EXPECT_EQ(state.presentationStateTimer()->presentationStartDate(),
              state.presentationStateTimer()->currentSlideStartDate());
    state.setSelectedSlideIndex(2);
    EXPECT_TRUE(autoPlayer->isPlaying());
    EXPECT_EQ(state.currentVideoPlayerObject(), autoPlayer);

    // Only an auto-play video: next pauses it and moves on.
    state.next();
    EXPECT_FALSE(autoPlayer->isPlaying());
    EXPECT_EQ(state.selectedSlideIndex(), 3u);
}

TEST_F(PresentationStateTest, SelectingTheSelectedSlideVersusSettingItAgain)
{
    state.setSelectedSlideIndex(1);
    state.nextBuildStep();
    int selections = 0;
    QObject::connect(&state, &PresentationState::selectedSlideIndexChanged, [&] { ++selections; });
    // Selecting the current slide does nothing, so the build step reached survives; setting it
    // emits the signal and starts the slide over at step 0.
    state.selectSlideAtIndex(std::uint64_t(1));
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(state.buildStep(), 1u);

    state.setSelectedSlideIndex(1);
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(state.buildStep(), 0u);

    // The deck has slides 0 to 3, so 4 is the first invalid index. Both calls are ignored rather
    // than clamped.
    state.selectSlideAtIndex(std::uint64_t(4));             // past the end
    state.selectSlideAtIndex(std::optional<std::size_t>()); // no slide has the position
    EXPECT_EQ(state.selectedSlideIndex(), 1u);
}

TEST_F(PresentationStateTest, ALosingDeckClampsTheSelectionBeforeTheViewsHear)
{
    QString ten;
    for (int i = 0; i < 10; ++i)
        ten += QStringLiteral("# Slide %1\n\n---\n\n").arg(i);
    // Cuts the separator after the last slide: two line breaks, three dashes and two line breaks
    // make 7 characters.
    ten.chop(7);
    apply(ten);
    state.setSelectedSlideIndex(9);
    // Stays empty if the signal never comes, and an empty optional doesn't equal 6, so a missing
    // signal fails the test too.
    std::optional<std::uint64_t> selectionWhenPosted;
    QObject::connect(presentation.get(), &Presentation::slidesChanged,
                     [&](const SlideDeckDiffPtr&) { selectionWhenPosted = state.selectedSlideIndex(); });

    QString seven;
    for (int i = 0; i < 7; ++i)
        seven += QStringLiteral("# Slide %1\n\n---\n\n").arg(i);
    seven.chop(7);
    apply(seven);
    // Index 9 of ten slides becomes 6, the last of seven, and a listener already reads 6 while the
    // signal is being delivered.
    EXPECT_EQ(selectionWhenPosted, 6u);
    EXPECT_EQ(state.selectedSlide(), presentation->slideAtIndex(6));
}

TEST_F(PresentationStateTest, LinksActOnlyInTheirOwnPresentation)
{
    // Both views show the same text under the same URL; only the Presentation object behind them
    // differs. The notification centre is shared, so the state has to tell them apart by the
    // sender.
    SlideView own;
    own.configureForSlide(presentation->slideAtIndex(0), *presentation, std::nullopt);
    const auto other = Presentation::presentationWithSlideDeck(deckFromText(videoTalk, url), url);
    SlideView foreign;
    foreign.configureForSlide(other->slideAtIndex(0), *other, std::nullopt);
    const auto click = [](const SlideView& view, const QString& link) {
        NotificationCenter::defaultCenter().post(OpenLinkNotification, static_cast<const QObject*>(&view),
                                                 {{QStringLiteral("url"), QUrl(link)}});
    };

    click(foreign, QStringLiteral("https://example.com/"));
    EXPECT_TRUE(opened.isEmpty());

    const QStringList openable = {"https://example.com/", "http://example.com/a", "mailto:a@example.com"};
    for (const QString& link : openable)
        click(own, link);
    ASSERT_EQ(opened.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(opened[i], QUrl(openable[i]));

    for (const char* link : {"file:///usr/bin/xterm", "ftp://example.com/a", "javascript:alert(1)"})
        click(own, QString::fromLatin1(link));
    EXPECT_EQ(opened.size(), 3) << "other schemes are ignored";

    // A fragment is looked up among the deck's anchors and selects the slide that holds it, here
    // the last one; an unknown name leaves the selection alone.
    click(own, QStringLiteral("#end"));
    EXPECT_EQ(state.selectedSlideIndex(), 3u);
    click(own, QStringLiteral("#nowhere"));
    EXPECT_EQ(state.selectedSlideIndex(), 3u);
}

TEST_F(PresentationStateTest, BlackScreenAndReset)
{
    state.setSelectedSlideIndex(1);
    state.nextBuildStep();
    state.toggleBlackScreen();
    EXPECT_TRUE(state.isDisplayingBlackScreen());
    // Reset goes back to the start of the current slide, not of the talk: step 1 becomes 0 while
    // slide 1 stays selected.
    state.reset();
    EXPECT_FALSE(state.isDisplayingBlackScreen());
    EXPECT_EQ(state.buildStep(), 0u);
    EXPECT_EQ(state.selectedSlideIndex(), 1u);
}

} // namespace
