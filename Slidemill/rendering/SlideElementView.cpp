/*
 * Keeps an element's view in step with its slide view: scale changes arrive as notifications and
 * ask for layout, while visibility changes ask only for display.
 */
#include "rendering/SlideElementView.h"

namespace sm {

SlideElementView::SlideElementView(SlideElementPtr element, QObject* slideView)
    : m_element(std::move(element)), m_slideView(slideView)
{
    // Only this item's own slide view: another window's scale is not ours.
    if (slideView)
        m_scaleObservation = NotificationCenter::defaultCenter().addObserver(
            SlideViewScalingFactorChanged, slideView, [this](const Notification& n) {
                setSlideViewScale(double(n.userInfo.value(QStringLiteral("scale")).toFloat()));
                emit needsLayout();
            });
}

// Only stores the scale; needsLayout comes from the observer, so a direct call requests no layout.
void SlideElementView::setSlideViewScale(double scale)
{
    m_slideViewScale = scale;
}

void SlideElementView::setHidden(bool hidden)
{
    // Setting the current value again emits nothing.
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    emit needsDisplay();
}

} // namespace sm
