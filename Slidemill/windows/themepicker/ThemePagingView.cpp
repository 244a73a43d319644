/*
 * Shows one page view for the selected entry of a list and slides, or switches at once, to
 * another. The delegate's callbacks create views by identifier and fill them for an object; views
 * that leave are hidden and kept for reuse under their identifier. At rest m_current fills the
 * widget and m_outgoing is null, while during a slide both are set. Changing the list, the page or
 * the size first runs completeTransition, so the work that follows starts from the resting state.
 */
#include "windows/themepicker/ThemePagingView.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QWheelEvent>

#include <cmath>

namespace sm {

namespace {

// One notch of a wheel; a swipe adds up its pixels to the same amount.
constexpr double wheelStep = 120;
// The identifier a page view was made under, kept on the view.
const char* const identifierProperty = "pagingIdentifier";

} // namespace

ThemePagingView::ThemePagingView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

QWidget* ThemePagingView::takeView(std::size_t object)
{
    const QString identifier = m_delegate.identifierForObject ? m_delegate.identifierForObject(object) : QString();
    QWidget* view = nullptr;
    auto& idle = m_idleViews[identifier];
    // Idle entries are guarded pointers: one whose widget was deleted meanwhile reads as null and
    // is dropped. A reused view still shows its former object until prepareView fills it below.
    while (!view && !idle.empty()) {
        view = idle.back().data();
        idle.pop_back();
    }
    if (!view && m_delegate.viewForIdentifier) {
        view = m_delegate.viewForIdentifier(identifier);
        if (view) {
            view->setParent(this);
            view->setProperty(identifierProperty, identifier);
        }
    }
    if (view && m_delegate.prepareView)
        m_delegate.prepareView(view, object);
    return view;
}

void ThemePagingView::recycle(QWidget* view)
{
    if (!view)
        return;
    view->hide();
    m_idleViews[view->property(identifierProperty).toString()].emplace_back(view);
}

void ThemePagingView::showCurrent()
{
    if (!m_current)
        return;
    m_current->setGeometry(rect());
    m_current->show();
}

void ThemePagingView::setArrangedObjects(std::vector<std::size_t> objects)
{
    completeTransition();
    m_arrangedObjects = std::move(objects);
    if (m_arrangedObjects.empty()) {
        recycle(m_current);
        m_current = nullptr;
        m_selectedIndex = 0;
        return;
    }
    // The selection keeps its position where it can: index 4 in a list cut to 3 entries becomes 2.
    // The view is prepared again even at an unchanged index, since another object may now stand
    // there.
    m_selectedIndex = std::min(m_selectedIndex, m_arrangedObjects.size() - 1);
    if (!m_current) {
        m_current = takeView(m_arrangedObjects[m_selectedIndex]);
    } else if (m_delegate.prepareView) {
        m_delegate.prepareView(m_current, m_arrangedObjects[m_selectedIndex]);
    }
    showCurrent();
}

void ThemePagingView::setSelectedIndex(std::size_t index)
{
    if (index >= m_arrangedObjects.size())
        return;
    completeTransition();
    if (index == m_selectedIndex && m_current)
        return;
    m_selectedIndex = index;
    if (!m_current)
        m_current = takeView(m_arrangedObjects[index]);
    else if (m_delegate.prepareView)
        m_delegate.prepareView(m_current, m_arrangedObjects[index]);
    showCurrent();
}

void ThemePagingView::animateToSelectedIndex(std::size_t index, std::function<void()> completion)
{
    if (index >= m_arrangedObjects.size())
        return;
    // Ends a slide still under way, and its completion runs before the new slide begins. An index
    // out of range has returned above without calling the completion.
    completeTransition();
    if (index == m_selectedIndex || !m_current || m_transitionMilliseconds <= 0) {
        setSelectedIndex(index);
        if (completion)
            completion();
        return;
    }
    const bool forward = index > m_selectedIndex;
    m_selectedIndex = index;
    m_outgoing = m_current;
    m_current = takeView(m_arrangedObjects[index]);
    if (!m_current) {
        m_current = m_outgoing;
        m_outgoing = nullptr;
        return;
    }
    const int w = width();
    const QRect shown = rect();
    // In a widget 800 wide, going forward brings the new page from x = 800 to 0 while the old one
    // moves from 0 to -800; going back mirrors this.
    m_current->setGeometry(shown.translated(forward ? w : -w, 0));
    m_current->show();
    auto* group = new QParallelAnimationGroup(this);
    auto* in = new QPropertyAnimation(m_current, "geometry", group);
    in->setDuration(m_transitionMilliseconds);
    in->setStartValue(m_current->geometry());
    in->setEndValue(shown);
    in->setEasingCurve(QEasingCurve::InOutQuad);
    auto* out = new QPropertyAnimation(m_outgoing, "geometry", group);
    out->setDuration(m_transitionMilliseconds);
    out->setStartValue(shown);
    out->setEndValue(shown.translated(forward ? -w : w, 0));
    out->setEasingCurve(QEasingCurve::InOutQuad);
    group->addAnimation(in);
    group->addAnimation(out);
    m_transition = group;
    m_transitionCompletion = std::move(completion);
    connect(group, &QAbstractAnimation::finished, this, &ThemePagingView::completeTransition);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

// Reached both when a slide ends by itself and when another change cuts it short. In either case
// the old view is recycled and the current one put at its final place.
void ThemePagingView::completeTransition()
{
    if (!m_transition && !m_outgoing)
        return;
    if (QAbstractAnimation* transition = m_transition.data()) {
        m_transition = nullptr;
        // Stopping deletes it (DeleteWhenStopped) without its finished signal.
        transition->stop();
    }
    recycle(m_outgoing);
    m_outgoing = nullptr;
    showCurrent();
    // The completion is taken out before it is called, so it runs once and can itself start
    // another slide.
    if (auto completion = std::exchange(m_transitionCompletion, {}))
        completion();
}

void ThemePagingView::liveNavigate(std::size_t index)
{
    animateToSelectedIndex(index, [this] {
        if (m_delegate.didEndLiveTransition)
            m_delegate.didEndLiveTransition();
    });
}

void ThemePagingView::navigateForward()
{
    // Adding 1 on the left avoids size() - 1, which would wrap for an empty list.
    if (m_selectedIndex + 1 < m_arrangedObjects.size())
        liveNavigate(m_selectedIndex + 1);
}

void ThemePagingView::navigateBack()
{
    if (m_selectedIndex > 0)
        liveNavigate(m_selectedIndex - 1);
}

void ThemePagingView::resizeEvent(QResizeEvent*)
{
    // The slide's end positions were computed for the old size, so it is finished before the page
    // is fitted to the new one.
    completeTransition();
    showCurrent();
    emit frameChanged();
}

void ThemePagingView::wheelEvent(QWheelEvent* event)
{
    const double dx = event->angleDelta().x() != 0 ? event->angleDelta().x() : event->pixelDelta().x();
    // A purely vertical movement is left to the parent widget.
    if (dx == 0) {
        event->ignore();
        return;
    }
    event->accept();
    // Movement during a slide is swallowed and not added up, so the rest of a long swipe does not
    // turn a second page.
    if (isTransitioning())
        return;
    // Small steps add up until they reach 120: -50, -50 and -30 make -130 and turn one page
    // forward. The surplus of 10 is dropped by the reset, and movements in opposite directions
    // cancel out.
    m_wheelAccumulation += dx;
    if (std::abs(m_wheelAccumulation) < wheelStep)
        return;
    // Content follows the fingers: moving them left shows the next page.
    const bool forward = m_wheelAccumulation < 0;
    m_wheelAccumulation = 0;
    if (forward)
        navigateForward();
    else
        navigateBack();
}

} // namespace sm
