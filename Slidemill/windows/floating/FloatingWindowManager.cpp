#include "windows/floating/FloatingWindowManager.h"

#include "document/PresentationState.h"
#include "windows/floating/FloatingWindow.h"
#include "windows/floating/FloatingWindowController.h"
#include "windows/slides/SlidesWindow.h"
#include "windows/slides/SlidesWindowController.h"

#include <QAction>
#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace sm {

namespace {
QWidget* widgetOfWindow(QWindow* window)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}
} // namespace

FloatingWindowManager::FloatingWindowManager(UserDefaults& userDefaults, QObject* parent)
    : QObject(parent)
    , m_userDefaults(userDefaults)
{
    connect(&m_userDefaults, &UserDefaults::valueChanged, this, &FloatingWindowManager::updateVisibilityOfFloatingWindow);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &FloatingWindowManager::windowDidBecomeMain);
}

FloatingWindowManager::~FloatingWindowManager() = default;

SlidesWindowController* FloatingWindowManager::currentSlidesWindowController() const { return m_currentSlidesWindowController.data(); }

bool FloatingWindowManager::floatingWindowEnabled() const { return m_userDefaults.boolForKey(UseFloatingWindowKey); }

void FloatingWindowManager::setFloatingWindowEnabled(bool enabled) { m_userDefaults.setValue(UseFloatingWindowKey, enabled); }

void FloatingWindowManager::windowDidBecomeMain(QWindow* window)
{
    if (!window)
        return;
    // Menus, drop-down lists and tool tips hold the focus for a moment on
    // behalf of the window they opened from: nothing changes.
    if (window->type() == Qt::Popup || window->type() == Qt::ToolTip)
        return;
    // A dialog or sheet counts as the window that owns it, so the panel of
    // a slides window stays (where the user put it) while one is open.
    while (window->transientParent())
        window = window->transientParent();
    QWidget* widget = widgetOfWindow(window);
    // The floating window itself never counts as the main window.
    if (m_floatingWindowController && widget == &m_floatingWindowController->window())
        return;
    auto* slidesWindow = qobject_cast<SlidesWindow*>(widget);
    m_currentSlidesWindowController = slidesWindow ? qobject_cast<SlidesWindowController*>(slidesWindow->windowController()) : nullptr;
    updateVisibilityOfFloatingWindow();
}

void FloatingWindowManager::updateVisibilityOfFloatingWindow()
{
    if (floatingWindowEnabled() && m_currentSlidesWindowController)
        showFloatingWindow();
    else
        closeFloatingWindow();
}

void FloatingWindowManager::showFloatingWindow()
{
    // An open window stays with its presentation.
    if (m_floatingWindowController || !m_currentSlidesWindowController)
        return;
    PresentationState* state = m_currentSlidesWindowController->presentationState();
    if (!state)
        return;
    m_floatingWindowController = std::make_unique<FloatingWindowController>(*state);
    connect(m_floatingWindowController.get(), &FloatingWindowController::closeRequested, this, &FloatingWindowManager::closeAndDisable,
            Qt::QueuedConnection);
    // The state goes with its slides window: so does the floating window.
    connect(state, &QObject::destroyed, m_floatingWindowController.get(), [this] { closeFloatingWindow(); });
    m_floatingWindowController->showWindow();
}

void FloatingWindowManager::closeFloatingWindow()
{
    if (!m_floatingWindowController)
        return;
    std::unique_ptr<FloatingWindowController> controller = std::move(m_floatingWindowController);
    controller->closeWindow();
}

void FloatingWindowManager::closeAndDisable()
{
    closeFloatingWindow();
    setFloatingWindowEnabled(false);
}

void FloatingWindowManager::bindMenuItem(QAction& item, UserDefaults& userDefaults)
{
    item.setCheckable(true);
    item.setChecked(userDefaults.boolForKey(UseFloatingWindowKey));
    QObject::connect(&item, &QAction::triggered, &userDefaults,
                     [&userDefaults](bool checked) { userDefaults.setValue(UseFloatingWindowKey, checked); });
    QObject::connect(&userDefaults, &UserDefaults::valueChanged, &item, [&item, &userDefaults](const QString& key) {
        if (key == UseFloatingWindowKey)
            item.setChecked(userDefaults.boolForKey(UseFloatingWindowKey));
    });
}

} // namespace sm
