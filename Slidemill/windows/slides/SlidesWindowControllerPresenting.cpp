// The slides window's side of presenting: entering and leaving presentation
// mode, Esc, and a change of screens.
#include "windows/slides/SlidesWindowController.h"

#include "document/Document.h"
#include "document/PresentationState.h"
#include "windows/slides/PresentingCoordinator.h"
#include "windows/slides/SlidesCollectionView.h"
#include "windows/slides/SlidesWindow.h"

namespace sm {

// m_state is left as it is although the preview is deleted: leavePresentationMode() reads it
// afterwards to decide whether to build a new preview or go back to the grid.
void SlidesWindowController::enterPresentationModeInPracticeMode(bool practice)
{
    if (m_presenting->isPresenting() || !m_presentationState)
        return;
    delete m_previewModeContainerView.data();
    m_presenting->enter(*m_presentationState, practice, slidesWindow().screen(), m_document ? m_document->readProblem() : QString());
}

void SlidesWindowController::leavePresentationMode()
{
    // leave() stands first so that it runs even when the window is gone. If it answers false,
    // there is no focus or preview to restore.
    if (!m_presenting->leave() || !m_window)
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

// Presenting comes before the preview: with a talk started from the preview, the first call
// returns to the preview and the next one to the grid.
void SlidesWindowController::cancelOperation()
{
    if (m_presenting->isPresenting())
        leavePresentationMode();
    else if (m_state == State::Preview)
        leavePreviewMode();
}

} // namespace sm
