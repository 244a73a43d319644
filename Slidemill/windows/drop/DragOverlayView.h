#pragma once
// The dark layer over a drop zone while images are dragged over it. It
// invites the drop ("Drop your files here to create the markdown") while the
// drag hovers; after the drop the invitation cross-fades to "Copied to
// clipboard", which springs up from a third of its size about its centre
// (the spring overshoots a little); then the layer fades away.
//
// The drop zone keeps it above everything else it holds, at alpha 0 while
// nothing is dragged; at alpha 0 it lets every click through to the views
// below, otherwise it answers for every point itself.

#include "toolkit/BackgroundViews.h"
#include "toolkit/SpringAnimation.h"

#include <QPointer>

class QVariantAnimation;

namespace sm {

class DragOverlayTextView;

class DragOverlayView : public ViewWithBackgroundColor {
    Q_OBJECT
public:
    // Below this width (points) both texts are drawn at 0.6 of their size.
    static constexpr double narrowWidth = 656.0;
    static constexpr double narrowTextFactor = 0.6;
    // Space left and right of the texts (points).
    static constexpr double textInset = 40.0;
    static constexpr float hideDuration = 0.25f;
    static constexpr float fadeOutDuration = 1.0f;
    static constexpr int crossFadeMilliseconds = 200;
    static constexpr double springStartScale = 0.3;
    static constexpr SpringParameters springParameters{1.0, 270.0, 18.0, 35.0};

    explicit DragOverlayView(QWidget* parent = nullptr);

    DragOverlayTextView& dragTextView() const { return *m_dragTextView; }
    DragOverlayTextView& dropTextView() const { return *m_dropTextView; }

    // The invitation showing, the confirmation transparent at full size,
    // both texts shown.
    void reset();
    // Cross-fades to the confirmation and springs it up.
    void showDroppedMessage();
    // Fades the overlay out over 0.25 s (a drag that left), then hides both
    // texts. This is the overlay's animated hiding, not the widget's.
    void hide();
    // Fades the overlay out over 1 s (after a drop), then hides both texts.
    void fadeOut();

    // The spring of the last dropped message, while it runs.
    SpringAnimation* springAnimation() const { return m_spring; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setup();
    void setupLabelText();
    void layoutTexts();
    void fadeTo(float duration);
    void followAlpha();

    DragOverlayTextView* m_dragTextView = nullptr;
    DragOverlayTextView* m_dropTextView = nullptr;
    double m_textSize = 0;
    QPointer<QVariantAnimation> m_crossFade;
    QPointer<SpringAnimation> m_spring;
};

} // namespace sm
