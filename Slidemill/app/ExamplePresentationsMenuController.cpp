/*
 * Lists the example presentations as actions in a menu, each holding its file's URL both as data,
 * by which ApplicationMenus recognises it, and in its callback.
 */
#include "app/ExamplePresentationsMenuController.h"

#include <QAction>
#include <QMenu>

namespace sm {

ExamplePresentationsMenuController::ExamplePresentationsMenuController(std::optional<ExamplePresentationManager::Places> places)
    : m_examplePresentationManager(places ? *places : ExamplePresentationManager::standardPlaces())
{
}

void ExamplePresentationsMenuController::setupMenuItems(QMenu& menu, QAction& parentMenuItem, Open open) const
{
    const QList<QAction*> items = menu.actions();
    const qsizetype position = items.indexOf(&parentMenuItem) + 1;
    // Null when the parent is last, which appends. Inserting each item before this same action
    // keeps the examples in order.
    QAction* before = position < items.size() ? items[position] : nullptr;
    for (const QUrl& url : m_examplePresentationManager.examplePresentationURLs()) {
        auto* item = new QAction(ExamplePresentationManager::titleForExampleURL(url), &menu);
        item->setData(url);
        // The callback holds copies of open and url, so it does not depend on this controller; an
        // empty open makes the choice do nothing.
        QObject::connect(item, &QAction::triggered, &menu, [open, url] {
            if (open)
                open(url);
        });
        menu.insertAction(before, item);
    }
}

} // namespace sm
