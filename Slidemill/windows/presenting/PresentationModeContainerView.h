#pragma once
// One full-screen window of presentation mode: black, with one content view
// (the audience's presentation view or the presenter display) filling it.
// It turns keys and clicks into steps through the shared presentation
// state, and hides the mouse pointer while it rests.
//
// Keys go through the key-binding table: Space, Return, Right, Down and
// Page Down step forward; Left, Up, Page Up and Backspace back; Home and
// End go to the first and last slide; "b" or "." toggle the black screen
// ("B" does nothing); "x" or "X" ask the delegate to swap the two screens'
// contents. Esc goes to the window delegate, the slides window, which ends
// presenting. A left click steps forward, a right click back.
//
// The pointer: hidden as soon as the window is shown; each mouse movement
// shows it and restarts the hide timer (CursorHideInterval), after which
// it is hidden again. Each change is posted as
// PresentationModeDidHideCursor / PresentationModeDidUnhideCursor with
// this view as the object. Hiding the window shows the pointer again
// without a notification. Each container keeps its own timer.
//
// Main thread only.

#include "document/KeyBindings.h"
#include "toolkit/BackgroundViews.h"

#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>

namespace sm {

class PresentationModeWindowDelegate;
class PresentationState;

class PresentationModeContainerViewDelegate {
public:
    virtual ~PresentationModeContainerViewDelegate() = default;

    virtual void flipScreens() = 0;
};

class PresentationModeContainerView : public ViewWithBackgroundColor {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds CursorHideInterval{3000};

    // The state must outlive the view. Starts the auto-play videos of the
    // current slide when presenting.
    explicit PresentationModeContainerView(PresentationState& presentationState, QWidget* parent = nullptr);
    ~PresentationModeContainerView() override;

    PresentationState& presentationState() const { return m_presentationState; }
    QWidget* contentView() const { return m_contentView; }
    // Takes the previous content out (it is not destroyed: the caller may
    // put it elsewhere) and pins the new one to all four edges.
    void setContentView(QWidget* contentView);

    PresentationModeContainerViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(PresentationModeContainerViewDelegate* delegate) { m_delegate = delegate; }
    // Receives the commands no view acts on; held weakly.
    PresentationModeWindowDelegate* windowDelegate() const { return m_windowDelegate; }
    void setWindowDelegate(PresentationModeWindowDelegate* windowDelegate) { m_windowDelegate = windowDelegate; }

    // How long the pointer stays after the last movement.
    void setCursorHideInterval(std::chrono::milliseconds interval) { m_cursorTimer.setInterval(interval); }
    bool isCursorHidden() const { return m_cursorHidden; }

    // Fades the content to the opacity over the duration, then calls the
    // completion; a newer fade replaces one still running (whose completion
    // is then not called).
    void setContentAlpha(double alpha, std::chrono::milliseconds duration, std::function<void()> completion = {});
    double contentAlpha() const;

    void next();
    void previous();
    // Performs one command of the key-binding table.
    void doCommand(const BoundKeyCommand& command);

    void resetCursorTimer();
    void showCursor();
    void hideCursor();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setup();
    void insertText(const QString& text);

    PresentationState& m_presentationState;
    QPointer<QWidget> m_contentView;
    PresentationModeContainerViewDelegate* m_delegate = nullptr;
    PresentationModeWindowDelegate* m_windowDelegate = nullptr;
    // Black over the content: the container is black, so covering the
    // content with black of rising opacity looks as its fading out.
    ViewWithBackgroundColor* m_fadeCover = nullptr;
    QTimer m_cursorTimer;
    bool m_cursorHidden = false;
    QPointer<QWindow> m_trackedWindow;
};

} // namespace sm
