#pragma once
// The theme picker of one slides window: the strip that slides in above the
// slide area, its toolbar button and menu item, and the two directions that
// keep the picker's selection and the presentation's theme in step. A theme
// picked in the strip becomes the presentation's own (an equal theme stays,
// unless a custom theme was read again from its package); a theme the
// presentation gets elsewhere is selected in the strip.
//
// A press anywhere in the slide area while the strip is open closes it,
// after the press was handled. Main thread only.

#include "themes/Theme.h"

#include <QObject>
#include <QPointer>
#include <QToolButton>

#include <chrono>
#include <memory>

class QAction;
class QMainWindow;
class QPropertyAnimation;
class QToolBar;

namespace sm {

class Presentation;
class SlideAreaWithThemePicker;
class ThemePickerViewController;
class ThemesController;

class ThemePickerCoordinator : public QObject {
    Q_OBJECT
public:
    explicit ThemePickerCoordinator(QObject* parent = nullptr);
    ~ThemePickerCoordinator() override;

    ThemesController& themesController() const { return *m_themesController; }
    // Null until built into a window.
    ThemePickerViewController* themePickerViewController() const { return m_themePickerViewController.get(); }
    QToolButton* themeButton() const { return m_themeButton; }
    bool isThemePickerVisible() const { return m_isThemePickerVisible; }
    void setThemePickerAnimationDuration(std::chrono::milliseconds duration) { m_animationDuration = duration; }

    // The presentation the picker follows and styles; its theme is selected
    // in the picker. It must outlive the coordinator.
    void setPresentation(Presentation& presentation);

    // Puts the strip above the window's slide area (its central widget),
    // the button on the toolbar (when there is one) and makes the menu item
    // show the strip; presses in `slideArea` close the strip.
    void buildIntoWindow(QMainWindow& window, QToolBar* toolbar, QAction* menuItem, QWidget& slideArea);

    // Shows or hides the strip, sliding it over the duration.
    void toggleThemePicker();
    bool hasNextTheme() const;
    bool hasPreviousTheme() const;
    void nextTheme();
    void previousTheme();
    // Reads every custom theme package again: the theme list and every talk
    // styled by a custom theme follow.
    static void reloadStylesheets();

signals:
    // A theme was picked and the presentation now shows it (or an equal
    // one): views that show a live slide draw it again.
    void themePicked();

private:
    void selectedThemeDidChange();
    void presentationThemeDidChange();

    std::unique_ptr<ThemesController> m_themesController;
    std::unique_ptr<ThemePickerViewController> m_themePickerViewController;
    Presentation* m_presentation = nullptr;
    // The picker's theme object the presentation was last matched with.
    Theme::Ptr m_matchedPickerTheme;
    QPointer<SlideAreaWithThemePicker> m_slideAreaWithThemePicker;
    QPointer<QToolButton> m_themeButton;
    QPointer<QAction> m_menuItem;
    bool m_isThemePickerVisible = false;
    QPointer<QPropertyAnimation> m_animation;
    std::chrono::milliseconds m_animationDuration{250};
    std::unique_ptr<QObject> m_clickFilter;
};

} // namespace sm
