/*
 * Places the items of a slide by setting their frames, one step after another. The images come
 * first because they decide how much width the foreground container keeps; footers, footnotes and
 * foreground follow, as each needs the frames before it. Stacked items go through layoutViews,
 * which sets a view's width, measures its height and then lets the stylesheet's rules position it
 * against the view before. Measuring may be cut short for content far outside the slide, and
 * applyFrames repeats the steps concerned when the cut turns out to matter.
 */
#include "rendering/items/SlideLayout.h"

#include "rendering/items/ItemGeometry.h"
#include "rendering/items/SlideItemRoles.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sm {

namespace {
constexpr double Unbounded = std::numeric_limits<double>::max();

// A view without an element counts as class 0.
std::int64_t scalingClass(const SlideElementView& view)
{
    return view.element() ? std::int64_t(view.element()->scaling()) : 0;
}

// A magnification that is zero, subnormal, infinite or not a number counts as 1.
double usableScale(double scale)
{
    // Content scales start at 0, so a product with one can be zero, and the code below divides by
    // this result.
    return std::isnormal(scale) ? scale : 1.0;
}
} // namespace

SlideLayout::SlideLayout(SlideLayoutTree tree, StylesheetPtr stylesheet, SlideContentProperties properties)
    : m_tree(std::move(tree))
    , m_stylesheet(std::move(stylesheet))
    , m_properties(properties)
{
}

QRectF SlideLayout::rectInSlide(const SlideElementView& view) const
{
    return flippedRect(convertFrame(view, nullptr), slideBounds().height());
}

void SlideLayout::applyFrames()
{
    layoutImages();
    layoutContainers();
    layoutFooterViews();
    // Once the height of the whole stack is read, a height cut short would falsify it, so both
    // shortcuts are then off.
    const bool stackHeightRead = isStackHeightRead();
    SlideElementView* measuredShort = stackHeightRead ? nullptr : itemMeasuredOnlyAsFarAsShown();
    // The limit is set on all foreground items, not just the short one, so that none keeps a limit
    // from an earlier pass.
    for (SlideElementView* view : foregroundItems(m_tree.items))
        view->setContentHeightLimit(view == measuredShort ? shownContentHeight() : SlideElementView::UnlimitedHeight);
    m_footnotesOnlyAsFarAsShown = !stackHeightRead && footnotesStackUpwards();
    layoutFootnoteViews();
    layoutForegroundViews();
    // Footnotes left out have no height, which is harmless only while the measured ones block the
    // whole foreground. Otherwise both steps run again in full, footnotes first, because the
    // foreground is fitted above them.
    if (m_footnotesCut && !footnotesBlockEveryForegroundItem()) {
        m_footnotesOnlyAsFarAsShown = false;
        layoutFootnoteViews();
        layoutForegroundViews();
    }
    // This has to wait until the item is placed, since how far it reaches depends on its frame. An
    // item measured to its end needs no second round.
    if (measuredShort && measuredShort->contentStopsShort() && !reachesPastEverythingShown(*measuredShort)) {
        measuredShort->setContentHeightLimit(SlideElementView::UnlimitedHeight);
        layoutForegroundViews();
    }
}

void SlideLayout::layoutImages()
{
    const double width = slideBounds().width();
    const double height = slideBounds().height();
    std::vector<SlideElementView*> backgrounds;
    // These lists outlive the call and set the container's paddings, so a repeated pass must start
    // them empty.
    m_leftImages.clear();
    m_rightImages.clear();
    for (SlideElementView* view : m_tree.items) {
        const SlideElementPtr& element = view->element();
        if (!element)
            continue;
        // The first test that holds decides: a background element is never treated as a split
        // image, whatever its layout says.
        if (element->isBackgroundElement()) {
            backgrounds.push_back(view);
        } else if (element->isOverlay()) {
            view->setFrame(slideBounds());
        } else if (element->layout() == SlideElementLayoutRight) {
            m_rightImages.push_back(view);
            view->setFrame(integralRect(QRectF(width * 0.5, 0, width * 0.5, height)));
        } else if (element->layout() == SlideElementLayoutLeft) {
            m_leftImages.push_back(view);
            view->setFrame(integralRect(QRectF(0, 0, width * 0.5, height)));
        }
    }
    if (backgrounds.empty())
        return;
    // Backgrounds share the width equally: three on a slide 1200 wide get 400 each, starting at 0,
    // 400 and 800. Starts come from the index, so rounding does not add up from one to the next.
    const double share = width / double(backgrounds.size());
    for (std::size_t i = 0; i < backgrounds.size(); ++i)
        backgrounds[i]->setFrame(integralRect(QRectF(double(i) * share, 0, share, height)));
}

void SlideLayout::layoutContainers()
{
    SlideElementContainerView* container = m_tree.container;
    // The outer frame must be set first, because the inner containers take their size from its
    // bounds.
    container->setFrame(slideBounds());
    m_tree.backgroundContainer->setFrame(container->bounds());
    m_tree.foregroundContainer->setFrame(integralRect(foregroundContainerFrame()));
}

QRectF SlideLayout::foregroundContainerFrame()
{
    const QRectF bounds = m_tree.container->bounds();
    const double left = foregroundContainerLeftPadding();
    const double right = foregroundContainerRightPadding();
    return QRectF(bounds.x() + left, bounds.y(), bounds.width() - left - right, bounds.height());
}

double SlideLayout::foregroundContainerLeftPadding()
{
    // Room is given up only when images stand on one side alone. With a left image in a container
    // 1001 wide the padding is 501 and the foreground keeps 500; with images on both sides it
    // spans the full width.
    if (m_leftImages.empty() || !m_rightImages.empty())
        return 0.0;
    return std::round(m_tree.container->bounds().width() * 0.5);
}

double SlideLayout::foregroundContainerRightPadding()
{
    if (m_rightImages.empty() || !m_leftImages.empty())
        return 0.0;
    return std::round(m_tree.container->bounds().width() * 0.5);
}

QRectF SlideLayout::initialFrameInContainer(const SlideElementView* container)
{
    if (!container)
        return {};
    return QRectF(0, 0, container->bounds().width(), 0);
}

void SlideLayout::layoutFooterViews()
{
    const std::vector<SlideElementView*> footers = footerItems(m_tree.items);
    const std::vector<SlideElementView*> numbers = slideNumberItems(m_tree.items);
    const SlideElementView* first = !footers.empty() ? footers.front() : !numbers.empty() ? numbers.front()
                                                                                          : nullptr;
    if (!first)
        return;
    const QRectF initialFrame = initialFrameInContainer(first->parentView());
    // Without a reference, the first footer and the first number are each placed against their own
    // parent, not against each other.
    layoutViews(footers, initialFrame, m_stylesheet->footerInsets(), nullptr);
    layoutViews(numbers, initialFrame, m_stylesheet->footerInsets(), nullptr);
}

void SlideLayout::layoutFootnoteViews()
{
    const std::vector<SlideElementView*> footers = footerItems(m_tree.items);
    const std::vector<SlideElementView*> numbers = slideNumberItems(m_tree.items);
    const SlideElementView* reference = !footers.empty() ? footers.front() : !numbers.empty() ? numbers.front()
                                                                                              : nullptr;
    // Footnotes stack upwards from the footer, each above the one stacked
    // before it: the last is stacked first, so that they read top-down in
    // the slide's order.
    std::vector<SlideElementView*> footnotes = footnoteItems(m_tree.items);
    std::reverse(footnotes.begin(), footnotes.end());
    const QRectF initialFrame = initialFrameInContainer(m_tree.foregroundContainer);
    m_footnotesCut = false;
    if (!m_footnotesOnlyAsFarAsShown) {
        layoutViews(footnotes, initialFrame, m_stylesheet->contentInsets(), reference);
        return;
    }
    // Once one stands a slide's height above the slide, those before it in
    // the slide stand higher still: they are not measured, and wait with
    // no height at its top.
    const double shownTop = 2 * slideBounds().height();
    for (std::size_t i = 0; i < footnotes.size(); ++i) {
        // Laid out one by one, so that the position of each can be checked before the next is
        // measured; the reference is handed on here as layoutViews would do.
        layoutViews({footnotes[i]}, initialFrame, m_stylesheet->contentInsets(), reference);
        reference = footnotes[i];
        // With y growing upwards, y is the bottom edge: on a slide 768 high the footnote must lie
        // wholly above 1536. The last footnote never triggers the cut, as nothing is left to skip.
        if (rectInSlide(*footnotes[i]).y() <= shownTop || i + 1 == footnotes.size())
            continue;
        const QRectF last = footnotes[i]->frame();
        for (std::size_t j = i + 1; j < footnotes.size(); ++j)
            footnotes[j]->setFrame(QRectF(last.x(), last.y() + last.height(), last.width(), 0.0));
        m_footnotesCut = true;
        return;
    }
}

void SlideLayout::layoutViews(const std::vector<SlideElementView*>& views, const QRectF& initialFrame, const EdgeInsets& insets,
                              const SlideElementView* referenceView)
{
    const SlideElementView* reference = referenceView;
    for (SlideElementView* view : views) {
        view->setFrame(initialFrame);
        horizontallyAdjustFrameOfView(*view, insets);
        const std::int64_t scaling = scalingClass(*view);
        // An item that fits its width is scaled while its content scale is exactly 1. With another
        // scale it keeps that scale, and its height is measured below without a width constraint.
        if (scaling == SlideElementScalingBlock || (scaling == SlideElementScalingFitWidth && view->contentScale() == 1.0)) {
            // The second measurement starts from the first scale and corrects it.
            scaleToFitWidth(*view);
            view->setFrame(initialFrame);
            horizontallyAdjustFrameOfView(*view, insets);
            scaleToFitWidth(*view);
        } else {
            QRectF frame = view->frame();
            frame.setHeight(contentSizeOfSlideElementView(*view, scaling != SlideElementScalingFitWidth).height());
            view->setFrame(frame);
        }
        // The height must be final by now, as offsets such as top and middle are computed from it,
        // and the placed frame is what the next view refers to.
        verticallyAdjustFrameForView(*view, reference);
        reference = view;
    }
}

void SlideLayout::horizontallyAdjustFrameOfView(SlideElementView& view, const EdgeInsets& insets)
{
    const double s = scale();
    // With insets of 60 left and 40 right at scale 2, the common 40 becomes a padding of 80, and
    // the excess of 20 moves the frame right by 40 and narrows it by 40.
    const double common = std::min(insets.left, insets.right);
    QRectF frame = view.frame();
    frame.translate(s * (insets.left - common), 0);
    frame.setWidth(frame.width() - s * ((insets.left - common) + (insets.right - common)));
    view.setFrame(integralRect(frame));
    view.setPadding(s * common);
}

QSizeF SlideLayout::contentSizeOfSlideElementView(const SlideElementView& view, bool constrainWidth) const
{
    double s = scale();
    // The item's own scale counts just for auto-scaled slides and tables. Dividing by the product
    // turns slide-view units into reference points: a frame 1000 wide with padding 50 at scale 2
    // offers 450.
    if (m_tree.autoScale || scalingClass(view) == SlideElementScalingTable)
        s *= view.contentScale();
    s = usableScale(s);
    const double width = constrainWidth ? (view.frame().width() - 2 * view.padding()) / s : Unbounded;
    return view.intrinsicContentSizeForContainerSize(QSizeF(width, Unbounded));
}

void SlideLayout::scaleToFitWidth(SlideElementView& view)
{
    QSizeF content = contentSizeOfSlideElementView(view, false);
    const double available = view.frame().width() - 2 * view.padding();
    if (content.width() > available || scalingClass(view) == SlideElementScalingFitWidth) {
        // Content 1200 wide with 900 available gets the factor 0.75, and a height of 400 becomes
        // 300. A fit-width item can also grow: 450 wide gives 2. Content without width keeps its
        // scale, which avoids dividing by zero. As the factor multiplies the present scale, a
        // content scale of 0 would stay 0.
        const double factor = content.width() == 0.0 ? 1.0 : available / content.width();
        view.setContentScale(view.contentScale() * factor);
        content.setHeight(content.height() * factor);
    }
    QRectF frame = view.frame();
    frame.setHeight(content.height());
    view.setFrame(frame);
}

// Distances from the top are subtracted from the height, those from the bottom are taken as they
// are: in a view 200 high, a first baseline 60 below the top lies at 140. An unknown attribute
// counts as the bottom edge.
double SlideLayout::offsetFromOriginToAttribute(std::int64_t attribute, const SlideElementView& view)
{
    const double height = view.frame().height();
    switch (attribute) {
    case 0:
        return height;
    case 1:
        return 0.0;
    case 2:
        return height * 0.5;
    case 3:
        return height - view.distanceFromTopToBaseline();
    case 4:
        return view.distanceFromBottomToBaselineOrAttachment();
    case 5:
        return height - view.distanceFromTopToCapHeightOrAttachment();
    case 6:
        return view.distanceFromBottomToDescenderOrAttachment();
    case 7:
        return view.bottomUnusedSpace();
    default:
        return 0.0;
    }
}

void SlideLayout::verticallyAdjustFrameForView(SlideElementView& view, const SlideElementView* referenceView)
{
    const double s = scale();
    const SlideElementView* reference = referenceView ? referenceView : view.parentView();
    const SlideElement* referenceElement = reference ? reference->element().get() : nullptr;
    const std::optional<LayoutDescriptorList> descriptors = m_stylesheet->layoutDescriptorsForElement1(referenceElement, view.element().get());
    // Without rules the view stays where its initial frame put it.
    if (!descriptors)
        return;
    bool placed = false;
    // Rules apply in list order, each to the frame the previous ones left, so a later exact rule
    // overrides an earlier one.
    for (const SlideLayoutDescriptor::Ptr& descriptor : *descriptors) {
        if (descriptor->relation < 0 || descriptor->relation > 2)
            continue;
        QRectF frame = view.frame();
        const SlideElementView* target = descriptor->relation == 2 ? m_tree.foregroundContainer : reference;
        // The target may sit in another container than the view, so its frame is converted to the
        // view's parent before the two are compared.
        const double targetY = target ? convertFrame(*target, view.parentView()).y() : 0.0;
        const double constant = descriptor->constantBlock ? descriptor->constantBlock(reference, &view) : descriptor->constant;
        const double targetOffset = target ? offsetFromOriginToAttribute(descriptor->attribute1, *target) : 0.0;
        // A reference at y 100 and 50 high, with a rule from its top to the view's bottom and a
        // constant of 20 at scale 2, puts the view at 100 + 50 + 40 = 190.
        const double wantedY = targetY + targetOffset + s * constant - offsetFromOriginToAttribute(descriptor->attribute2, view);
        // A minimum places the view outright if no rule has done so yet. After that, with a
        // constant of 20 at scale 2, a gap of 50 counts as 25 and stays, while one of 30 counts as
        // 15 and becomes 40. A view on the wrong side of the reference is moved too; a constant of
        // 0 moves nothing already placed.
        if (descriptor->relation == 1 && placed) {
            // Only closer than the minimum moves the view.
            const double referenceOffset = reference ? offsetFromOriginToAttribute(descriptor->attribute1, *reference) : 0.0;
            const double distance = ((frame.y() + offsetFromOriginToAttribute(descriptor->attribute2, view)) - (targetY + referenceOffset)) / usableScale(s);
            if (distance * constant >= 0.0 && std::abs(distance) >= std::abs(constant))
                continue;
        }
        // Qt's top is the smaller y, here the bottom edge, so this moves the view without changing
        // its height.
        frame.moveTop(wantedY);
        view.setFrame(integralRect(frame));
        placed = true;
    }
}

} // namespace sm
