#pragma once
// The build steps of one slide whose "build-lists" option is on: step 0
// hides every item of the slide's top-level lists, each later step shows one
// more, and the last step hides none. Items of nested lists appear with
// their parent item; the items of all lists form one sequence.

#include "model/SlideElement.h"

#include <cstdint>
#include <memory>

namespace sm {

class Slide;

class SlideBuildList {
public:
    explicit SlideBuildList(std::weak_ptr<const Slide> slide) : m_slide(std::move(slide)) {}

    // The slide, or nothing once it is gone (the slide owns its build list).
    std::shared_ptr<const Slide> slide() const { return m_slide.lock(); }

    // The slide's children that can be built (lists, code blocks), in order.
    SlideElements buildableElements() const;
    // Their children, joined; empty when the option is off.
    SlideElements buildStepElements() const;
    // Never 0.
    std::uint64_t numberOfBuilds() const;
    // The build-step elements from index step on; empty past the last.
    SlideElements hiddenElementsInBuildStep(std::uint64_t step) const;

private:
    std::weak_ptr<const Slide> m_slide;
};

// One step of one slide.
struct SlideIndexAndBuildStep {
    std::uint64_t slideIndex = 0;
    std::uint64_t buildStep = 0;

    static SlideIndexAndBuildStep stepWithSlideIndex(std::uint64_t slideIndex, std::uint64_t buildStep)
    {
        return {slideIndex, buildStep};
    }
};

} // namespace sm
