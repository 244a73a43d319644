/*
 * Draws the slide through a cached bitmap: paint events copy from m_picture, and the slide is
 * painted in full only when that picture is stale or has the wrong size. Signals from the slide
 * view drive the rest: a general change makes the picture stale, a rectangle change repaints that
 * part of it, replaced items rebuild the live content sets, and a finished layout places them.
 * While the settle timer runs, paints stretch the old picture instead.
 */
#include "views/SlideViewWidget.h"

#include "rendering/text/SlideTextElementView.h"
#include "views/MakeLiveContentWidgets.h"

#include <QHideEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>

namespace sm {

SlideViewWidget::SlideViewWidget(QWidget* parent)
    : QWidget(parent)
    , m_slideView(new SlideView(this))
{
    setMouseTracking(true);
    // Qt no longer clears the widget before a paint, so paintEvent has to cover the dirty area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_resizeSettle.setSingleShot(true);
    m_resizeSettle.setInterval(ResizeSettleInterval);
    connect(&m_resizeSettle, &QTimer::timeout, this, &SlideViewWidget::settleResize);
    connect(m_slideView, &SlideView::needsDisplay, this, &SlideViewWidget::slideChanged);
    connect(m_slideView, &SlideView::needsLayout, this, &SlideViewWidget::slideChanged);
    connect(m_slideView, &SlideView::needsDisplayInRect, this, &SlideViewWidget::slideRectChanged);
    connect(m_slideView, &SlideView::itemsChanged, this, &SlideViewWidget::makeLiveContentWidgets);
    connect(m_slideView, &SlideView::didLayout, this, &SlideViewWidget::placeLiveContentWidgets);
}

SlideViewWidget::~SlideViewWidget()
{
    // The slide view outlives this part of the widget: it must not call back.
    m_slideView->disconnect(this);
    m_liveContent.clear();
}

void SlideViewWidget::makeLiveContentWidgets()
{
    // The old sets go first, taking their widgets with them. The new widgets start hidden and can
    // appear only once a didLayout has placed them.
    m_liveContent.clear();
    for (SlideElementView* item : m_slideView->liveContentItems())
        if (auto widgets = sm::makeLiveContentWidgets(*item, this))
            m_liveContent.push_back(std::move(widgets));
}

void SlideViewWidget::placeLiveContentWidgets()
{
    for (const auto& widgets : m_liveContent)
        widgets->place(*m_slideView);
}

void SlideViewWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_slideView->setShownOnScreen(true);
}

void SlideViewWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_slideView->setShownOnScreen(false);
}

void SlideViewWidget::slideRectChanged(const QRectF& rect)
{
    const QRect dirty = rect.toAlignedRect().intersected(this->rect());
    if (dirty.isEmpty())
        return;
    // Patching needs a current picture of the right size. Otherwise the next paint rebuilds it or,
    // during a resize, stretches it, so marking the area is enough.
    if (!m_pictureIsCurrent || isResizing() || m_picture.deviceIndependentSize() != QSizeF(size())) {
        update(dirty);
        return;
    }
    QPainter painter(&m_picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setClipRect(dirty);
    // The picture still holds what was drawn here before, so the old pixels are covered first; the
    // clip protects the rest.
    painter.fillRect(dirty, m_slideView->backgroundColor());
    m_slideView->paint(painter);
    painter.end();
    update(dirty);
}

void SlideViewWidget::slideChanged()
{
    m_pictureIsCurrent = false;
    update();
}

void SlideViewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_picture.isNull()) {
        // Nothing to stretch yet: lay out at once.
        settleResize();
        return;
    }
    // Each event restarts the interval: resizes 100 ms apart keep the timer running, and the slide
    // is laid out 150 ms after the last.
    m_resizeSettle.start();
    update();
}

void SlideViewWidget::settleResize()
{
    m_resizeSettle.stop();
    m_slideView->setFrame(QRectF(QPointF(), size()));
    m_slideView->layout();
    m_pictureIsCurrent = false;
    update();
}

void SlideViewWidget::renderPicture()
{
    const qreal ratio = devicePixelRatioF();
    // At ratio 2 a widget of 400 by 300 points gets 800 by 600 pixels; setting the ratio lets the
    // slide still paint in points.
    m_picture = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(m_slideView->backgroundColor());
    QPainter painter(&m_picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    m_slideView->paint(painter);
    m_pictureIsCurrent = true;
}

void SlideViewWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (isResizing() && !m_picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_picture);
        return;
    }
    if (!m_pictureIsCurrent || m_picture.deviceIndependentSize() != QSizeF(size()))
        renderPicture();
    // Only the dirty part is copied; the picture is made once per change.
    const QRect dirty = event->rect();
    // The source rectangle is in pixels, the target in points: at ratio 2 a dirty 30 by 40 at (10,
    // 20) reads 60 by 80 from (20, 40).
    painter.drawImage(dirty, m_picture, QRectF(QPointF(dirty.topLeft()) * m_picture.devicePixelRatio(), QSizeF(dirty.size()) * m_picture.devicePixelRatio()));
}

const SlideTextElementView* SlideViewWidget::linkItemAt(QPointF point, QPointF* itemPoint) const
{
    QPointF local;
    const auto* item = dynamic_cast<const SlideTextElementView*>(m_slideView->itemAtPoint(point, &local));
    if (!item || !item->linkAtPoint(local))
        return nullptr;
    if (itemPoint)
        *itemPoint = local;
    return item;
}

void SlideViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (linkItemAt(event->position(), nullptr))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    event->ignore();
}

void SlideViewWidget::leaveEvent(QEvent* event)
{
    unsetCursor();
    QWidget::leaveEvent(event);
}

void SlideViewWidget::mousePressEvent(QMouseEvent* event)
{
    m_clickCount = 1;
    if (event->button() == Qt::LeftButton && linkItemAt(event->position(), nullptr))
        event->accept();
    else
        event->ignore();
}

void SlideViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click arrives as press, release, double click, release, so the first release passes
    // 1 to the item and the second passes 2.
    m_clickCount = 2;
    if (event->button() == Qt::LeftButton && linkItemAt(event->position(), nullptr))
        event->accept();
    else
        event->ignore();
}

void SlideViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QPointF local;
    // The link is looked up again where the button came up, so a press on a link that is released
    // off it opens nothing there.
    const SlideTextElementView* item = event->button() == Qt::LeftButton ? linkItemAt(event->position(), &local) : nullptr;
    if (item && item->mouseReleased(local, m_clickCount))
        event->accept();
    else
        event->ignore();
    m_clickCount = 1;
}

} // namespace sm
