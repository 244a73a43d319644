#include "rendering/items/SlideElementView.h"

#include <QMetaMethod>

#include <algorithm>
#include <iterator>

namespace sm {

SlideElementView::SlideElementView(SlideElementPtr element, QObject* slideView)
    : m_element(std::move(element))
    , m_slideView(slideView)
{
}

SlideElementView::~SlideElementView()
{
    removeFromParentView();
    for (SlideElementView* child : m_children)
        child->m_parent = nullptr;
}

void SlideElementView::addChildView(SlideElementView* child, Placement placement, const SlideElementView* sibling)
{
    if (!child || child == this)
        return;
    child->removeFromParentView();
    // A slide may hold thousands of items: without a sibling there is none to look for.
    auto at = sibling ? std::find(m_children.begin(), m_children.end(), sibling) : m_children.end();
    if (at == m_children.end())
        at = placement == Placement::Above ? m_children.end() : m_children.begin();
    else if (placement == Placement::Above)
        ++at;
    m_children.insert(at, child);
    child->m_parent = this;
    child->setShownOnScreen(m_shownOnScreen);
}

void SlideElementView::removeFromParentView()
{
    if (!m_parent)
        return;
    // Looked for from the top, where the latest children are: a slide's
    // items leave in the reverse of the order they came in.
    std::vector<SlideElementView*>& siblings = m_parent->m_children;
    const auto it = std::find(siblings.rbegin(), siblings.rend(), this);
    if (it != siblings.rend())
        siblings.erase(std::next(it).base());
    m_parent = nullptr;
}

void SlideElementView::setSlideViewScale(double scale)
{
    m_slideViewScale = scale;
}

void SlideElementView::setShownOnScreen(bool shown)
{
    if (shown == m_shownOnScreen)
        return;
    m_shownOnScreen = shown;
    shownOnScreenChanged();
    for (SlideElementView* child : m_children)
        child->setShownOnScreen(shown);
}

void SlideElementView::connectNotify(const QMetaMethod& signal)
{
    if (m_redrawRequestsHeard || signal != QMetaMethod::fromSignal(&SlideElementView::needsDisplay))
        return;
    m_redrawRequestsHeard = true;
    redrawRequestsHeard();
}

void SlideElementView::setHidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    emit needsDisplay();
}

} // namespace sm
