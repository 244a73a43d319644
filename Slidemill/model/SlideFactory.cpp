/*
 * Runs the elements of one slide through a fixed sequence: transform, sort, collect footnotes,
 * then add footer and slide number. Footnotes are taken from the sorted list, not the written one,
 * so their order follows the slide and elements the sorting left out contribute none. The
 * functions keep no state between calls; the slide takes over the shared options pointer at the
 * end.
 */
#include "model/SlideFactory.h"

#include "model/MarkdownTransform.h"
#include "model/SlideElementMedia.h"

#include <QSet>

namespace sm::SlideFactory {

namespace {
// The pointer test comes first and spares a comparison by value. Two separate elements with equal
// values also count as the same one.
bool containsEqual(const SlideElements& list, const SlideElementPtr& element)
{
    return std::any_of(list.begin(), list.end(), [&](const SlideElementPtr& e) { return e == element || *e == *element; });
}

// Anything but a medium comes back as the same shared pointer, without a copy.
SlideElementPtr withoutLeftAndRight(const SlideElementPtr& element)
{
    if (const auto* medium = dynamic_cast<const SlideElementMedia*>(element.get()))
        return medium->elementByRemovingLeftAndRightAttributes();
    return element;
}
} // namespace

SlideElements removeLeftAndRightTagsIfNeeded(const SlideElements& groups)
{
    SlideElementPtr left, right;
    for (const auto& group : groups) {
        if (!left && group->layout() == SlideElementLayoutLeft)
            left = group;
        if (!right && group->layout() == SlideElementLayoutRight)
            right = group;
    }
    // These tests must precede the front() calls below, which are undefined on an empty list. With
    // one side missing or childless the groups go back unchanged.
    if (!left || !right || !left->children() || left->children()->empty() || !right->children()
        || right->children()->empty())
        return groups;
    return {SlideElement::mediaGroupWithChildren(
        {withoutLeftAndRight(left->children()->front()), withoutLeftAndRight(right->children()->front())})};
}

SlideElements sortedSlideElementsForElements(const SlideElements& elements)
{
    SlideElements groups, overlays;
    for (const auto& e : elements) {
        if (e->type() == SlideElementTypeMediaGroup && (e->isBackgroundElement() || e->isSplitElement()))
            groups.push_back(e);
        if (e->isOverlay())
            overlays.push_back(e);
    }
    SlideElements result = removeLeftAndRightTagsIfNeeded(groups);
    // Compares with the original groups, not with the result: a merged left and right pair is a
    // new element, so its two sources would otherwise appear again. With paragraph P and overlays
    // A and B, both overlays are skipped here and the list ends as P, B.
    for (const auto& e : elements)
        if (!containsEqual(groups, e) && !containsEqual(overlays, e))
            result.push_back(e);
    if (!overlays.empty())
        result.push_back(overlays.back());
    return result;
}

SlideElements footnotesForElements(const SlideElements& elements)
{
    SlideElements references;
    for (const auto& e : elements) {
        const auto part = e->footnoteReferences();
        references.insert(references.end(), part.begin(), part.end());
    }
    // One footnote per name, listed in the order of each name's first
    // reference, which is the order a reader meets and numbers them.
    SlideElements footnotes;
    QSet<QString> seen;
    for (const auto& reference : references) {
        // References without content share the empty name, and so one footnote.
        const QString name = reference->content().value_or(QString());
        if (seen.contains(name))
            continue;
        seen.insert(name);
        footnotes.push_back(SlideElement::footnoteWithChildren(reference->children(), name));
    }
    return footnotes;
}

SlidePtr slideByTransformingElements(const MarkdownElementList& elements, const SlideOptions& options,
                                     SlideRange sourceRange, SlideMetadata metadata)
{
    return slideByTransformingElements(elements, std::make_shared<const SlideOptions>(options), sourceRange, metadata);
}

SlidePtr slideByTransformingElements(const MarkdownElementList& elements, std::shared_ptr<const SlideOptions> sharedOptions,
                                     SlideRange sourceRange, SlideMetadata metadata)
{
    const SlideOptions& options = *sharedOptions;
    SlideElements transformed;
    // The limit counts Markdown elements before transformation: of 60, the last 10 are dropped,
    // while the 50 kept may give more than 50 slide elements.
    const std::size_t used = std::min(elements.size(), MaximumElementsPerSlide);
    for (std::size_t i = 0; i < used; ++i) {
        const auto part = MarkdownElementTransform::transformedElements(*elements[i], true);
        transformed.insert(transformed.end(), part.begin(), part.end());
    }
    SlideElements children = sortedSlideElementsForElements(transformed);
    const SlideElements footnotes = footnotesForElements(children);
    children.insert(children.end(), footnotes.begin(), footnotes.end());
    if (options.footerElements())
        children.push_back(SlideElement::footerWithChildren(*options.footerElements()));
    // The count appears only together with the number: slide 3 of 12 gives "3/12", or "3" without
    // the count.
    if (options.displaySlideNumber()) {
        const QString text = options.displaySlideCount()
            ? QStringLiteral("%1/%2").arg(metadata.number).arg(metadata.count)
            : QString::number(metadata.number);
        children.push_back(SlideElement::slideNumberWithIndex(text));
    }
    return Slide::slideWithChildren(children, sourceRange, std::move(sharedOptions));
}

} // namespace sm::SlideFactory
