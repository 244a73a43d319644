/*
 * Keeps at most one current presentation mode controller and moves the PresentationState together
 * with it. enter() creates and starts the controller; leave() and tearDown() let go of it first,
 * then end it and return the state to the slides. An ended controller stays a child of the
 * coordinator until its views are released, so tearDown() can still find it.
 */
#include "windows/slides/PresentingCoordinator.h"

#include "document/PresentationState.h"
#include "windows/presenting/DisplaysChangedNotification.h"
#include "windows/presenting/PresentationModeController.h"

namespace sm {

PresentingCoordinator::PresentingCoordinator(PresentationModeWindowDelegate& windowDelegate, QObject* parent)
    : QObject(parent)
    , m_windowDelegate(windowDelegate)
{
    m_displaysChangedObservation = NotificationCenter::defaultCenter().addObserver(
        DisplaysChangedNotification, nullptr, [this](const Notification&) { emit displaysChanged(); });
}

PresentingCoordinator::~PresentingCoordinator()
{
    tearDown();
}

void PresentingCoordinator::enter(PresentationState& state, bool practice, QScreen* windowScreen, const QString& readProblem)
{
    if (m_controller)
        return;
    m_state = &state;
    state.enterPresentation(practice);
    m_controller = new PresentationModeController(&m_windowDelegate, state, this);
    // Set before the start, so the controller already knows the problem when it begins presenting.
    m_controller->setReadProblem(readProblem);
    m_controller->startPresentationOnScreen(windowScreen, practice);
}

bool PresentingCoordinator::leave()
{
    if (!m_controller)
        return false;
    PresentationModeController* controller = m_controller;
    // Cleared before endPresentation(), so isPresenting() is already false and a nested leave()
    // returns false while the controller ends.
    m_controller = nullptr;
    controller->endPresentation();
    // It stays until its views are gone.
    connect(controller, &PresentationModeController::viewsReleased, controller, &QObject::deleteLater);
    m_state->enterSlidesMode();
    return true;
}

void PresentingCoordinator::tearDown()
{
    // As leaving, without waiting for the views.
    if (PresentationModeController* controller = m_controller) {
        m_controller = nullptr;
        controller->endPresentation();
        m_state->enterSlidesMode();
    }
    // This also takes the controllers that leave() ended earlier and that still wait for
    // viewsReleased.
    qDeleteAll(findChildren<PresentationModeController*>(Qt::FindDirectChildrenOnly));
}

void PresentingCoordinator::setReadProblem(const QString& problem)
{
    if (m_controller)
        m_controller->setReadProblem(problem);
}

} // namespace sm
