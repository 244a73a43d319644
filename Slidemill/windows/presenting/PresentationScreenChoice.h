#pragma once
// Which screen shows what while presenting. The presenter display goes to
// the screen of the slides window (the presenter sits at it) and the
// audience sees the last other screen of the platform's list, the one most
// recently connected, usually the projector. With the window's screen alone
// the audience gets it, except when rehearsing: there is no audience then,
// and the presenter display takes it.
//
// A pure function over any screen handle whose empty value means "none"
// (QScreen* in the program, plain values in tests).

#include <QList>

namespace sm {

template <typename Screen>
struct PresentationScreens {
    // Empty: no presenter display.
    Screen presenterScreen{};
    // Empty: no audience view.
    Screen audienceScreen{};

    bool operator==(const PresentationScreens&) const = default;
};

template <typename Screen>
PresentationScreens<Screen> choosePresentationScreens(Screen windowScreen, const QList<Screen>& screens, bool practice)
{
    Screen otherScreen{};
    for (auto screen = screens.crbegin(); screen != screens.crend(); ++screen) {
        if (*screen != windowScreen) {
            otherScreen = *screen;
            break;
        }
    }
    if (otherScreen != Screen{})
        return {windowScreen, otherScreen};
    if (practice)
        return {windowScreen, Screen{}};
    return {Screen{}, windowScreen};
}

} // namespace sm
