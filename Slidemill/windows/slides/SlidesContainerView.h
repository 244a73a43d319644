#pragma once
// The slide area of a slides window: the notification bar on top, the
// read-problem strip under it (only while the file cannot be read), the
// grid filling the rest, and the progress overlay lying over all of them.
// Images dragged onto it become Markdown; its drag overlay lies over
// everything, the progress overlay included.

#include "windows/drop/DocumentDropContainerView.h"

class QVBoxLayout;

namespace sm {

class ProgressOverlayView;
class WarningView;

class SlidesContainerView : public DocumentDropContainerView {
    Q_OBJECT
public:
    explicit SlidesContainerView(QWidget* parent = nullptr);

    ProgressOverlayView& progressOverlay() const { return *m_progressOverlay; }
    WarningView& readProblemView() const { return *m_readProblemView; }

    // Placed in order from the top; the last one takes the remaining height.
    void setNotificationsView(QWidget* view);
    void setSlidesView(QWidget* view);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildStack();

    QVBoxLayout* m_stack;
    QWidget* m_notificationsView = nullptr;
    WarningView* m_readProblemView;
    QWidget* m_slidesView = nullptr;
    ProgressOverlayView* m_progressOverlay;
};

} // namespace sm
