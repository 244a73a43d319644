#pragma once
// What a presentation view asks of the controller that draws its slide (the
// single-slide preview's, presentation mode's): a view to put in the slide
// container, the presentation and its state, and every slide and build
// step to show.

#include "model/Slide.h"

#include <cstdint>

class QWidget;

namespace sm {

class Presentation;
class PresentationState;

class PresentationViewController {
public:
    virtual ~PresentationViewController() = default;

    // Shows the slide (null: nothing) at the build step.
    virtual void updateForSlide(const SlidePtr& slide, std::uint64_t buildStep) = 0;
    // The controller's view, made on first use; the presentation view
    // places it and pins it to its slide container.
    virtual QWidget* view() = 0;
    virtual Presentation* presentation() const = 0;
    virtual void setPresentation(Presentation* presentation) = 0;
    virtual PresentationState* presentationState() const = 0;
    virtual void setPresentationState(PresentationState* presentationState) = 0;
};

} // namespace sm
