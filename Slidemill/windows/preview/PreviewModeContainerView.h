#pragma once
// The slides window's single-slide preview: the window background with a
// presentation view over it, filling the slide area. It takes the keyboard
// focus and steps through the state's slides with the arrows, Page Up/Down,
// Backspace, Home and End (whole slides, never build steps). The commands
// it does not use (Return, Space, Esc) go on to the window, which leaves the
// preview with them; keys that make no command stop here.
//
// Main thread only.

#include "document/KeyBindings.h"
#include "windows/presenting/PresentationView.h"

#include <QPointer>
#include <QWidget>

namespace sm {

class PresentationState;
class ViewWithBackgroundColor;

class PreviewModeContainerView : public QWidget {
    Q_OBJECT
public:
    // The state must outlive the view.
    explicit PreviewModeContainerView(PresentationState& presentationState, QWidget* parent = nullptr);

    PresentationState& presentationState() const { return m_presentationState; }
    ViewWithBackgroundColor& backgroundView() const { return *m_backgroundView; }
    PresentationView* presentationView() const { return m_presentationView; }
    // The previous presentation view is destroyed; the new one fills the
    // container, over the background.
    void setPresentationView(PresentationView* presentationView);

    void next();
    void previous();
    // Performs the command when it is one of the preview's; false otherwise.
    bool doCommand(const BoundKeyCommand& command);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setup();

    PresentationState& m_presentationState;
    ViewWithBackgroundColor* m_backgroundView = nullptr;
    QPointer<PresentationView> m_presentationView;
};

} // namespace sm
