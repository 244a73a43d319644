/*
 * Maps key commands and mouse buttons onto the shared presentation state, and hosts one content
 * view beneath a cover that does the fading. Text keys pass through doCommand to insertText, while
 * cancel and screen swapping are handed to delegates that may be absent. Pointer hiding runs as a
 * loop: the event filter on the native window sees a movement, resetCursorTimer shows the pointer
 * and restarts a single-shot timer, and its timeout hides the pointer again. Showing the view
 * installs the filter, so no movement is tracked before that.
 */
#include "windows/presenting/PresentationModeContainerView.h"

#include "analytics/Analytics.h"
#include "document/Presentation.h"
#include "document/PresentationState.h"
#include "foundation/Services.h"
#include "platform/NotificationCenter.h"
#include "toolkit/AppStylesheet.h"
#include "toolkit/ViewHelpers.h"
#include "views/PresentationModeCursorNotifications.h"
#include "windows/presenting/PresentationModeWindowDelegate.h"

#include <QKeyEvent>
#include <QWindow>

namespace sm {

PresentationModeContainerView::PresentationModeContainerView(PresentationState& presentationState, QWidget* parent)
    : ViewWithBackgroundColor(parent)
    , m_presentationState(presentationState)
{
    setup();
}

PresentationModeContainerView::~PresentationModeContainerView()
{
    if (m_trackedWindow)
        m_trackedWindow->removeEventFilter(this);
}

void PresentationModeContainerView::setup()
{
    setBackgroundColor(appStyle().presentationModeBackgroundColor());
    setFocusPolicy(Qt::StrongFocus);
    // An auxiliary window: closing it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    m_fadeCover = new ViewWithBackgroundColor(this);
    m_fadeCover->setObjectName(QStringLiteral("fadeCover"));
    m_fadeCover->setBackgroundColor(appStyle().presentationModeBackgroundColor());
    // The cover lies over the content, so clicks must pass through it.
    m_fadeCover->setAttribute(Qt::WA_TransparentForMouseEvents);
    ConstraintHelpers::addConstraintsFittingToSuperview(*m_fadeCover);
    m_fadeCover->setAlphaValue(0);
    m_fadeCover->hide();

    m_cursorTimer.setSingleShot(true);
    m_cursorTimer.setInterval(CursorHideInterval);
    connect(&m_cursorTimer, &QTimer::timeout, this, &PresentationModeContainerView::hideCursor);
}

void PresentationModeContainerView::setContentView(QWidget* contentView)
{
    if (m_contentView == contentView)
        return;
    // Clearing the parent hides the old content and ends this view's ownership of it; whoever
    // takes it out must place it elsewhere or delete it.
    if (m_contentView)
        m_contentView->setParent(nullptr);
    m_contentView = contentView;
    if (!contentView)
        return;
    contentView->setParent(this);
    ConstraintHelpers::addConstraintsFittingToSuperview(*contentView);
    contentView->setGeometry(rect());
    // Changing a widget's parent hides it, so it has to be shown again. The new child also lands
    // on top of its siblings, so the cover is raised after it.
    contentView->show();
    m_fadeCover->raise();
}

void PresentationModeContainerView::setContentAlpha(double alpha, std::chrono::milliseconds duration, std::function<void()> completion)
{
    m_fadeCover->setGeometry(rect());
    m_fadeCover->raise();
    m_fadeCover->show();
    // The cover's opacity is the reverse of the content's: alpha 0.0 over 250 ms takes the cover
    // to 1.0 in 0.25 s. The cover is hidden only at full content opacity; for alpha 0.5 it must
    // stay.
    m_fadeCover->setAlphaValue(1.0 - alpha, float(duration.count()) / 1000.0f, [this, alpha, completion = std::move(completion)] {
        if (alpha >= 1.0)
            m_fadeCover->hide();
        if (completion)
            completion();
    });
}

double PresentationModeContainerView::contentAlpha() const
{
    return m_fadeCover->isVisible() ? 1.0 - m_fadeCover->alphaValue() : 1.0;
}

void PresentationModeContainerView::next()
{
    m_presentationState.next();
}

void PresentationModeContainerView::previous()
{
    m_presentationState.previous();
}

void PresentationModeContainerView::doCommand(const BoundKeyCommand& command)
{
    switch (command.command) {
    case KeyCommand::InsertText:
        insertText(command.text);
        return;
    case KeyCommand::InsertNewline:
    case KeyCommand::MoveRight:
    case KeyCommand::MoveDown:
    case KeyCommand::ScrollPageDown:
        next();
        return;
    case KeyCommand::MoveLeft:
    case KeyCommand::MoveUp:
    case KeyCommand::ScrollPageUp:
    case KeyCommand::DeleteBackward:
        previous();
        return;
    case KeyCommand::MoveToBeginningOfLine:
    case KeyCommand::MoveToBeginningOfDocument:
    case KeyCommand::ScrollToBeginningOfDocument:
        m_presentationState.goToFirstSlide();
        return;
    case KeyCommand::MoveToEndOfLine:
    case KeyCommand::MoveToEndOfDocument:
    case KeyCommand::ScrollToEndOfDocument:
        m_presentationState.goToLastSlide();
        return;
    case KeyCommand::CancelOperation:
        if (m_windowDelegate)
            m_windowDelegate->cancelOperation();
        return;
    }
}

// Only the first character decides, and the first match wins: "bx" toggles the black screen and
// swaps nothing. Empty text matches no branch.
void PresentationModeContainerView::insertText(const QString& text)
{
    Analytics& analytics = Services::current().analytics();
    const PresentationMode mode = m_presentationState.mode();
    if (text.startsWith(QLatin1Char(' '))) {
        next();
    } else if (text.startsWith(QLatin1Char('b')) || text.startsWith(QLatin1Char('.'))) {
        // Upper-case "B" is left alone: it is too easily typed by accident.
        m_presentationState.toggleBlackScreen();
        // Logged after the toggle, so the state passed is the new one.
        analytics.logBlackscreenEnabledForPresentation(m_presentationState.presentation(), mode,
                                                       m_presentationState.isDisplayingBlackScreen());
    } else if (text.toLower().startsWith(QLatin1Char('x'))) {
        if (m_delegate)
            m_delegate->flipScreens();
        analytics.logFlippedDisplaysForPresentation(m_presentationState.presentation(), mode);
    }
}

void PresentationModeContainerView::keyPressEvent(QKeyEvent* event)
{
    // Every key stops here: what the table does not bind does nothing.
    for (const BoundKeyCommand& command : KeyBindings::commandsForKeyEvent(*event))
        doCommand(command);
    event->accept();
}

void PresentationModeContainerView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        next();
    else if (event->button() == Qt::RightButton)
        previous();
    else
        return ViewWithBackgroundColor::mousePressEvent(event);
    event->accept();
}

void PresentationModeContainerView::resetCursorTimer()
{
    showCursor();
    // Starting a running timer begins its wait again: with 3000 ms, movements at 0 s and 2 s hide
    // the pointer at 5 s.
    m_cursorTimer.start();
}

void PresentationModeContainerView::showCursor()
{
    unsetCursor();
    m_cursorHidden = false;
    // Posted on every call, also when the pointer was already showing, so observers see repeats
    // while the mouse moves.
    NotificationCenter::defaultCenter().post(PresentationModeDidUnhideCursor, this);
}

void PresentationModeContainerView::hideCursor()
{
    setCursor(Qt::BlankCursor);
    m_cursorHidden = true;
    NotificationCenter::defaultCenter().post(PresentationModeDidHideCursor, this);
}

void PresentationModeContainerView::showEvent(QShowEvent* event)
{
    ViewWithBackgroundColor::showEvent(event);
    // Movement is watched on the window itself, which sees it over every
    // child, whether the child tracks the mouse or not.
    QWindow* window = this->window()->windowHandle();
    // Showing the same window again keeps the filter already installed. When the native window is
    // a new one, the filter leaves the old one first, so only one window is watched.
    if (window && window != m_trackedWindow) {
        if (m_trackedWindow)
            m_trackedWindow->removeEventFilter(this);
        m_trackedWindow = window;
        window->installEventFilter(this);
    }
    hideCursor();
}

// The timer is stopped so that a pending timeout cannot blank the pointer or post a notification
// after the window has gone.
void PresentationModeContainerView::hideEvent(QHideEvent* event)
{
    // Leaving the screen: the pointer comes back quietly.
    m_cursorTimer.stop();
    unsetCursor();
    m_cursorHidden = false;
    ViewWithBackgroundColor::hideEvent(event);
}

bool PresentationModeContainerView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_trackedWindow && event->type() == QEvent::MouseMove && isVisible()) {
        // Keys go to the active window, so moving the mouse over this one asks for the keyboard
        // too.
        if (!isActiveWindow())
            activateWindow();
        resetCursorTimer();
    }
    return ViewWithBackgroundColor::eventFilter(watched, event);
}

} // namespace sm
