// The play button over a movie and the notice that it plays elsewhere:
// when the button fades in and out, what a click does, and the notice's
// visibility and layout.
#include "rendering/AssetTestSupport.h"

#include "platform/NotificationCenter.h"
#include "toolkit/TextViewWithIntrinsicContentSize.h"
#include "views/PresentationModeCursorNotifications.h"
#include "views/VideoControlsView.h"
#include "views/VideoPlayButton.h"
#include "views/VideoPlayingNoticeView.h"

#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace sm {
namespace {

using namespace std::chrono_literals;

// Counts calls instead of setting a flag, so a click that toggled twice would show.
struct CountingDelegate : VideoControlsViewDelegate {
    void togglePlayPause() override { ++toggles; }
    int toggles = 0;
};

// Waits for the fade to end at the opacity.
bool fadesTo(const VideoControlsView& controls, double opacity)
{
    // The comparison is exact, so the fade has to land on its end value and not merely come near
    // it; after three seconds without that the answer is false.
    return test::waitUntil([&] { return controls.buttonOpacity() == opacity; }, 3000);
}

void moveMouse(VideoControlsView& controls, QPoint at)
{
    // The event carries no button and goes straight to the view, so the move has been handled when
    // this returns. The real cursor stays where it is.
    QMouseEvent move(QEvent::MouseMove, at, controls.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&controls, &move);
}

TEST(VideoControlsTest, TheButtonIsCentredAndShowsThePlayState)
{
    VideoControlsView controls;
    controls.resize(300, 200);
    controls.show();
    // A button of 50 by 50 in 300 by 200: (300 - 50) / 2 = 125 and (200 - 50) / 2 = 75.
    EXPECT_EQ(controls.playButton()->geometry(), QRect(125, 75, 50, 50));
    EXPECT_EQ(controls.playButton()->imageName(), QStringLiteral("video-play"));
    controls.setPlaying(true);
    EXPECT_TRUE(controls.playing());
    EXPECT_EQ(controls.playButton()->imageName(), QStringLiteral("video-pause"));
    controls.setPlaying(false);
    EXPECT_EQ(controls.playButton()->imageName(), QStringLiteral("video-play"));
}

TEST(VideoControlsTest, TheButtonHidesAfterTheIntervalAndAMoveRestartsIt)
{
    VideoControlsView controls(nullptr, 1000ms);
    controls.resize(300, 200);
    controls.show();
    EXPECT_EQ(controls.buttonOpacity(), 1.0);
    EXPECT_TRUE(controls.controlsTimer().isActive());
    test::spinEventLoop(500);
    // About 500 ms of the 1000 are used up here. Without a restart the timer would have some 500
    // ms left, well under the 900 checked next.
    moveMouse(controls, QPoint(10, 10));
    // The whole interval again from the move.
    EXPECT_GT(controls.controlsTimer().remainingTime(), 900);
    // About 1200 ms after the start but only 700 after the move, so a timer that had not restarted
    // would have begun the fade by now.
    test::spinEventLoop(700);
    // Past the first interval, inside the one the move started.
    EXPECT_EQ(controls.buttonTargetOpacity(), 1.0);
    // Waits out the remaining 300 ms or so and then the fade.
    EXPECT_TRUE(fadesTo(controls, 0.0));
    EXPECT_FALSE(controls.controlsTimer().isActive());
    // A move brings it back.
    moveMouse(controls, QPoint(20, 20));
    EXPECT_EQ(controls.buttonTargetOpacity(), 1.0);
    EXPECT_TRUE(fadesTo(controls, 1.0));
}

TEST(VideoControlsTest, LeavingHidesTheButton)
{
    // Ten seconds keep the timer from firing during the test, so only the leave event can hide the
    // button.
    VideoControlsView controls(nullptr, 10s);
    controls.resize(300, 200);
    controls.show();
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&controls, &leave);
    // The target changes as soon as the event is handled, so it can be checked without waiting for
    // the fade.
    EXPECT_EQ(controls.buttonTargetOpacity(), 0.0);
    EXPECT_FALSE(controls.controlsTimer().isActive());
    EXPECT_TRUE(controls.playButton()->isVisible()); // transparent, not hidden
}

TEST(VideoControlsTest, AClickShowsRestartsAndTogglesOnce)
{
    // Declared before the controls, which hold a pointer to it, so it is destroyed after them.
    CountingDelegate delegate;
    VideoControlsView controls(nullptr, 600ms);
    controls.setDelegate(&delegate);
    controls.resize(300, 200);
    controls.show();
    // Hides directly instead of waiting out the interval; the click below then lands on a fully
    // transparent button, which must still react.
    controls.hideControls();
    ASSERT_TRUE(fadesTo(controls, 0.0));
    QTest::mouseClick(controls.playButton(), Qt::LeftButton);
    EXPECT_EQ(delegate.toggles, 1);
    EXPECT_EQ(controls.buttonTargetOpacity(), 1.0);
    // More than 450 of the 600 ms left means that the click started the interval afresh.
    EXPECT_GT(controls.controlsTimer().remainingTime(), 450);

    // Without a delegate a click only shows the button.
    controls.setDelegate(nullptr);
    QTest::mouseClick(controls.playButton(), Qt::LeftButton);
    EXPECT_EQ(delegate.toggles, 1);
}

TEST(VideoControlsTest, PresentationModeHidingAndShowingTheCursorFadeAtOnce)
{
    VideoControlsView controls(nullptr, 10s);
    controls.resize(300, 200);
    controls.show();
    // No event loop runs between the post and the checks, so the controls must react inside the
    // post itself. The ten-second interval rules out the timer as the cause.
    NotificationCenter::defaultCenter().post(PresentationModeDidHideCursor);
    EXPECT_EQ(controls.buttonTargetOpacity(), 0.0);
    EXPECT_FALSE(controls.controlsTimer().isActive());
    EXPECT_TRUE(fadesTo(controls, 0.0));
    NotificationCenter::defaultCenter().post(PresentationModeDidUnhideCursor);
    EXPECT_EQ(controls.buttonTargetOpacity(), 1.0);
    EXPECT_TRUE(fadesTo(controls, 1.0));
    // It stays until the timer or the mouse hides it.
    test::spinEventLoop(300);
    EXPECT_EQ(controls.buttonOpacity(), 1.0);
}

TEST(VideoPlayingNoticeTest, InvisibleUntilPlayingThenFadesInAndOut)
{
    VideoPlayingNoticeView notice;
    notice.resize(400, 120);
    notice.show();
    EXPECT_EQ(notice.text(), QStringLiteral("Video playing on presentation display"));
    EXPECT_EQ(notice.alphaValue(), 0.0);
    // Time enough for a fade to begin if merely showing the notice started one.
    test::spinEventLoop(300);
    EXPECT_EQ(notice.alphaValue(), 0.0);
    notice.setVisibility(true);
    EXPECT_TRUE(test::waitUntil([&] { return notice.alphaValue() == 1.0; }, 2000));
    notice.setVisibility(false);
    EXPECT_TRUE(test::waitUntil([&] { return notice.alphaValue() == 0.0; }, 2000));
}

TEST(VideoPlayingNoticeTest, TheTextSitsTwentyPointsInsideTheBottomAndSides)
{
    VideoPlayingNoticeView notice;
    notice.resize(400, 200);
    notice.show();
    const QRect text = notice.playingNotice()->geometry();
    EXPECT_EQ(text.left(), 20);
    // 400 minus 20 on either side.
    EXPECT_EQ(text.width(), 360);
    // Computed from y and height because QRect::bottom() is one pixel less than the true lower
    // edge.
    EXPECT_EQ(notice.height() - (text.y() + text.height()), 20);
    EXPECT_GT(text.height(), 20); // a 30-point line
    // The 40 are the margins of 20 above and below the text.
    EXPECT_EQ(notice.heightForCurrentWidth(), text.height() + 40.0);
    // A narrower notice wraps the text onto more lines.
    notice.resize(150, 200);
    // At 150 wide the text has 110 left. The earlier geometry was copied, so it still holds the
    // height at 400.
    EXPECT_GT(notice.playingNotice()->height(), text.height());
}

TEST(VideoPlayingNoticeTest, AnEmptyFrameLaysNothingOut)
{
    VideoPlayingNoticeView notice;
    notice.resize(0, 0);
    notice.show();
    EXPECT_TRUE(notice.playingNotice()->geometry().isEmpty());
    // One side of zero is enough: a width of 300 without height also leaves the text's geometry
    // empty.
    notice.resize(300, 0);
    EXPECT_TRUE(notice.playingNotice()->geometry().isEmpty());
}

} // namespace
} // namespace sm
