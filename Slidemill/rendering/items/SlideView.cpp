/*
 * Keeps the item views of one slide in a tree of containers, and lays out, paints and hit-tests
 * them. configureForSlide() empties the view, makes the items and sorts them into the background,
 * foreground or root container. New items or a new frame ask for a layout, and layout() gives each
 * item the scale before frames are computed. m_previousFrame records the frame last laid out;
 * resetting it forces another pass. Painting walks children first to last and hit testing last to
 * first, so the item drawn on top is found first.
 */
#include "rendering/items/SlideView.h"

#include "rendering/items/ItemGeometry.h"
#include "rendering/items/PaintableArea.h"
#include "rendering/items/SlideItemRoles.h"
#include "rendering/text/SlideTextElementView.h"

#include <QMetaMethod>

#include <algorithm>
#include <limits>

namespace sm {

namespace {
// Far enough to the sides and above that only an item's bottom edge cuts it.
constexpr double ClipReach = 1.0e6;
// How far above its top an item's drawing may reach (raised runs, shadows),
// in its content units, as the text drawing allows for each line.
constexpr double ItemOverhang = 100.0;

// Whether an item at the painter's origin, cut at its bottom edge, can show
// anything in the area: not when its bottom edge is above the area, nor
// when its top is further below the area than its drawing reaches up.
bool itemMayShow(const SlideElementView& item, double height, const std::optional<QRectF>& area)
{
    if (!area)
        return true;
    if (area->isEmpty())
        return false;
    // At scale 2 an item 50 high reaches up 200. With its top 150 below the area it is still
    // drawn; at 250 below it is skipped.
    const double reach = std::max(ItemOverhang * item.effectiveScale(), height);
    return height > area->top() && -reach <= area->bottom();
}

void paintChildren(QPainter& painter, const SlideElementView& item)
{
    for (const SlideElementView* child : item.childViews()) {
        // A hidden view takes its whole subtree with it, since the recursion below is skipped too.
        if (child->isHidden())
            continue;
        painter.save();
        const QRectF frame = topDownFrame(*child);
        // Must precede the area test and the clip, which both take the item's top-left corner as
        // the origin.
        painter.translate(frame.topLeft());
        // A view without an element is neither skipped nor clipped here; its children are tested
        // one by one.
        if (child->element() && !itemMayShow(*child, frame.height(), paintableArea(painter))) {
            // Wholly off the page (a footnote of thousands stacked above
            // it): neither drawn nor laid out for drawing.
            painter.restore();
            continue;
        }
        // For a height of 40 the clip runs from -1000000 down to 40. It is intersected with the
        // clip already set, so a child cannot draw past the bottom edge of an enclosing item.
        if (child->element())
            painter.setClipRect(QRectF(-ClipReach, -ClipReach, 2 * ClipReach, ClipReach + frame.height()), Qt::IntersectClip);
        child->paint(painter);
        paintChildren(painter, *child);
        painter.restore();
    }
}

SlideElementView* topmostClickableItem(const SlideElementView& item, QPointF point, QPointF* itemPoint)
{
    const auto& children = item.childViews();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        SlideElementView* child = *it;
        if (child->isHidden())
            continue;
        const QPointF local = point - topDownFrame(*child).topLeft();
        // Children are asked before the view itself, because they are painted over it.
        if (SlideElementView* found = topmostClickableItem(*child, local, itemPoint))
            return found;
        const auto* text = qobject_cast<SlideTextElementView*>(child);
        // Only text items can be hit. A point on any other item, or on a text item where hitTest()
        // fails, falls through to what lies beneath. The point reported is in the found item's own
        // coordinates.
        if (text && child->bounds().contains(local) && text->hitTest(local)) {
            if (itemPoint)
                *itemPoint = local;
            return child;
        }
    }
    return nullptr;
}

void collectLiveContentItems(const SlideElementView& item, std::vector<SlideElementView*>& items)
{
    for (SlideElementView* child : item.childViews()) {
        // Hidden items are collected too, each parent before its children; isItemShown() tells
        // them apart.
        if (child->hostsLiveContent())
            items.push_back(child);
        collectLiveContentItems(*child, items);
    }
}

} // namespace

SlideView::SlideView(QObject* parent)
    : QObject(parent)
{
}

SlideView::~SlideView()
{
    // Takes the items out of the containers while both still exist. The signals clear() emits go
    // out here as well.
    clear();
}

void SlideView::configureForSlide(const SlidePtr& slide, const SlidePresentation& presentation,
                                  std::optional<std::uint64_t> buildStep)
{
    // Done before the checks below, so a null slide or a missing stylesheet leaves the view
    // without items.
    clear();
    m_presentation = &presentation;
    if (!slide)
        return;
    const SlideBuildList& builds = slide->buildList();
    // With 4 builds and no step given this is step 3, the last one.
    const std::uint64_t step = buildStep.value_or(builds.numberOfBuilds() - 1);
    const Theme::Ptr theme = presentation.theme();
    m_stylesheet = theme ? theme->stylesheetForSlide(slide.get()) : nullptr;
    if (!m_stylesheet)
        return;
    m_contentProperties = {slide->foregroundHasOnlyHeaders(), slide->hasScalableElement()};
    m_referenceSize = presentation.referenceSize();
    m_autoScale = slide->options().autoScale();
    const SlideElements hidden = builds.hiddenElementsInBuildStep(step);

    SlideElementViewList views = elementViewsOfSlide(*slide, m_stylesheet, m_displayMode, buildStep, this);
    for (const auto& view : views) {
        // Elements are compared by value, not by address, so a view is hidden if its element
        // equals one in the hidden list. Hidden views stay in the tree, and painting and hit
        // testing pass over them.
        const bool isHidden = std::any_of(hidden.begin(), hidden.end(),
                                          [&](const SlideElementPtr& element) { return *element == *view->element(); });
        view->setHidden(isHidden);
    }
    addSlideElementViews(std::move(views));
}

void SlideView::clear()
{
    // Latest first, so that each leaves from the end of its parent's children.
    for (auto it = m_slideElementViews.rbegin(); it != m_slideElementViews.rend(); ++it)
        (*it)->removeFromParentView();
    // The bare pointers go before the views they point to, and the inner containers before the
    // root that holds them as children.
    m_slideElementViews.clear();
    m_ownedViews.clear();
    m_foregroundContainerView.reset();
    m_backgroundContainerView.reset();
    m_containerView.reset();
    m_previousFrame.reset();
    emit itemsChanged();
    emit needsDisplay();
}

void SlideView::addSlideElementViews(SlideElementViewList views)
{
    // When the stylesheet joins the slide number to the footer, footers and slide numbers go into
    // the foreground container instead of standing directly in the root.
    const bool joinedFooter = m_stylesheet && m_stylesheet->consolidatedSlideNumberSuffix().has_value();
    for (auto& owned : views) {
        SlideElementView* view = owned.get();
        const SlideElementPtr& element = view->element();
        // The order of the tests decides: an element that is both background and overlay ends up
        // in the background. Overlays and separate footers are placed relative to a container,
        // which the accessor creates if it does not exist yet.
        if (element && (element->isBackgroundElement() || element->isSplitElement()))
            backgroundContainerView()->addChildView(view);
        else if (element && element->isOverlay())
            containerView()->addChildView(view, SlideElementView::Placement::Above, foregroundContainerView());
        else if (element && (element->isFooterElement() || element->isSlideNumberElement()) && !joinedFooter)
            containerView()->addChildView(view, SlideElementView::Placement::Above, backgroundContainerView());
        else
            foregroundContainerView()->addChildView(view);
        // Items added before anyone listens are connected later, by connectNotify().
        if (m_relaysDisplayRequests)
            relayDisplayRequestsOf(view);
        m_slideElementViews.push_back(view);
        // Moving the owner leaves the view at its address, so the pointer stored above stays
        // valid.
        m_ownedViews.push_back(std::move(owned));
    }
    // The frame may be unchanged, in which case layout() would otherwise return early and leave
    // the new items unplaced.
    m_previousFrame.reset();
    emit itemsChanged();
    emit needsLayout();
}

void SlideView::connectNotify(const QMetaMethod& signal)
{
    // Connecting the items a second time would deliver each of their requests twice.
    if (m_relaysDisplayRequests)
        return;
    if (signal != QMetaMethod::fromSignal(&SlideView::needsDisplay)
        && signal != QMetaMethod::fromSignal(&SlideView::needsDisplayInRect))
        return;
    // From here on addSlideElementViews() connects new items itself; the loop catches up on those
    // already present.
    m_relaysDisplayRequests = true;
    for (SlideElementView* view : m_slideElementViews)
        relayDisplayRequestsOf(view);
}

void SlideView::relayDisplayRequestsOf(SlideElementView* view)
{
    connect(view, &SlideElementView::needsDisplay, this, &SlideView::needsDisplay);
    // The root container sits at the view's origin: its coordinates are the view's.
    connect(view, &SlideElementView::needsDisplayInRect, this, &SlideView::needsDisplayInRect);
}

std::vector<SlideElementView*> SlideView::foregroundViews() const
{
    return foregroundItems(m_slideElementViews);
}

std::vector<SlideElementView*> SlideView::footnoteViews() const
{
    return footnoteItems(m_slideElementViews);
}

std::vector<SlideElementView*> SlideView::footerViews() const
{
    return footerItems(m_slideElementViews);
}

std::vector<SlideElementView*> SlideView::slideNumberViews() const
{
    return slideNumberItems(m_slideElementViews);
}

SlideElementContainerView* SlideView::containerView()
{
    if (!m_containerView) {
        m_containerView = std::make_unique<SlideElementContainerView>(this);
        // setShownOnScreen() reaches only a root that already exists, so one made later takes over
        // the state here.
        m_containerView->setShownOnScreen(m_shownOnScreen);
    }
    return m_containerView.get();
}

SlideElementContainerView* SlideView::foregroundContainerView()
{
    if (!m_foregroundContainerView) {
        m_foregroundContainerView = std::make_unique<SlideElementContainerView>(this);
        // Placed above here and below for the background container, so the two stack correctly
        // whichever is made first.
        containerView()->addChildView(m_foregroundContainerView.get(), SlideElementView::Placement::Above);
    }
    return m_foregroundContainerView.get();
}

SlideElementContainerView* SlideView::backgroundContainerView()
{
    if (!m_backgroundContainerView) {
        m_backgroundContainerView = std::make_unique<SlideElementContainerView>(this);
        containerView()->addChildView(m_backgroundContainerView.get(), SlideElementView::Placement::Below);
    }
    return m_backgroundContainerView.get();
}

void SlideView::setFrame(const QRectF& frame)
{
    if (frame == m_frame)
        return;
    m_frame = frame;
    emit needsLayout();
}

SlideLayoutTree SlideView::layoutTree()
{
    // The accessors create what is missing, so the layout receives all three containers even for a
    // slide without items.
    return {containerView(), backgroundContainerView(), foregroundContainerView(), m_slideElementViews, bounds().size(), scalingFactor(), m_autoScale};
}

double SlideView::scalingFactor() const
{
    // Avoids dividing by zero before a slide is set. Otherwise the height alone decides: a frame
    // 1080 high over a reference of 540 gives 2.
    if (m_referenceSize.isEmpty())
        return 0.0;
    return m_frame.height() / m_referenceSize.height();
}

QColor SlideView::backgroundColor() const
{
    return m_stylesheet ? m_stylesheet->backgroundColor().value_or(QColor(Qt::white)) : QColor(Qt::white);
}

void SlideView::layout()
{
    // An unset previous frame equals no frame, so the first call after a reset goes through.
    if (m_previousFrame == m_frame)
        return;
    m_previousFrame = m_frame;
    // Every item measures itself at the new magnification.
    const double scale = scalingFactor();
    // Uses the members rather than the accessors, so that this loop creates no containers.
    for (SlideElementContainerView* container : {m_containerView.get(), m_backgroundContainerView.get(), m_foregroundContainerView.get()})
        if (container)
            container->setSlideViewScale(scale);
    for (SlideElementView* view : m_slideElementViews)
        view->setSlideViewScale(scale);
    // Frames depend on what items measure, so this follows the scale updates. Without a stylesheet
    // frames stay as they are, but the pass is still counted and announced.
    if (m_stylesheet)
        SlideLayout(layoutTree(), m_stylesheet, m_contentProperties).applyFrames();
    ++m_layoutPassCount;
    emit didLayout();
    emit needsDisplay();
}

void SlideView::paint(QPainter& painter)
{
    // Brings the frames up to date even if nobody has answered needsLayout; it returns at once
    // when they already are.
    layout();
    painter.save();
    painter.fillRect(bounds(), backgroundColor());
    if (m_containerView) {
        painter.translate(m_containerView->frame().topLeft());
        paintChildren(painter, *m_containerView);
    }
    painter.restore();
}

std::vector<SlideElementView*> SlideView::liveContentItems() const
{
    std::vector<SlideElementView*> items;
    if (m_containerView)
        collectLiveContentItems(*m_containerView, items);
    return items;
}

bool SlideView::isItemShown(const SlideElementView& item)
{
    // An item is shown only if none of its ancestors is hidden, because painting skips a hidden
    // view's children.
    for (const SlideElementView* view = &item; view; view = view->parentView())
        if (view->isHidden())
            return false;
    return true;
}

QRectF SlideView::rectInView(const SlideElementView& item, const QRectF& rect) const
{
    const QRectF inRoot = rectInRoot(item, rect);
    return m_containerView ? inRoot.translated(m_containerView->frame().topLeft()) : inRoot;
}

void SlideView::setShownOnScreen(bool shown)
{
    if (shown == m_shownOnScreen)
        return;
    m_shownOnScreen = shown;
    // Before the root exists the flag is merely stored, and containerView() passes it on.
    if (m_containerView)
        m_containerView->setShownOnScreen(shown);
}

SlideElementView* SlideView::itemAtPoint(QPointF point, QPointF* itemPoint) const
{
    if (!m_containerView)
        return nullptr;
    // Undoes the shift paint() applies for the root container. itemPoint is left untouched when
    // nothing is hit.
    return topmostClickableItem(*m_containerView, point - m_containerView->frame().topLeft(), itemPoint);
}

} // namespace sm
