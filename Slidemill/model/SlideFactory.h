#pragma once
// One slide from the Markdown elements of one slide: at most the first 50
// elements are turned into slide elements, put into slide order (image
// groups, then the rest, then at most one overlay), followed by the slide's
// footnotes, footer and slide number.

#include "markdown/MarkdownElement.h"
#include "model/Slide.h"

namespace sm {

// A slide's number (from 1) and the deck's slide count.
struct SlideMetadata {
    std::int64_t number = 1;
    std::int64_t count = 1;
};

namespace SlideFactory {

// Only so many elements of one slide are shown: a slide is a slide, and a
// runaway one (a missing rule) must not make every later step slow.
inline constexpr std::size_t MaximumElementsPerSlide = 50;

SlidePtr slideByTransformingElements(const MarkdownElementList& elements, const SlideOptions& options,
                                     SlideRange sourceRange, SlideMetadata metadata);
// The same with options the slide may share with others.
SlidePtr slideByTransformingElements(const MarkdownElementList& elements, std::shared_ptr<const SlideOptions> options,
                                     SlideRange sourceRange, SlideMetadata metadata);
// Background and split image groups first (left and right merged into one),
// then the other elements, then the last overlay.
SlideElements sortedSlideElementsForElements(const SlideElements& elements);
// One footnote per name, in the order of first reference, with that reference's text.
SlideElements footnotesForElements(const SlideElements& elements);
// With both a left and a right group: one group of their first media.
SlideElements removeLeftAndRightTagsIfNeeded(const SlideElements& groups);

} // namespace SlideFactory
} // namespace sm
