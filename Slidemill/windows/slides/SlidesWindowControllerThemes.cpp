// The slides window's theme picker: the strip sliding in above the slide
// area, its button and menu items, the next and previous theme commands,
// and the two observations that keep the picker's selection and the
// presentation's theme in step.
#include "foundation/Services.h"
#include "windows/slides/SlidesWindowController.h"

#include "document/Presentation.h"
#include "document/PresentationState.h"
#include "foundation/KeyValueObserver.h"
#include "themes/CustomTheme.h"
#include "themes/ThemeManager.h"
#include "windows/presenting/PresentationView.h"
#include "windows/preview/PreviewModeContainerView.h"
#include "windows/slides/SlidesContainerView.h"
#include "windows/slides/SlidesWindow.h"
#include "windows/themepicker/SlideAreaWithThemePicker.h"
#include "windows/themepicker/ThemePickerView.h"
#include "windows/themepicker/ThemePickerViewController.h"
#include "windows/themepicker/ThemesController.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QToolBar>
#include <QToolButton>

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

void SlidesWindowController::setupThemePicker()
{
    if (!m_window || !m_containerView)
        return;
    m_themePickerViewController = std::make_unique<ThemePickerViewController>(*m_themesController);
    QWidget* slideArea = m_window->takeCentralWidget();
    m_slideAreaWithThemePicker = new SlideAreaWithThemePicker(slideArea, &m_themePickerViewController->themePickerView());
    m_window->setCentralWidget(m_slideAreaWithThemePicker);

    if (auto* toolbar = m_window->findChild<QToolBar*>(QStringLiteral("slidesToolbar"))) {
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
        connect(m_themeButton, &QToolButton::clicked, this, [this] {
            toggleThemePicker();
        });
    }
    if (QAction* item = menuItemWithAction(QStringLiteral("toggleThemes:"))) {
        // Checked while the strip is shown, as the button is.
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this] { toggleThemePicker(); });
    }
    if (QAction* item = menuItemWithAction(QStringLiteral("nextTheme:")))
        connect(item, &QAction::triggered, this, [this, item] { nextTheme(item); });
    if (QAction* item = menuItemWithAction(QStringLiteral("previousTheme:")))
        connect(item, &QAction::triggered, this, [this, item] { previousTheme(item); });
    if (QAction* item = menuItemWithAction(QStringLiteral("reloadStylesheets:")))
        connect(item, &QAction::triggered, this, &SlidesWindowController::reloadStylesheets);

    if (m_presentation)
        m_presentationThemeObserver = KeyValueObserver::observerWithObject(m_presentation.get(), QStringLiteral("theme"), this,
                                                                           [this] { presentationThemeDidChange(); });
    m_themePickerClickFilter = std::make_unique<SlideAreaClickFilter>([this](QWidget* widget) {
        if (m_isThemePickerVisible && m_containerView && (widget == m_containerView || m_containerView->isAncestorOf(widget)))
            toggleThemePicker();
    });
    qApp->installEventFilter(m_themePickerClickFilter.get());
}

void SlidesWindowController::toggleThemePicker()
{
    if (!m_slideAreaWithThemePicker)
        return;
    m_isThemePickerVisible = !m_isThemePickerVisible;
    if (m_themeButton)
        m_themeButton->setChecked(m_isThemePickerVisible);
    if (QAction* item = menuItemWithAction(QStringLiteral("toggleThemes:")))
        item->setChecked(m_isThemePickerVisible);
    QWidget* picker = m_slideAreaWithThemePicker->picker();
    if (m_isThemePickerVisible && picker)
        picker->show();
    if (m_themePickerAnimation)
        m_themePickerAnimation->stop();
    const double target = m_isThemePickerVisible ? 0.0 : -m_slideAreaWithThemePicker->pickerHeight();
    const auto finish = [this] {
        if (QWidget* strip = m_slideAreaWithThemePicker ? m_slideAreaWithThemePicker->picker() : nullptr)
            strip->setVisible(m_isThemePickerVisible);
    };
    if (m_themePickerAnimationDuration.count() <= 0) {
        m_slideAreaWithThemePicker->setPickerTop(target);
        finish();
        return;
    }
    auto* slide = new QPropertyAnimation(m_slideAreaWithThemePicker, "pickerTop", m_slideAreaWithThemePicker);
    slide->setDuration(int(m_themePickerAnimationDuration.count()));
    slide->setStartValue(m_slideAreaWithThemePicker->pickerTop());
    slide->setEndValue(target);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    connect(slide, &QAbstractAnimation::finished, this, finish);
    m_themePickerAnimation = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void SlidesWindowController::nextTheme(QObject* sender)
{
    if (m_themePickerViewController && !(m_presentationState && m_presentationState->isPresenting()))
        m_themePickerViewController->nextTheme();
    // The menu shows the new ends at once.
    if (qobject_cast<QAction*>(sender))
        validateMenuItems();
}

void SlidesWindowController::previousTheme(QObject* sender)
{
    if (m_themePickerViewController && !(m_presentationState && m_presentationState->isPresenting()))
        m_themePickerViewController->previousTheme();
    if (qobject_cast<QAction*>(sender))
        validateMenuItems();
}

void SlidesWindowController::reloadStylesheets()
{
    Services::current().themeManager().loadCustomThemes();
}

std::optional<bool> SlidesWindowController::validateThemeMenuItem(const QAction& item) const
{
    const QString action = item.objectName();
    const bool presenting = m_presentationState && m_presentationState->isPresenting();
    if (action == QLatin1String("nextTheme:"))
        return m_themePickerViewController && m_themePickerViewController->hasNextTheme() && !presenting;
    if (action == QLatin1String("previousTheme:"))
        return m_themePickerViewController && m_themePickerViewController->hasPreviousTheme() && !presenting;
    return std::nullopt;
}

void SlidesWindowController::themeDidChange()
{
    if (!m_presentation)
        return;
    const Theme::Ptr selected = m_themesController->selectedTheme();
    if (!selected)
        return;
    // The picker's object the presentation was last matched with.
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
    if (m_previewModeContainerView)
        if (PresentationView* view = m_previewModeContainerView->presentationView())
            view->reloadSlide();
}

void SlidesWindowController::presentationThemeDidChange()
{
    if (!m_presentation)
        return;
    if (const Theme::Ptr theme = m_presentation->theme())
        m_themesController->selectTheme(theme);
}

} // namespace sm
