// The zoom between the grid and the preview on its own: when it runs, how
// long the window refuses another change, and its completion.
#include "windows/slides/PreviewTransition.h"

#include "common/EventLoop.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// Runs a PreviewTransition by itself between two plain widgets inside a shown area of 800 by 600.
// scene() bundles them with a thumbnail rectangle; a test sets the duration, calls run() and
// counts the completions. With nothing to animate the completion is called inside run(), while a
// real zoom calls it later from the event loop, so that test has to wait.
class PreviewTransitionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        area.resize(800, 600);
        grid = new QWidget(&area);
        grid->setGeometry(area.rect());
        slide = new QWidget(&area);
        slide->setGeometry(100, 75, 600, 450);
        area.show();
    }
    PreviewTransition::Scene scene(const QRectF& thumbnail)
    {
        return {&area, grid, QPointF(0, 40), slide, thumbnail};
    }

    // Owns the grid and slide widgets as their parent and, being declared before the transition,
    // is destroyed after it.
    QWidget area;
    QWidget* grid = nullptr;
    QWidget* slide = nullptr;
    PreviewTransition transition;
    int completions = 0;
};

TEST_F(PreviewTransitionTest, WithoutAZoomToShowTheChangeCompletesAtOnce)
{
    const QRectF thumbnail(10, 50, 160, 90);
    const struct {
        const char* name;
        std::chrono::milliseconds duration;
        PreviewTransition::Scene scene;
    } cases[] = {
        {"no duration", std::chrono::milliseconds(0), scene(thumbnail)},
        {"no thumbnail", std::chrono::milliseconds(250), scene(QRectF())},
        {"no slide", std::chrono::milliseconds(250), {&area, grid, QPointF(), nullptr, thumbnail}},
        {"no grid", std::chrono::milliseconds(250), {&area, nullptr, QPointF(), slide, thumbnail}},
    };
    // One transition serves all the cases, so each must leave it ready for the next run.
    for (const auto& c : cases) {
        completions = 0;
        transition.setDuration(c.duration);
        bool runningDuringCompletion = false;
        transition.run(PreviewTransition::Direction::IntoPreview, c.scene, [&] {
            ++completions;
            // Read inside the callback: the transition still counts as running while the
            // completion is at work, and stops only once it returns.
            runningDuringCompletion = transition.isRunning();
        });
        EXPECT_EQ(completions, 1) << c.name;
        EXPECT_TRUE(runningDuringCompletion) << c.name;
        EXPECT_FALSE(transition.isRunning()) << c.name;
    }
}

TEST_F(PreviewTransitionTest, AZoomRunsUntilItsCompletionBothWays)
{
    transition.setDuration(std::chrono::milliseconds(60));
    for (const auto direction : {PreviewTransition::Direction::IntoPreview, PreviewTransition::Direction::OutToGrid}) {
        completions = 0;
        transition.run(direction, scene(QRectF(10, 50, 160, 90)), [&] { ++completions; });
        EXPECT_TRUE(transition.isRunning());
        // Nothing has turned the event loop since run(), so a completion here would mean that the
        // zoom was skipped.
        EXPECT_EQ(completions, 0);
        ASSERT_TRUE(waitUntil([&] { return completions == 1; }));
        EXPECT_FALSE(transition.isRunning());
    }
}

} // namespace
