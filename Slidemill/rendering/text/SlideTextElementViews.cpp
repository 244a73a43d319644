/*
 * Builds the views in one pass over the slide's children. The build step first decides which
 * elements are hidden, and that set goes with the stylesheet into one context shared by every
 * element. Each remaining element then produces its own text from that context.
 */
#include "rendering/text/SlideTextElementViews.h"

#include "foundation/Services.h"
#include "model/SlideElementType.h"
#include "rendering/assets/AssetCache.h"
#include "themes/StylesheetRenderingContext.h"

namespace sm {

std::vector<std::unique_ptr<SlideTextElementView>> textElementViewsOfSlide(const Slide& slide,
                                                                           StylesheetPtr stylesheet,
                                                                           std::optional<std::uint64_t> buildStep,
                                                                           SlideDisplayMode displayMode, QObject* slideView)
{
    const SlideBuildList& builds = slide.buildList();
    StylesheetRenderingContext::HiddenElements hidden;
    // With 3 builds, steps 0 to 2 are looked up and step 3 leaves the set empty.
    if (buildStep && *buildStep < builds.numberOfBuilds())
        hidden = builds.hiddenElementsInBuildStep(*buildStep);
    const auto context = StylesheetRenderingContext::contextWithStylesheet(std::move(stylesheet), std::nullopt, std::move(hidden));

    std::vector<std::unique_ptr<SlideTextElementView>> views;
    for (const SlideElementPtr& element : slide.children()) {
        if (element->type() == SlideElementTypeMediaGroup || element->type() == SlideElementTypeTable)
            continue;
        std::optional<AttributedString> text = element->attributedStringWithContext(*context, &Services::current().assetCache(), displayMode);
        // An element without text still gets a view, with an empty string. Skipped elements leave
        // no gap, so an index here may differ from the child's index.
        views.push_back(std::make_unique<SlideTextElementView>(text.value_or(AttributedString()), element, slideView));
    }
    return views;
}

} // namespace sm
