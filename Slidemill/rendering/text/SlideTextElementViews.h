#pragma once
// The text items of a slide: one SlideTextElementView for each of the
// slide's elements that is neither a group of pictures nor a table, in the
// slide's order, with the text the stylesheet gives it at a build step.

#include "model/Slide.h"
#include "model/SlideDisplayMode.h"
#include "rendering/text/SlideTextElementView.h"
#include "themes/Stylesheet.h"

#include <memory>
#include <optional>
#include <vector>

namespace sm {

// Without a build step, or with one past the last, nothing is hidden.
std::vector<std::unique_ptr<SlideTextElementView>> textElementViewsOfSlide(const Slide& slide,
                                                                           StylesheetPtr stylesheet,
                                                                           std::optional<std::uint64_t> buildStep,
                                                                           SlideDisplayMode displayMode, QObject* slideView);

} // namespace sm
