#pragma once
// A talk open in its slides window, placed on a chosen screen, ready to
// present; the presentation-mode parts it makes; notifications counted.
//
// Each test executable of this folder runs on the offscreen platform with
// its own set of fake screens (data/*.json), so every fixture first checks
// that the screens it expects are really there.

#include "windows/SlidesWindowTestSupport.h"

#include "document/PresentationState.h"
#include "platform/NotificationCenter.h"
#include "views/PresentationModeCursorNotifications.h"
#include "windows/presenting/PresentationModeContainerView.h"
#include "windows/presenting/PresentationModeController.h"
#include "windows/presenting/PresentationView.h"
#include "windows/presenting/PresenterDisplayView.h"
#include "windows/slides/PresentingCoordinator.h"
#include "windows/slides/SlidesWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <memory>

namespace sm::test {

// The screens' names, in the platform's order.
inline QStringList screenNames()
{
    QStringList names;
    for (const QScreen* screen : QGuiApplication::screens())
        names << screen->name();
    return names;
}

inline QScreen* screenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

class OpenTalk : public OpenSlidesWindow {
public:
    // The window is shown on the screen given by name (the primary screen
    // when empty).
    explicit OpenTalk(const QString& text, const QString& screenName = {})
        : OpenSlidesWindow(text, screenName.isEmpty() ? QGuiApplication::primaryScreen() : screenNamed(screenName))
    {
    }

    SlidesWindow& window() const { return controller->slidesWindow(); }
    PresentationState& state() const { return *controller->presentationState(); }
    PresentationModeController* presenting() const { return controller->presenting().presentationModeController(); }
    // The containers of the presentation running now; null when it has none.
    PresentationModeContainerView* presenterContainer() const { return presenting() ? presenting()->presenterDisplayView() : nullptr; }
    PresentationModeContainerView* audienceContainer() const { return presenting() ? presenting()->presentationView() : nullptr; }
};

// Counts the pointer notifications a container posts.
class CursorNotifications {
public:
    explicit CursorNotifications(const PresentationModeContainerView* container)
    {
        m_hide = NotificationCenter::defaultCenter().addObserver(PresentationModeDidHideCursor, container,
                                                                 [this](const Notification&) { ++hidden; });
        m_unhide = NotificationCenter::defaultCenter().addObserver(PresentationModeDidUnhideCursor, container,
                                                                   [this](const Notification&) { ++unhidden; });
    }

    int hidden = 0;
    int unhidden = 0;

private:
    Observation m_hide;
    Observation m_unhide;
};

} // namespace sm::test
