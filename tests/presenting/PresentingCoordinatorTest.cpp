// Presenting for one window, without the window: entering once, leaving
// back to the slides, the windows of an ended presentation, and the change
// of screens reported to the window.
#include "windows/slides/PresentingCoordinator.h"

#include "document/Presentation.h"
#include "document/PresentationState.h"
#include "model/SlideDeckReading.h"
#include "platform/NotificationCenter.h"
#include "windows/presenting/DisplaysChangedNotification.h"
#include "windows/presenting/PresentationModeController.h"
#include "windows/presenting/PresentationModeWindowDelegate.h"

#include "common/EventLoop.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// Gives the coordinator the window delegate it needs without a slides window; a cancel is counted
// and has no other effect.
class EscRecorder : public PresentationModeWindowDelegate {
public:
    void cancelOperation() override { ++cancels; }
    int cancels = 0;
};

class PresentingCoordinatorTest : public ::testing::Test {
protected:
    // The order of these members matters: the url needs the folder, the state needs the
    // presentation, and the coordinator needs the window. Destruction runs the other way, so the
    // coordinator goes before the state and window it works with.
    QTemporaryDir folder;
    QUrl url = QUrl::fromLocalFile(folder.filePath(QStringLiteral("talk.md")));
    std::shared_ptr<Presentation> presentation = Presentation::presentationWithSlideDeck(
        slideDeckFromText(QStringLiteral("# One\n\n---\n\n# Two\n"), url.adjusted(QUrl::RemoveFilename)), url);
    PresentationState state{*presentation};
    EscRecorder window;
    PresentingCoordinator presenting{window};
};

TEST_F(PresentingCoordinatorTest, EntersOnceAndLeavesBackToTheSlides)
{
    // With nothing being presented, leave() reports false and changes nothing; after a start it
    // reports true.
    EXPECT_FALSE(presenting.leave());
    presenting.enter(state, /*practice*/ true, QGuiApplication::primaryScreen(), QString());
    ASSERT_TRUE(presenting.isPresenting());
    QPointer<PresentationModeController> first = presenting.presentationModeController();
    EXPECT_EQ(state.mode(), PresentationMode::Rehearsing);

    // Asks for the other mode on purpose: if the second request were taken, the state would change
    // from Rehearsing to Presenting.
    presenting.enter(state, /*practice*/ false, QGuiApplication::primaryScreen(), QString());
    EXPECT_EQ(presenting.presentationModeController(), first.data());
    EXPECT_EQ(state.mode(), PresentationMode::Rehearsing);

    EXPECT_TRUE(presenting.leave());
    EXPECT_FALSE(presenting.isPresenting());
    EXPECT_EQ(state.mode(), PresentationMode::Slides);
    // The ended presentation's windows go once its views are released.
    EXPECT_TRUE(waitUntil([&] { return first.isNull(); }));
}

TEST_F(PresentingCoordinatorTest, TearingDownLetsAnEndedPresentationGoAtOnce)
{
    presenting.enter(state, /*practice*/ false, QGuiApplication::primaryScreen(), QString());
    QPointer<PresentationModeController> controller = presenting.presentationModeController();
    // Called without leave() first, so it has to end the running presentation itself. The
    // controller must be gone on return, where leave() lets it live until the views are released.
    presenting.tearDown();
    EXPECT_TRUE(controller.isNull());
    EXPECT_EQ(state.mode(), PresentationMode::Slides);
}

TEST_F(PresentingCoordinatorTest, AChangeOfScreensIsReported)
{
    QSignalSpy changed(&presenting, &PresentingCoordinator::displaysChanged);
    // No presentation was entered, so the report to the window does not depend on one.
    NotificationCenter::defaultCenter().post(DisplaysChangedNotification, nullptr);
    EXPECT_EQ(changed.size(), 1);
}

} // namespace
