// The slides window's commands on the selected slide and the file: copy,
// show in the file manager, the aspect ratio.
#include "foundation/Services.h"
#include "windows/slides/SlidesWindowController.h"

#include "analytics/Analytics.h"
#include "desktop/FileManagerReveal.h"
#include "document/Document.h"
#include "document/Presentation.h"
#include "document/PresentationState.h"
#include "windows/presenting/PresentationView.h"
#include "windows/preview/PreviewModeContainerView.h"
#include "windows/slides/SlideClipboard.h"
#include "windows/slides/SlidesContainerView.h"
#include "windows/slides/SlidesWindow.h"
#include "windows/slides/SlidesWindowMenus.h"
#include "windows/slides/ThemePickerCoordinator.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

namespace sm {

// Needs m_menus to exist, because its items are used unchecked; the presentation may be absent.
// Each lambda passes its own QAction on as the sender, which copy() and showInFileManager() hand
// to the analytics.
void SlidesWindowController::setupWindowCommandMenuItems()
{
    QAction* reveal = m_menus->showInFileManager;
    connect(reveal, &QAction::triggered, this, [this, reveal] { showInFileManager(reveal); });
    QAction* copyItem = m_menus->copy;
    connect(copyItem, &QAction::triggered, this, [this, copyItem] { copy(copyItem); });
    connect(m_menus->aspectRatio16By9, &QAction::triggered, this, [this](bool checked) { setIs16By9(checked); });
    connect(m_menus->aspectRatio4By3, &QAction::triggered, this, [this](bool checked) { setIs4By3(checked); });
    // Whatever changes the ratio, the checks follow the presentation's signal. The direct call
    // below gives them their first value, before any signal has come.
    if (m_presentation)
        connect(m_presentation.get(), &Presentation::aspectRatioChanged, this, &SlidesWindowController::updateAspectRatioMenuItems);
    updateAspectRatioMenuItems();
}

// Without a presentation both getters answer false, so neither item is asked to be checked.
// QAction::setChecked() emits toggled, not triggered, so setting the checks here does not run
// setIs16By9() or setIs4By3() again.
void SlidesWindowController::updateAspectRatioMenuItems()
{
    if (!m_menus)
        return;
    m_menus->aspectRatio16By9->setChecked(is16By9());
    m_menus->aspectRatio4By3->setChecked(is4By3());
}

bool SlidesWindowController::is16By9() const
{
    return m_presentation && m_presentation->aspectRatio() == AspectRatio::Ratio16x9;
}

bool SlidesWindowController::is4By3() const
{
    return m_presentation && m_presentation->aspectRatio() == AspectRatio::Ratio4x3;
}

// The new check value is ignored: choosing the item means 16:9 even if it was checked already. The
// change waits for the event loop, after the menu's signal has been handled, and is dropped if the
// controller is destroyed first.
void SlidesWindowController::setIs16By9(bool)
{
    QTimer::singleShot(0, this, [this] { setAspectRatio(AspectRatio::Ratio16x9); });
}

void SlidesWindowController::setIs4By3(bool)
{
    QTimer::singleShot(0, this, [this] { setAspectRatio(AspectRatio::Ratio4x3); });
}

// The menu is read back even without a presentation: the click has already moved the check inside
// the exclusive group, and this puts it back.
void SlidesWindowController::setAspectRatio(AspectRatio aspectRatio)
{
    if (m_presentation)
        m_presentation->setAspectRatio(aspectRatio);
    // A checked item that was chosen again shows its check still.
    updateAspectRatioMenuItems();
}

void SlidesWindowController::copy(QObject* sender)
{
    if (!m_presentation || !m_presentationState)
        return;
    // Logged before the document and the data are checked, so the event counts requests to copy,
    // not filled clipboards.
    Services::current().analytics().logCopySlideEventForPresentation(*m_presentation, sender);
    if (!m_document)
        return;
    std::unique_ptr<QMimeData> data = SlideClipboard::mimeDataForSlideAtIndex(*m_document, *m_presentation,
                                                                              m_presentationState->selectedSlideIndex());
    // A slide that gives no data leaves the clipboard's present contents alone.
    if (!data)
        return;
    // The clipboard takes the data over.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

// The two halves are independent: the event needs the presentation, the reveal needs the document,
// and either may be missing.
void SlidesWindowController::showInFileManager(QObject* sender)
{
    if (m_presentation)
        Services::current().analytics().logShowInFileManagerEventForPresentation(*m_presentation, sender);
    if (m_document)
        FileManagerReveal::activateFileViewerSelectingURL(m_document->fileURL());
}

// The window and the container view are required, the menus are not: without them the picker is
// built with a null themes item and no commands are connected.
void SlidesWindowController::setupThemePicker()
{
    if (!m_window || !m_containerView)
        return;
    m_themePicker->buildIntoWindow(*m_window, m_window->findChild<QToolBar*>(QStringLiteral("slidesToolbar")),
                                   m_menus ? m_menus->themes : nullptr, *m_containerView);
    if (!m_menus)
        return;
    QAction* next = m_menus->nextTheme;
    connect(next, &QAction::triggered, this, [this, next] { nextTheme(next); });
    QAction* previous = m_menus->previousTheme;
    connect(previous, &QAction::triggered, this, [this, previous] { previousTheme(previous); });
    connect(m_menus->reloadStylesheets, &QAction::triggered, this, &ThemePickerCoordinator::reloadStylesheets);
}

// While presenting the theme stays, but a menu sender still gets its items validated. A null
// sender fails the cast and skips that.
void SlidesWindowController::nextTheme(QObject* sender)
{
    if (!(m_presentationState && m_presentationState->isPresenting()))
        m_themePicker->nextTheme();
    // The menu shows the new ends at once.
    if (qobject_cast<QAction*>(sender))
        validateMenuItems();
}

void SlidesWindowController::previousTheme(QObject* sender)
{
    if (!(m_presentationState && m_presentationState->isPresenting()))
        m_themePicker->previousTheme();
    if (qobject_cast<QAction*>(sender))
        validateMenuItems();
}

// Does nothing in the grid, where no preview view exists.
void SlidesWindowController::reloadPreviewSlide()
{
    if (m_previewModeContainerView)
        if (PresentationView* view = m_previewModeContainerView->presentationView())
            view->reloadSlide();
}

} // namespace sm
