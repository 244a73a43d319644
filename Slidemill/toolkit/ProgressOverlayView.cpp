/*
 * Shows and hides a spinning indicator together with the overlay's fade. The indicator starts
 * before the fade in and stops only in the completion of the fade out, so it keeps turning while
 * visible.
 */
#include "toolkit/ProgressOverlayView.h"

#include "toolkit/AppStylesheet.h"
#include "toolkit/SpinningProgressIndicator.h"

namespace sm {

ProgressOverlayView::ProgressOverlayView(QWidget* parent)
    : ViewWithBackgroundColor(parent)
    , m_indicator(new SpinningProgressIndicator(this))
{
    setAlphaValue(0.0);
    m_indicator->hide();
    m_indicator->setColor(Qt::white);
    setBackgroundColor(appStyle().dragOverlayBackgroundColor());
}

void ProgressOverlayView::showProgress()
{
    m_indicator->show();
    m_indicator->startAnimation();
    setAlphaValue(1.0, fadeDuration);
}

void ProgressOverlayView::hideProgress()
{
    setAlphaValue(0.0, fadeDuration, [this] {
        m_indicator->hide();
        m_indicator->stopAnimation();
    });
}

void ProgressOverlayView::resizeEvent(QResizeEvent* event)
{
    ViewWithBackgroundColor::resizeEvent(event);
    const QSize size = m_indicator->sizeHint();
    // No layout holds the indicator, so it is centred by hand on each resize.
    m_indicator->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

} // namespace sm
