#pragma once
// Runs one presentation of one slides window, full screen: it chooses the
// screens (PresentationScreenChoice), shows the presenter display on the
// presenter's screen and the audience view (a PresentationView fed by a
// PresentationModeViewController) on the audience's, each in a black
// PresentationModeContainerView of its own, keeps the display awake
// (SleepInhibition), raises both windows whenever the program becomes
// active again, swaps what the two screens show on request, and takes it
// all down again. While the talk's file cannot be read, the presenter
// display says why (setReadProblem); the audience sees nothing of it.
//
// Qt has no window levels: a focused full-screen window already covers the
// desktop's panels and falls behind another program brought forward, which
// is what presenting needs; coming back raises both windows.
//
// Ending closes both windows at once and destroys them ViewReleaseDelay
// later (then viewsReleased is emitted); destroying the controller
// destroys any views left at once.
//
// Main thread only.

#include "windows/presenting/PresentationModeContainerView.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <memory>

class QScreen;

namespace sm {

class PresentationModeWindowDelegate;
class PresentationState;
class PresenterDisplayView;
class SleepInhibition;

class PresentationModeController : public QObject, public PresentationModeContainerViewDelegate {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds ViewReleaseDelay{100};
    static constexpr std::chrono::milliseconds FlipFadeDuration{250};
    static inline const QString SleepInhibitionReason = QStringLiteral("Presentation Mode");

    // The window delegate is held weakly and receives what the full-screen
    // windows leave unhandled (Esc). The state must outlive the controller.
    PresentationModeController(PresentationModeWindowDelegate* windowDelegate, PresentationState& presentationState,
                               QObject* parent = nullptr);
    ~PresentationModeController() override;

    PresentationState& presentationState() const { return m_presentationState; }
    // The container on the presenter's screen; null without a presenter
    // display (or once released).
    PresentationModeContainerView* presenterDisplayView() const { return m_presenterDisplayView; }
    // The container on the audience's screen; null without an audience.
    PresentationModeContainerView* presentationView() const { return m_presentationView; }
    // Keeps the display awake; exists from start to end.
    const SleepInhibition* presentationActivityToken() const { return m_presentationActivityToken.get(); }

    // The screen is the slides window's; rehearsing keeps the presenter
    // display when there is only that screen.
    void startPresentationOnScreen(QScreen* screen, bool practiceMode);
    void endPresentation();
    // Swaps the two screens' contents with a fade out and in; only with
    // both views, and not while a swap runs.
    void flipScreens() override;
    // Each container that exists goes full screen on its screen (a null
    // screen leaves its container alone).
    void goFullScreenForPresentationScreen(QScreen* presentationScreen, QScreen* presenterScreen);
    void elevatePresentationWindowLevel();
    // Why the talk's file cannot be read now; empty when it can. Shown on the
    // presenter display, wherever it is (a swap moves it with the display).
    void setReadProblem(const QString& problem);
    const QString& readProblem() const { return m_readProblem; }

signals:
    void viewsReleased();

private:
    void goFullScreen(PresentationModeContainerView* container, QScreen* screen);
    void releaseViews();

    PresentationModeWindowDelegate* m_windowDelegate;
    PresentationState& m_presentationState;
    std::unique_ptr<SleepInhibition> m_presentationActivityToken;
    QPointer<PresentationModeContainerView> m_presenterDisplayView;
    QPointer<PresentationModeContainerView> m_presentationView;
    QPointer<PresenterDisplayView> m_presenterDisplay;
    QString m_readProblem;
    bool m_flipping = false;
};

} // namespace sm
