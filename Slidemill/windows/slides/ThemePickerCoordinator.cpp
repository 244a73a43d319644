#include "windows/slides/ThemePickerCoordinator.h"

#include "document/Presentation.h"
#include "foundation/Services.h"
#include "themes/CustomTheme.h"
#include "themes/ThemeManager.h"
#include "windows/themepicker/SlideAreaWithThemePicker.h"
#include "windows/themepicker/ThemePickerView.h"
#include "windows/themepicker/ThemePickerViewController.h"
#include "windows/themepicker/ThemesController.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <utility>

namespace sm {

namespace {

// Watches every mouse press of the program: one in the slide area while
// the picker is open closes the picker, after the press was handled.
class SlideAreaClickFilter : public QObject {
public:
    explicit SlideAreaClickFilter(std::function<void(QWidget*)> pressed)
        : m_pressed(std::move(pressed))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            QPointer<QWidget> widget = static_cast<QWidget*>(watched);
            // After the press has reached its widget.
            QMetaObject::invokeMethod(
                this, [this, widget] { if (widget) m_pressed(widget); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void(QWidget*)> m_pressed;
};

} // namespace

ThemePickerCoordinator::ThemePickerCoordinator(QObject* parent)
    : QObject(parent)
    , m_themesController(std::make_unique<ThemesController>())
{
    connect(m_themesController.get(), &ThemesController::selectedThemeChanged, this,
            &ThemePickerCoordinator::selectedThemeDidChange);
}

ThemePickerCoordinator::~ThemePickerCoordinator() = default;

void ThemePickerCoordinator::setPresentation(Presentation& presentation)
{
    m_presentation = &presentation;
    // The picker's selection is followed already; the presentation keeps
    // its own theme, equal to the one selected.
    m_themesController->selectTheme(presentation.theme());
    m_matchedPickerTheme = m_themesController->selectedTheme();
}

void ThemePickerCoordinator::buildIntoWindow(QMainWindow& window, QToolBar* toolbar, QAction* menuItem, QWidget& slideArea)
{
    m_themePickerViewController = std::make_unique<ThemePickerViewController>(*m_themesController);
    QWidget* central = window.takeCentralWidget();
    m_slideAreaWithThemePicker = new SlideAreaWithThemePicker(central, &m_themePickerViewController->themePickerView());
    window.setCentralWidget(m_slideAreaWithThemePicker);

    if (toolbar) {
        toolbar->addSeparator();
        m_themeButton = new QToolButton(toolbar);
        m_themeButton->setObjectName(QStringLiteral("themeButton"));
        m_themeButton->setText(tr("Themes"));
        m_themeButton->setToolTip(tr("Themes"));
        m_themeButton->setAccessibleName(tr("Themes"));
        m_themeButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
        m_themeButton->setCheckable(true);
        m_themeButton->setFocusPolicy(Qt::NoFocus);
        toolbar->addWidget(m_themeButton);
        connect(m_themeButton, &QToolButton::clicked, this, [this] { toggleThemePicker(); });
    }
    // Checked while the strip is shown, as the button is.
    m_menuItem = menuItem;
    if (menuItem)
        connect(menuItem, &QAction::triggered, this, [this] { toggleThemePicker(); });
    if (m_presentation)
        connect(m_presentation, &Presentation::themeChanged, this, &ThemePickerCoordinator::presentationThemeDidChange);

    QPointer<QWidget> area = &slideArea;
    m_clickFilter = std::make_unique<SlideAreaClickFilter>([this, area](QWidget* widget) {
        if (m_isThemePickerVisible && area && (widget == area || area->isAncestorOf(widget)))
            toggleThemePicker();
    });
    qApp->installEventFilter(m_clickFilter.get());
}

void ThemePickerCoordinator::toggleThemePicker()
{
    if (!m_slideAreaWithThemePicker)
        return;
    m_isThemePickerVisible = !m_isThemePickerVisible;
    if (m_themeButton)
        m_themeButton->setChecked(m_isThemePickerVisible);
    if (m_menuItem)
        m_menuItem->setChecked(m_isThemePickerVisible);
    QWidget* picker = m_slideAreaWithThemePicker->picker();
    if (m_isThemePickerVisible && picker)
        picker->show();
    if (m_animation)
        m_animation->stop();
    const double target = m_isThemePickerVisible ? 0.0 : -m_slideAreaWithThemePicker->pickerHeight();
    const auto finish = [this] {
        if (QWidget* strip = m_slideAreaWithThemePicker ? m_slideAreaWithThemePicker->picker() : nullptr)
            strip->setVisible(m_isThemePickerVisible);
    };
    if (m_animationDuration.count() <= 0) {
        m_slideAreaWithThemePicker->setPickerTop(target);
        finish();
        return;
    }
    auto* slide = new QPropertyAnimation(m_slideAreaWithThemePicker, "pickerTop", m_slideAreaWithThemePicker);
    slide->setDuration(int(m_animationDuration.count()));
    slide->setStartValue(m_slideAreaWithThemePicker->pickerTop());
    slide->setEndValue(target);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    connect(slide, &QAbstractAnimation::finished, this, finish);
    m_animation = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

bool ThemePickerCoordinator::hasNextTheme() const
{
    return m_themePickerViewController && m_themePickerViewController->hasNextTheme();
}

bool ThemePickerCoordinator::hasPreviousTheme() const
{
    return m_themePickerViewController && m_themePickerViewController->hasPreviousTheme();
}

void ThemePickerCoordinator::nextTheme()
{
    if (m_themePickerViewController)
        m_themePickerViewController->nextTheme();
}

void ThemePickerCoordinator::previousTheme()
{
    if (m_themePickerViewController)
        m_themePickerViewController->previousTheme();
}

void ThemePickerCoordinator::reloadStylesheets()
{
    Services::current().themeManager().loadCustomThemes();
}

void ThemePickerCoordinator::selectedThemeDidChange()
{
    if (!m_presentation)
        return;
    const Theme::Ptr selected = m_themesController->selectedTheme();
    if (!selected)
        return;
    const Theme::Ptr previous = std::exchange(m_matchedPickerTheme, selected);
    const Theme::Ptr current = m_presentation->theme();
    // An equal theme stays: styling the talk again would clear its
    // thumbnails, reload its assets and write the theme into a file that was
    // never given one.
    const bool equal = current && current->isEqual(*selected);
    // A custom theme read again from its package is a new object, equal to
    // the one before when only the package's pictures or fonts changed: its
    // slides are styled again.
    const bool reread = previous && previous != selected && previous->isEqual(*selected)
                        && dynamic_cast<const CustomTheme*>(selected.get());
    if (!equal || reread) {
        // A theme object of its own: the list's objects are the registry's
        // custom themes, shared by every window, and a theme object holds
        // the stylesheets prepared for one talk.
        m_presentation->setTheme(selected->themeWithVariant(selected->variant()));
    }
    emit themePicked();
}

void ThemePickerCoordinator::presentationThemeDidChange()
{
    if (!m_presentation)
        return;
    if (const Theme::Ptr theme = m_presentation->theme())
        m_themesController->selectTheme(theme);
}

} // namespace sm
