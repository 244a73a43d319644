#pragma once
// The items of a slide: one per top-level element, in the slide's order,
// footer and slide number last. With a stylesheet that joins them, the
// footer and the slide number become one footer whose paragraph reads the
// number, the joining text and the footer's text.
//
// Until they have views of their own, formulas get an item that draws
// nothing and needs no room, and a code block shows its code unhighlighted.

#include "model/Slide.h"
#include "model/SlideDisplayMode.h"
#include "rendering/items/SlideElementView.h"
#include "themes/Stylesheet.h"

#include <memory>
#include <optional>
#include <vector>

namespace sm {

using SlideElementViewList = std::vector<std::unique_ptr<SlideElementView>>;

// Without a build step nothing is hidden.
SlideElementViewList elementViewsOfSlide(const Slide& slide, const StylesheetPtr& stylesheet, SlideDisplayMode displayMode,
                                         std::optional<std::uint64_t> buildStep, QObject* slideView);
// The footer's item, then the slide number's, each only when the slide has one.
SlideElementViewList footerViewsOfSlide(const Slide& slide, const StylesheetPtr& stylesheet, SlideDisplayMode displayMode,
                                        QObject* slideView);
// The item of one element; hidden: the build-step elements drawn as nothing.
std::unique_ptr<SlideElementView> elementView(const SlideElementPtr& element, const StylesheetPtr& stylesheet,
                                              SlideDisplayMode displayMode, std::optional<SlideElements> hidden,
                                              QObject* slideView);

} // namespace sm
