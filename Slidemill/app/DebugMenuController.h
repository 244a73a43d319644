#pragma once
// The debug menu item "Toggle Debug Frames" (Ctrl+D), present only while the
// user's debug-menu switch is on: it flips the switch that makes slide text
// and table rows draw their debug frames. It goes directly before the item
// that precedes the parent item (at the top when the parent item is first).

#include "foundation/RezovadorIdeConfiguration.h"

class QAction;
class QMenu;

namespace sm {

class DebugMenuController {
public:
    explicit DebugMenuController(UserDefaults& userDefaults = UserDefaults::standard());

    // The new item; null when the switch is off.
    QAction* setupMenuItems(QMenu& menu, QAction& parentMenuItem) const;
    void toggleDebugFrames() const;

private:
    RezovadorIdeConfiguration m_configuration;
};

} // namespace sm
