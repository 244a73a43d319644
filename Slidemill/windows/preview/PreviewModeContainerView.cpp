/*
 * Turns key presses into slide steps for the preview and holds one presentation view over a plain
 * background. A key event is read into bound commands, each is tried through doCommand, and the
 * commands used there move the shared presentation state. The accepted flag of the event then
 * tells the window whether a command was left for it.
 */
#include "windows/preview/PreviewModeContainerView.h"

#include "document/PresentationState.h"
#include "toolkit/AppStylesheet.h"
#include "toolkit/BackgroundViews.h"
#include "toolkit/ViewHelpers.h"
#include "windows/presenting/PresentationView.h"

#include <QKeyEvent>

namespace sm {

PreviewModeContainerView::PreviewModeContainerView(PresentationState& presentationState, QWidget* parent)
    : QWidget(parent)
    , m_presentationState(presentationState)
{
    setup();
}

void PreviewModeContainerView::setup()
{
    setObjectName(QStringLiteral("previewModeContainerView"));
    setFocusPolicy(Qt::StrongFocus);
    m_backgroundView = new ViewWithBackgroundColor(this);
    m_backgroundView->setObjectName(QStringLiteral("backgroundView"));
    m_backgroundView->setBackgroundColor(appStyle().windowBackgroundColor());
    ConstraintHelpers::addConstraintsFittingToSuperview(*m_backgroundView);
}

void PreviewModeContainerView::setPresentationView(PresentationView* presentationView)
{
    // Setting the same view again must stop here, because the next step would destroy the very
    // view that is being installed.
    if (m_presentationView == presentationView)
        return;
    // If the old view was already destroyed elsewhere, the QPointer is null and the delete does
    // nothing.
    delete m_presentationView.data();
    m_presentationView = presentationView;
    if (!presentationView)
        return;
    presentationView->setParent(this);
    ConstraintHelpers::addConstraintsFittingToSuperview(*presentationView);
    presentationView->setGeometry(rect());
    presentationView->raise();
    presentationView->show();
}

void PreviewModeContainerView::next()
{
    m_presentationState.nextSlide();
}

void PreviewModeContainerView::previous()
{
    m_presentationState.previousSlide();
}

bool PreviewModeContainerView::doCommand(const BoundKeyCommand& command)
{
    switch (command.command) {
    case KeyCommand::MoveDown:
    case KeyCommand::MoveRight:
    case KeyCommand::ScrollPageDown:
        next();
        return true;
    case KeyCommand::MoveUp:
    case KeyCommand::MoveLeft:
    case KeyCommand::ScrollPageUp:
    case KeyCommand::DeleteBackward:
        previous();
        return true;
    case KeyCommand::MoveToBeginningOfLine:
    case KeyCommand::MoveToBeginningOfDocument:
    case KeyCommand::ScrollToBeginningOfDocument:
        m_presentationState.goToFirstSlide();
        return true;
    case KeyCommand::MoveToEndOfLine:
    case KeyCommand::MoveToEndOfDocument:
    case KeyCommand::ScrollToEndOfDocument:
        m_presentationState.goToLastSlide();
        return true;
    // Return, Space, Esc and typed text are the window's.
    case KeyCommand::InsertNewline:
    case KeyCommand::InsertText:
    case KeyCommand::CancelOperation:
        return false;
    }
    // A command value outside the cases above is refused too, so it also goes on to the window.
    return false;
}

void PreviewModeContainerView::keyPressEvent(QKeyEvent* event)
{
    // One key may give several commands, and each is tried in turn. A single refused command is
    // enough to pass the event on, even when another one has already changed the slide.
    const std::vector<BoundKeyCommand> commands = KeyBindings::commandsForKeyEvent(*event);
    bool leftForTheWindow = false;
    for (const BoundKeyCommand& command : commands) {
        if (!doCommand(command))
            leftForTheWindow = true;
    }
    // The window reads the same key into the same commands.
    if (leftForTheWindow)
        event->ignore();
    else
        event->accept();
}

} // namespace sm
