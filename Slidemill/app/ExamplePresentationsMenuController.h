#pragma once
// The example presentations as menu items, directly after a parent item,
// in the order of the examples, each titled by its file name capitalised
// word by word. Creating the controller refreshes the example copies.

#include "desktop/ExamplePresentationManager.h"

#include <QUrl>

#include <functional>
#include <optional>

class QAction;
class QMenu;

namespace sm {

class ExamplePresentationsMenuController {
public:
    using Open = std::function<void(const QUrl& url)>;

    explicit ExamplePresentationsMenuController(std::optional<ExamplePresentationManager::Places> places = std::nullopt);

    const ExamplePresentationManager& examplePresentationManager() const { return m_examplePresentationManager; }
    // Inserts the items after the parent item of the menu; choosing one
    // calls open with the example's file.
    void setupMenuItems(QMenu& menu, QAction& parentMenuItem, Open open) const;

private:
    ExamplePresentationManager m_examplePresentationManager;
};

} // namespace sm
