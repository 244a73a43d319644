#pragma once
// Presenting and rehearsing for one slides window: the full-screen
// presentation mode that shows the window's navigation state, and its end
// by Esc, by the window, or by a change of screens. A presentation that has
// ended lets its windows go a moment later; tearDown() lets them go at once
// (their window is going: they show its state).
//
// Main thread only.

#include "platform/NotificationCenter.h"
#include "windows/presenting/PresentationModeController.h"

#include <QObject>
#include <QPointer>

class QScreen;

namespace sm {

class PresentationModeWindowDelegate;
class PresentationState;

class PresentingCoordinator : public QObject {
    Q_OBJECT
public:
    // Esc in presentation mode goes to the window delegate, which must
    // outlive this coordinator.
    explicit PresentingCoordinator(PresentationModeWindowDelegate& windowDelegate, QObject* parent = nullptr);
    ~PresentingCoordinator() override;

    // Exists only while presenting or rehearsing.
    PresentationModeController* presentationModeController() const { return m_controller; }
    bool isPresenting() const { return m_controller != nullptr; }

    // Puts the state into presenting (or rehearsing) and starts on the
    // window's screen; nothing while presenting. The state must outlive
    // the presentation.
    void enter(PresentationState& state, bool practice, QScreen* windowScreen, const QString& readProblem);
    // Ends presenting: the state returns to the slides; false when nothing
    // was presented.
    bool leave();
    // As leave(), and every presentation mode of this window goes at once.
    void tearDown();
    // Shown on the presenter display while presenting.
    void setReadProblem(const QString& problem);

signals:
    // The number of screens changed.
    void displaysChanged();

private:
    PresentationModeWindowDelegate& m_windowDelegate;
    QPointer<PresentationModeController> m_controller;
    PresentationState* m_state = nullptr;
    Observation m_displaysChangedObservation;
};

} // namespace sm
