/*
 * Turns a slide's elements into the items that draw them. Tables and media groups go to factories
 * of their own; the other elements are rendered to attributed text and wrapped in a text item. For
 * a whole slide the footer items are built first, then the elements hidden at the build step are
 * worked out, then the remaining items are made in the slide's order and the footers are moved in
 * behind them. The lists own their items through unique pointers, so the caller keeps them alive.
 */
#include "rendering/items/SlideElementViews.h"

#include "foundation/Services.h"
#include "model/SlideElementType.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/items/SlideElementTableViews.h"
#include "rendering/media/SlideMediaViews.h"
#include "rendering/text/SlideTextElementView.h"
#include "themes/StylesheetRenderingContext.h"

namespace sm {

namespace {
// The last child of exactly that type.
SlideElementPtr lastChildOfType(const Slide& slide, SlideElementType type)
{
    // Stays null when no child matches; the caller tests for that.
    SlideElementPtr found;
    for (const SlideElementPtr& child : slide.children())
        if (child->type() == type)
            found = child;
    return found;
}

} // namespace

std::unique_ptr<SlideElementView> elementView(const SlideElementPtr& element, const StylesheetPtr& stylesheet,
                                              SlideDisplayMode displayMode, std::optional<SlideElements> hidden,
                                              QObject* slideView)
{
    switch (element->type()) {
    case SlideElementTypeTable:
        return tableViewOfElement(element, stylesheet, displayMode, std::move(hidden), slideView);
    case SlideElementTypeMediaGroup:
        return mediaGroupViewOfElement(element, *stylesheet, displayMode, slideView, Services::current().assetCache());
    default:
        break;
    }
    const auto context = StylesheetRenderingContext::contextWithStylesheet(stylesheet, std::nullopt, std::move(hidden));
    // An element that yields no text still gets an item, built on an empty string, so the result
    // is not null on this path.
    std::optional<AttributedString> text = element->attributedStringWithContext(*context, &Services::current().assetCache(), displayMode);
    // Moved, not copied: the text of a long list is most of what the slide holds.
    return std::make_unique<SlideTextElementView>(std::move(text).value_or(AttributedString()), element, slideView);
}

SlideElementViewList footerViewsOfSlide(const Slide& slide, const StylesheetPtr& stylesheet, SlideDisplayMode displayMode,
                                        QObject* slideView)
{
    SlideElementPtr footer = lastChildOfType(slide, SlideElementTypeFooter);
    SlideElementPtr number = lastChildOfType(slide, SlideElementTypeSlideNumber);
    const std::optional<QString>& suffix = stylesheet->consolidatedSlideNumberSuffix();
    // Joining needs all three: with the number "7" and the suffix " - " the new paragraph starts
    // with "7 - ". If one is missing, the footer and the number keep separate items.
    if (footer && number && suffix) {
        SlideElements children{SlideElement::textWithString(number->content().value_or(QString()) + *suffix)};
        const auto& footerChildren = footer->children();
        // The footer's first child alone is carried over, by its children. Without any, the joined
        // paragraph holds just the number and the suffix.
        if (footerChildren && !footerChildren->empty() && footerChildren->front()->children())
            for (const SlideElementPtr& child : *footerChildren->front()->children())
                children.push_back(child);
        // The slide is left untouched: the local pointers alone change, and the null number is
        // skipped by the loop below.
        footer = SlideElement::footerWithChildren({SlideElement::paragraphWithChildren(std::move(children))});
        number = nullptr;
    }
    SlideElementViewList views;
    for (const SlideElementPtr& element : {footer, number})
        if (element)
            views.push_back(elementView(element, stylesheet, displayMode, std::nullopt, slideView));
    return views;
}

SlideElementViewList elementViewsOfSlide(const Slide& slide, const StylesheetPtr& stylesheet, SlideDisplayMode displayMode,
                                         std::optional<std::uint64_t> buildStep, QObject* slideView)
{
    SlideElementViewList footers = footerViewsOfSlide(slide, stylesheet, displayMode, slideView);
    const SlideBuildList& builds = slide.buildList();
    // Without a step the number of builds stands in for it: with 3 builds, step 3 is asked for.
    const SlideElements hidden = builds.hiddenElementsInBuildStep(buildStep.value_or(builds.numberOfBuilds()));

    SlideElementViewList views;
    for (const SlideElementPtr& element : slide.children()) {
        // Footers and slide numbers are all skipped here, also those before the last of their
        // type, which therefore get no item at all.
        if (element->type() == SlideElementTypeFooter || element->type() == SlideElementTypeSlideNumber)
            continue;
        views.push_back(elementView(element, stylesheet, displayMode, hidden, slideView));
    }
    for (auto& footer : footers)
        views.push_back(std::move(footer));
    return views;
}

} // namespace sm
