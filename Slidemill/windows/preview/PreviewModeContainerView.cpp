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
    if (m_presentationView == presentationView)
        return;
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

bool PreviewModeContainerView::doCommand(const KeyCommand& command)
{
    using namespace KeyCommands;
    const QString& s = command.selector;
    if (s == moveDown || s == moveRight || s == scrollPageDown)
        next();
    else if (s == moveUp || s == moveLeft || s == scrollPageUp || s == deleteBackward)
        previous();
    else if (s == moveToBeginningOfLine || s == moveToBeginningOfDocument || s == scrollToBeginningOfDocument)
        m_presentationState.goToFirstSlide();
    else if (s == moveToEndOfLine || s == moveToEndOfDocument || s == scrollToEndOfDocument)
        m_presentationState.goToLastSlide();
    else
        return false;
    return true;
}

void PreviewModeContainerView::keyPressEvent(QKeyEvent* event)
{
    const std::vector<KeyCommand> commands = KeyBindings::commandsForKeyEvent(*event);
    bool leftForTheWindow = false;
    for (const KeyCommand& command : commands) {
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
