// Which screen shows what, as a function of the window's screen, the
// platform's list and the mode.
#include "windows/presenting/PresentationScreenChoice.h"

#include <gtest/gtest.h>

using namespace sm;

namespace {

using Screens = PresentationScreens<const char*>;

// PresentationScreens takes the screen type as a parameter, so plain C strings can serve as
// screens. EXPECT_EQ compares them as pointers, which works because the rows use these same
// constants throughout.
const char* const laptop = "laptop";
const char* const monitor = "monitor";
const char* const projector = "projector";

TEST(PresentationScreenChoiceTest, PresenterOnTheWindowsScreenAudienceOnTheLastOtherOne)
{
    struct Row {
        const char* what;
        const char* window;
        QList<const char*> screens;
        bool practice;
        Screens expected;
    };
    // Each expected pair is the presenter's screen and then the audience's, with null for a view
    // that is not shown. With the window on the projector and laptop, monitor, projector listed,
    // the last other screen is the monitor. With no other screen, the mode decides which view gets
    // the window's screen, which is used even when the list lacks it.
    const Row rows[] = {
        {"one screen, presenting: the audience only", laptop, {laptop}, false, {nullptr, laptop}},
        {"one screen, rehearsing: the presenter only", laptop, {laptop}, true, {laptop, nullptr}},
        {"two screens, presenting", laptop, {laptop, projector}, false, {laptop, projector}},
        {"two screens, rehearsing", laptop, {laptop, projector}, true, {laptop, projector}},
        {"window on the second screen", projector, {laptop, projector}, false, {projector, laptop}},
        {"three screens: the last other one", laptop, {laptop, monitor, projector}, false, {laptop, projector}},
        {"three screens, window on the last", projector, {laptop, monitor, projector}, false, {projector, monitor}},
        {"three screens, window in the middle", monitor, {laptop, monitor, projector}, true, {monitor, projector}},
        {"a window screen missing from the list", monitor, {laptop, projector}, false, {monitor, projector}},
        {"no screen listed", laptop, {}, false, {nullptr, laptop}},
    };
    for (const Row& row : rows) {
        const Screens chosen = choosePresentationScreens(row.window, row.screens, row.practice);
        EXPECT_EQ(chosen.presenterScreen, row.expected.presenterScreen) << row.what;
        EXPECT_EQ(chosen.audienceScreen, row.expected.audienceScreen) << row.what;
    }
}

} // namespace
