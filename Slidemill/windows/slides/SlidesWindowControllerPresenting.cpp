// The slides window's side of presenting: entering and leaving presentation
// mode, Esc, and a change of screens.
#include "windows/slides/SlidesWindowController.h"

#include "document/Document.h"
#include "document/PresentationState.h"
#include "windows/presenting/DisplaysChangedNotification.h"
#include "windows/presenting/PresentationModeController.h"
#include "windows/slides/SlidesCollectionView.h"
#include "windows/slides/SlidesWindow.h"

namespace sm {

void SlidesWindowController::observeDisplays()
{
    m_displaysChangedObservation = NotificationCenter::defaultCenter().addObserver(
        DisplaysChangedNotification, nullptr, [this](const Notification&) { displaysDidChange(); });
}

PresentationModeController* SlidesWindowController::presentationModeController() const
{
    return m_presentationModeController;
}

void SlidesWindowController::enterPresentationModeInPracticeMode(bool practice)
{
    if (m_presentationModeController || !m_presentationState)
        return;
    delete m_previewModeContainerView.data();
    m_presentationState->enterPresentation(practice);
    m_presentationModeController = new PresentationModeController(this, *m_presentationState, this);
    m_presentationModeController->setReadProblem(m_document ? m_document->readProblem() : QString());
    m_presentationModeController->startPresentationOnScreen(slidesWindow().screen(), practice);
}

void SlidesWindowController::leavePresentationMode()
{
    if (!m_presentationModeController)
        return;
    PresentationModeController* controller = m_presentationModeController;
    m_presentationModeController = nullptr;
    controller->endPresentation();
    // It stays until its views are gone.
    connect(controller, &PresentationModeController::viewsReleased, controller, &QObject::deleteLater);
    m_presentationState->enterSlidesMode();

    if (!m_window)
        return;
    m_window->activateWindow();
    if (m_state == State::Preview) {
        addSlidePreviewView();
        if (m_previewModeContainerView)
            m_previewModeContainerView->setFocus(Qt::OtherFocusReason);
    } else if (SlidesCollectionView* grid = collectionView()) {
        grid->setFocus(Qt::OtherFocusReason);
    }
}

void SlidesWindowController::tearDownPresentationMode()
{
    // As leaving, without building a preview or focusing the window that is
    // about to go.
    if (PresentationModeController* controller = m_presentationModeController) {
        m_presentationModeController = nullptr;
        controller->endPresentation();
        m_presentationState->enterSlidesMode();
    }
    qDeleteAll(findChildren<PresentationModeController*>(Qt::FindDirectChildrenOnly));
}

void SlidesWindowController::displaysDidChange()
{
    leavePresentationMode();
    leaveFullscreenMode();
}

void SlidesWindowController::leaveFullscreenMode()
{
    if (m_window && m_window->isFullScreen())
        m_window->showNormal();
}

void SlidesWindowController::cancelOperation()
{
    if (m_presentationModeController)
        leavePresentationMode();
    else if (m_state == State::Preview)
        leavePreviewMode();
}

} // namespace sm
