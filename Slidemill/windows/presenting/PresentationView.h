#pragma once
// Shows the selected slide of a presentation state at the presentation's
// aspect ratio, as large as the view allows: the slide controller's view
// sits in an aspect-fitted slide container, and a black cover lies over
// everything while the state asks for a black screen. Used by the slides
// window's single-slide preview and by presentation mode's audience window.
//
// While the view is inside a window (it has a parent) it follows the state's
// selected slide, build step and black-screen flag, the presentation's
// reference size and each new deck; outside one it follows nothing. Its
// window entering full screen rebuilds the container. The creator sets the
// slide controller before putting the view in place and asks for the first
// reloadSlide itself.
//
// Main thread only.

#include "foundation/RezovadorIdeConfiguration.h"
#include "rendering/SlidePresentation.h"
#include "windows/presenting/PresentationViewController.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace sm {

class Presentation;
class PresentationState;
class ViewWithBackgroundColor;

class PresentationView : public QWidget {
    Q_OBJECT
public:
    // The state (and its presentation) must outlive the view.
    explicit PresentationView(PresentationState& presentationState, QWidget* parent = nullptr);
    ~PresentationView() override;

    PresentationState& presentationState() const { return m_presentationState; }
    Presentation& presentation() const;

    PresentationViewController* slideViewController() const { return m_slideViewController.get(); }
    void setSlideViewController(std::unique_ptr<PresentationViewController> controller);
    // The frame (window coordinates) of the screen the view was made for.
    const std::optional<QRect>& initialScreenFrame() const { return m_initialScreenFrame; }
    void setInitialScreenFrame(std::optional<QRect> frame) { m_initialScreenFrame = frame; }

    // The aspect-fitted container of the slide controller's view.
    QWidget* slideContainer() const { return m_slideContainer; }
    ViewWithBackgroundColor& blackView() const { return *m_blackView; }

    // Shows the state's slide and build step.
    void reloadSlide();
    // Builds the container again, then reloads the slide. (The widget's own
    // resize(w, h) stays available.)
    using QWidget::resize;
    void resize();
    // The container's frame for a view frame (the parent's coordinates;
    // normally the view's own frame), in the view's coordinates.
    QRect slideContainerFrameForFrame(const QRect& frame) const;
    QSizeF containerSize() const;
    void displayBlackScreenIfNeeded();
    // Moves to the slide that should stay in view after a new deck, or
    // shows the same index again from the new deck.
    void slidesDidChange(const SlideDeckDiffPtr& diff);
    void willEnterFullScreen();

    // Whether the view follows its state (it is inside a window).
    bool isObserving() const { return !m_observations.empty(); }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setup();
    void setupSlideContainer();
    void setupSlideViewController();
    void layoutSlideContainer();
    void viewDidMoveToWindow();
    void setupObservers();
    void removeObservers();
    void observeWindowState();

    PresentationState& m_presentationState;
    std::unique_ptr<PresentationViewController> m_slideViewController;
    QPointer<QWidget> m_slideContainer;
    ViewWithBackgroundColor* m_blackView = nullptr;
    std::optional<QRect> m_initialScreenFrame;
    RezovadorIdeConfiguration m_appConfiguration;
    // The connections to the state and the presentation while in a window.
    std::vector<QMetaObject::Connection> m_observations;
    QMetaObject::Connection m_windowStateConnection;
    QPointer<QWindow> m_observedWindow;
};

} // namespace sm
