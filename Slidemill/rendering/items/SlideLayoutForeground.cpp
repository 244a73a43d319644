// The foreground step of the slide layout: stack, equalise the spacing of
// a slide of headers, centre, shrink the scalable views until the stack
// fits, and cut what still hangs into the blocked area.

#include "rendering/items/ItemGeometry.h"
#include "rendering/items/SlideItemRoles.h"
#include "rendering/items/SlideLayout.h"
#include "rendering/items/ViewFitting.h"

#include <algorithm>

namespace sm {

void SlideLayout::layoutForegroundViews()
{
    resetContentFitScaleFactorOnForegroundViews();
    setFramesOfForegroundViews();
    fitForegroundViewsVertically();
    trimOverflowOfForegroundViews();
}

void SlideLayout::resetContentFitScaleFactorOnForegroundViews()
{
    for (SlideElementView* view : foregroundItems(m_tree.items))
        view->setContentScale(1.0);
}

void SlideLayout::setFramesOfForegroundViews()
{
    const std::vector<SlideElementView*> views = foregroundItems(m_tree.items);
    layoutViews(views, initialFrameInContainer(m_tree.foregroundContainer), m_stylesheet->contentInsets(), nullptr);
    if (m_properties.foregroundHasOnlyHeaders && m_properties.hasScalableElement)
        equalizeVerticalSpacingBetweenViews(views);
    if (m_stylesheet->centerForegroundViews())
        centerViewsVertically(views);
}

bool SlideLayout::isScalable(const SlideElementView& view) const
{
    const auto scaling = view.element() ? view.element()->scaling() : SlideElementScalingNone;
    return scaling != SlideElementScalingNone && (m_tree.autoScale || scaling != SlideElementScalingDefault);
}

void SlideLayout::fitForegroundViewsVertically()
{
    std::vector<ContentFittingView*> scalable;
    bool headerAmongThem = false;
    for (SlideElementView* view : foregroundItems(m_tree.items)) {
        if (!isScalable(*view))
            continue;
        scalable.push_back(view);
        headerAmongThem = headerAmongThem || view->element()->isHeaderElement();
    }
    // Nothing may shrink: the stack stays as it was laid out.
    if (scalable.empty())
        return;
    ViewFitting::layoutViewsToFit(
        scalable, !headerAmongThem,
        [](const ContentFittingView& view) { return static_cast<const SlideElementView&>(view).frame().height(); },
        [this] {
            setFramesOfForegroundViews();
            return overflow();
        });
}

double SlideLayout::overflow()
{
    const std::vector<SlideElementView*> views = foregroundItems(m_tree.items);
    if (views.empty())
        return 0.0;
    const SlideElementView& last = *views.back();
    const double bottom = rectInSlide(last).y() + last.bottomUnusedSpace();
    const QRectF blocked = blockedBottomRect();
    const double lowerLimit = blocked.y() + blocked.height() + scale() * m_stylesheet->contentInsets().bottom;
    const double result = lowerLimit - bottom;
    return m_stylesheet->centerForegroundViews() ? 2 * result : result;
}

QRectF SlideLayout::blockedBottomRect()
{
    const std::vector<SlideElementView*> footnotes = footnoteItems(m_tree.items);
    const std::vector<SlideElementView*> footers = footerItems(m_tree.items);
    const std::vector<SlideElementView*> numbers = slideNumberItems(m_tree.items);
    const SlideElementView* blocker = !footers.empty() ? footers.back() : !numbers.empty() ? numbers.back()
                                                                                           : nullptr;
    QRectF rect = blocker ? rectInSlide(*blocker) : QRectF();
    if (!footnotes.empty()) {
        // The footnotes stack upwards: the one whose top is highest blocks.
        rect = rectInSlide(*footnotes.front());
        for (const SlideElementView* footnote : footnotes) {
            const QRectF r = rectInSlide(*footnote);
            if (r.y() + r.height() > rect.y() + rect.height())
                rect = r;
        }
    }
    return QRectF(0, -FarBelow, slideBounds().width(), rect.y() + rect.height() + FarBelow);
}

bool SlideLayout::isStackHeightRead()
{
    // Shrinking, centring and equal spacing read the whole stack's height
    // and the blocked area's top.
    if (m_tree.autoScale || m_stylesheet->centerForegroundViews()
        || (m_properties.foregroundHasOnlyHeaders && m_properties.hasScalableElement))
        return true;
    const std::vector<SlideElementView*> views = foregroundItems(m_tree.items);
    return std::any_of(views.begin(), views.end(), [this](const SlideElementView* view) { return isScalable(*view); });
}

bool SlideLayout::footnotesStackUpwards()
{
    const std::vector<SlideElementView*> footnotes = footnoteItems(m_tree.items);
    if (footnotes.size() < 2)
        return false;
    const std::optional<LayoutDescriptorList> descriptors
        = m_stylesheet->layoutDescriptorsForElement1(footnotes.back()->element().get(), footnotes.front()->element().get());
    if (!descriptors)
        return false;
    // Each stands by its bottom or last line at least its distance above
    // the top or first line of the one after it, or is not placed at all.
    for (const SlideLayoutDescriptor::Ptr& descriptor : *descriptors) {
        if (descriptor->relation < 0 || descriptor->relation > 2)
            continue;
        const bool fromAbove = descriptor->attribute1 == 0 || descriptor->attribute1 == 3 || descriptor->attribute1 == 5;
        const bool byItsBottom = descriptor->attribute2 == 1 || descriptor->attribute2 == 4 || descriptor->attribute2 == 6
                                 || descriptor->attribute2 == 7;
        if (descriptor->relation == 2 || !fromAbove || !byItsBottom || descriptor->isComputed() || descriptor->constant < 0.0)
            return false;
    }
    return true;
}

bool SlideLayout::footnotesBlockEveryForegroundItem()
{
    // The blocked area then covers every foreground item from its top,
    // however much higher the footnotes left out would reach.
    const QRectF blocked = blockedBottomRect();
    for (SlideElementView* view : foregroundItems(m_tree.items)) {
        const QRectF r = rectInSlide(*view);
        if (r.y() + r.height() > blocked.y() + blocked.height())
            return false;
    }
    return true;
}

SlideElementView* SlideLayout::itemMeasuredOnlyAsFarAsShown()
{
    const std::vector<SlideElementView*> views = foregroundItems(m_tree.items);
    if (views.empty())
        return nullptr;
    SlideElementView* last = views.back();
    const std::int64_t scaling = last->element()->scaling();
    // Items scaled to the width they measure are measured whole.
    if (scaling == SlideElementScalingFitWidth || scaling == SlideElementScalingBlock || scaling == SlideElementScalingTable)
        return nullptr;
    // Placed by its top, its first baseline or its first cap height, the
    // item stands where it would whatever its height; placed by anything
    // lower, it would not.
    const SlideElementView* reference = views.size() > 1 ? views[views.size() - 2] : last->parentView();
    const SlideElement* referenceElement = reference ? reference->element().get() : nullptr;
    const std::optional<LayoutDescriptorList> descriptors = m_stylesheet->layoutDescriptorsForElement1(referenceElement, last->element().get());
    if (descriptors) {
        for (const SlideLayoutDescriptor::Ptr& descriptor : *descriptors) {
            const bool placing = descriptor->relation >= 0 && descriptor->relation <= 2;
            if (placing && descriptor->attribute2 != 0 && descriptor->attribute2 != 3 && descriptor->attribute2 != 5)
                return nullptr;
        }
    }
    return last;
}

double SlideLayout::shownContentHeight() const
{
    // From a top on the slide: past the slide's bottom edge, past the
    // blocked area's far end, and a slide's height more for what overhangs.
    return 3 * slideBounds().height() + FarBelow;
}

bool SlideLayout::reachesPastEverythingShown(const SlideElementView& view) const
{
    // The cut keeps the top; the height measured is the item's own.
    const QRectF shown = rectInSlide(view);
    const double top = shown.y() + shown.height();
    const double measured = contentSizeOfSlideElementView(view, true).height();
    // The measured content ends below the blocked area, so the cut took the
    // same from it as from the whole; what is left still reaches the bottom
    // edge, as the whole would.
    return top - measured <= -(FarBelow + slideBounds().height()) && shown.y() <= 0.0;
}

void SlideLayout::trimOverflowOfForegroundViews()
{
    const QRectF blocked = blockedBottomRect();
    for (SlideElementView* view : foregroundItems(m_tree.items)) {
        const QRectF hanging = rectInSlide(*view).intersected(blocked);
        if (hanging.isEmpty())
            continue;
        // The top stays; the bottom is cut, never past the top.
        QRectF frame = view->frame();
        const double cut = std::min(hanging.height(), frame.height());
        frame.setY(frame.y() + cut);
        view->setFrame(frame.normalized());
    }
}

double SlideLayout::baselineToCapHeightSpacingBetweenView(const SlideElementView* upper, const SlideElementView* lower)
{
    if (!upper || !lower)
        return 0.0;
    return (upper->frame().y() - (lower->frame().y() + lower->frame().height())) + upper->distanceFromBottomToBaselineOrAttachment() + lower->distanceFromTopToCapHeightOrAttachment();
}

double SlideLayout::maximumBaselineToCapHeightSpacingBetweenViews(const std::vector<SlideElementView*>& views)
{
    double largest = 0.0;
    for (std::size_t i = 1; i < views.size(); ++i)
        largest = std::max(largest, baselineToCapHeightSpacingBetweenView(views[i - 1], views[i]));
    return largest;
}

void SlideLayout::equalizeVerticalSpacingBetweenViews(const std::vector<SlideElementView*>& views)
{
    const double target = maximumBaselineToCapHeightSpacingBetweenViews(views);
    for (std::size_t i = 1; i < views.size(); ++i) {
        const double shortfall = target - baselineToCapHeightSpacingBetweenView(views[i - 1], views[i]);
        if (shortfall <= 0.0)
            continue;
        for (std::size_t j = i; j < views.size(); ++j)
            views[j]->setFrame(views[j]->frame().translated(0, -shortfall));
    }
}

void SlideLayout::centerViewsVertically(const std::vector<SlideElementView*>& views)
{
    if (views.empty())
        return;
    const SlideElementView& first = *views.front();
    const SlideElementView& last = *views.back();
    const double top = first.frame().y() + first.frame().height() - first.distanceFromTopToCapHeightOrAttachment();
    const double bottom = last.frame().y() + last.distanceFromBottomToBaselineOrAttachment();
    const double stackHeight = top - bottom;
    const double height = slideBounds().height();
    const QRectF blocked = blockedBottomRect();
    const double blockedTop = blocked.y() + blocked.height();
    const double shift = (height - top) - (height - blockedTop - stackHeight) / 2;
    for (SlideElementView* view : views)
        view->setFrame(integralRect(view->frame().translated(0, shift)));
}

} // namespace sm
