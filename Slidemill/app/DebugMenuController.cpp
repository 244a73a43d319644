/*
 * Adds the debug item to a menu if the user's switch is on at that moment, and flips the debug
 * frames setting when it is chosen.
 */
#include "app/DebugMenuController.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace sm {

DebugMenuController::DebugMenuController(UserDefaults& userDefaults)
    : m_configuration(userDefaults)
{
}

QAction* DebugMenuController::setupMenuItems(QMenu& menu, QAction& parentMenuItem) const
{
    if (!m_configuration.debugMenuEnabled())
        return nullptr;
    auto* item = new QAction(QObject::tr("Toggle Debug Frames"), &menu);
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // The action calls back into this controller, which must therefore outlive the menu.
    QObject::connect(item, &QAction::triggered, &menu, [this] { toggleDebugFrames(); });
    const QList<QAction*> items = menu.actions();
    // With the parent at 3 the item goes before item 2; a parent at 0 or not in the menu gives 0,
    // the top.
    const qsizetype position = std::max<qsizetype>(0, items.indexOf(&parentMenuItem) - 1);
    menu.insertAction(position < items.size() ? items[position] : nullptr, item);
    return item;
}

void DebugMenuController::toggleDebugFrames() const { m_configuration.setDebugTextFrames(!m_configuration.debugTextFrames()); }

} // namespace sm
