#include "windows/slides/SlidesContainerView.h"

#include "toolkit/AppStylesheet.h"
#include "toolkit/ProgressOverlayView.h"
#include "toolkit/WarningView.h"

#include <QVBoxLayout>

#include <cmath>

namespace sm {

SlidesContainerView::SlidesContainerView(QWidget* parent)
    : DocumentDropContainerView(parent)
    , m_stack(new QVBoxLayout(this))
    , m_readProblemView(new WarningView(this))
    , m_progressOverlay(new ProgressOverlayView(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(0);
    m_readProblemView->setFixedHeight(int(std::lround(appStyle().errorViewHeight())));
    m_readProblemView->hide();
    // The overlay dims what lies below it; it never takes their clicks.
    m_progressOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    rebuildStack();
}

void SlidesContainerView::setNotificationsView(QWidget* view)
{
    m_notificationsView = view;
    rebuildStack();
}

void SlidesContainerView::setSlidesView(QWidget* view)
{
    m_slidesView = view;
    rebuildStack();
}

void SlidesContainerView::rebuildStack()
{
    while (m_stack->count() > 0)
        delete m_stack->takeAt(0);
    if (m_notificationsView)
        m_stack->addWidget(m_notificationsView);
    m_stack->addWidget(m_readProblemView);
    if (m_slidesView)
        m_stack->addWidget(m_slidesView, 1);
    // Takes the rest of the height while the slides view is hidden (the
    // preview lies over the area then), so the bar and the strip stay on top.
    m_stack->addStretch(0);
    m_progressOverlay->raise();
}

void SlidesContainerView::resizeEvent(QResizeEvent* event)
{
    DocumentDropContainerView::resizeEvent(event);
    m_progressOverlay->setGeometry(rect());
    m_progressOverlay->raise();
}

} // namespace sm
