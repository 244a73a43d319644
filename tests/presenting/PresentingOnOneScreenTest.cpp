// Presentation mode with the slides window's screen alone: presenting shows
// only the audience view there, rehearsing only the presenter display, and
// "x" has nothing to swap (its usage event is still sent).
#include "foundation/Services.h"
#include "windows/presenting/PresentationModeController.h"

#include "PresentingTestSupport.h"

#include "analytics/Analytics.h"
#include "analytics/RecordingService.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// Writes down the usage events the program sends.
RecordingService& eventNames()
{
    // The static is set up on the first call only, so the service is registered once per process
    // and the tests share one recorder.
    static const std::shared_ptr<RecordingService> names = [] {
        auto service = std::make_shared<RecordingService>();
        Services::current().analytics().registerService(service);
        return service;
    }();
    return *names;
}

class PresentingOnOneScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expectations below hold for a single screen only, so a run with more stops here,
        // before a talk is opened.
        ASSERT_EQ(QGuiApplication::screens().size(), 1);
        // Services register before the first event.
        eventNames();
        talk = std::make_unique<OpenTalk>(talkWithSlides(4));
    }

    std::unique_ptr<OpenTalk> talk;
};

TEST_F(PresentingOnOneScreenTest, PresentingShowsOnlyTheAudienceView)
{
    talk->controller->startSlideshow();
    ASSERT_NE(talk->presenting(), nullptr);
    // With one screen there is no place for a second view, so the presenter's container is not
    // created at all, rather than created and hidden.
    EXPECT_EQ(talk->presenterContainer(), nullptr);
    ASSERT_NE(talk->audienceContainer(), nullptr);
    EXPECT_TRUE(talk->audienceContainer()->isFullScreen());
    EXPECT_EQ(talk->audienceContainer()->screen(), QGuiApplication::primaryScreen());
    EXPECT_EQ(talk->audienceContainer()->geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_NE(qobject_cast<PresentationView*>(talk->audienceContainer()->contentView()), nullptr);
}

TEST_F(PresentingOnOneScreenTest, RehearsingShowsOnlyThePresenterDisplay)
{
    talk->controller->rehearseSlideshow();
    ASSERT_NE(talk->presenting(), nullptr);
    EXPECT_EQ(talk->audienceContainer(), nullptr);
    ASSERT_NE(talk->presenterContainer(), nullptr);
    EXPECT_TRUE(talk->presenterContainer()->isFullScreen());
    EXPECT_EQ(talk->presenterContainer()->screen(), QGuiApplication::primaryScreen());
    EXPECT_NE(qobject_cast<PresenterDisplayView*>(talk->presenterContainer()->contentView()), nullptr);

    // Keys and Esc work on the presenter display alone.
    QTest::keyClick(talk->presenterContainer(), Qt::Key_Right);
    // The talk opens on index 0, so one step gives 1. The presenter display has to handle the keys
    // by itself, as there is no audience container to take them.
    EXPECT_EQ(talk->state().selectedSlideIndex(), 1u);
    QTest::keyClick(talk->presenterContainer(), Qt::Key_Escape);
    EXPECT_EQ(talk->presenting(), nullptr);
}

TEST_F(PresentingOnOneScreenTest, XSwapsNothingButIsCounted)
{
    // The recorder is shared with the tests that ran before, so their events are dropped first;
    // otherwise they would come ahead of the expected list.
    eventNames().taken();
    talk->controller->startSlideshow();
    PresentationModeContainerView* audience = talk->audienceContainer();
    ASSERT_NE(audience, nullptr);
    QWidget* content = audience->contentView();
    QTest::keyClick(audience, 'x');
    // Waits for the time of a fade out and back plus 100 ms to spare. A swap would be over by
    // then, so finding the same content means that nothing was exchanged.
    spinEventLoop(int(2 * PresentationModeController::FlipFadeDuration.count()) + 100);
    EXPECT_EQ(audience->contentView(), content);
    EXPECT_DOUBLE_EQ(audience->contentAlpha(), 1.0);
    QTest::keyClick(audience, 'b');
    QTest::keyClick(audience, 'b');
    QTest::keyClick(audience, Qt::Key_Escape);
    // The list is compared as a whole, so order and number count: the start, one flip for x
    // although nothing moved, the black screen on and off for the two b keys, and the finish for
    // Esc.
    EXPECT_EQ(eventNames().takenNames(), (QStringList{QStringLiteral("presentationStarted"), QStringLiteral("displaysFlipped"),
                                                      QStringLiteral("blackscreenEnabled"), QStringLiteral("blackscreenDisabled"),
                                                      QStringLiteral("presentationFinished")}));
}

} // namespace
