#pragma once
// Decides when the floating window exists: while the user's switch
// ("zid.ozodoreduzod.useFloatingWindow") is on and a slides window was the
// last window to take the focus. It opens on that window's presentation
// state and stays with it when another slides window takes the focus; it
// closes when the switch goes off, when its close button is pressed (which
// also turns the switch off) or when a window that is no slides window takes
// the focus. Every change of the settings and every change of the focused
// window re-evaluates it. Menus and other popups change nothing, and a
// dialog or sheet counts as the window that owns it: the panel stays, with
// its place and size, while its slides window's menus and dialogs are open.
// One per program, made at start-up.

#include "platform/UserDefaults.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QAction;
class QWindow;

namespace sm {

class FloatingWindowController;
class SlidesWindowController;

class FloatingWindowManager : public QObject {
    Q_OBJECT
public:
    static inline const QString UseFloatingWindowKey = QStringLiteral("zid.ozodoreduzod.useFloatingWindow");

    // The settings must outlive the manager.
    explicit FloatingWindowManager(UserDefaults& userDefaults = UserDefaults::standard(), QObject* parent = nullptr);
    ~FloatingWindowManager() override;

    bool floatingWindowEnabled() const;
    void setFloatingWindowEnabled(bool enabled);

    SlidesWindowController* currentSlidesWindowController() const;
    // Present while the window is open.
    FloatingWindowController* floatingWindowController() const { return m_floatingWindowController.get(); }

    // The focused window changed to this one (null: the program lost the
    // focus, which changes nothing).
    void windowDidBecomeMain(QWindow* window);
    void updateVisibilityOfFloatingWindow();
    void showFloatingWindow();
    void closeFloatingWindow();
    void closeAndDisable();

    // A checkable menu item that shows and sets the switch in these settings.
    static void bindMenuItem(QAction& item, UserDefaults& userDefaults = UserDefaults::standard());

private:
    UserDefaults& m_userDefaults;
    QPointer<SlidesWindowController> m_currentSlidesWindowController;
    std::unique_ptr<FloatingWindowController> m_floatingWindowController;
};

} // namespace sm
