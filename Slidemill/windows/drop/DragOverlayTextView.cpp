/*
 * Draws its text at a given opacity and scale about the widget's centre. Both setters only store
 * the value and ask for a repaint; the layout is brought to the current width at each paint.
 */
#include "windows/drop/DragOverlayTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>

#include <cmath>

namespace sm {

DragOverlayTextView::DragOverlayTextView(QWidget* parent)
    : TextViewWithIntrinsicContentSize(parent)
{
    // The overlay answers for every point: its texts never take a click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DragOverlayTextView::setOpacity(double opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    update();
}

void DragOverlayTextView::setScale(double scale)
{
    // NaN differs even from itself, so the equality test alone would let it through to the
    // painter.
    if (scale == m_scale || !std::isfinite(scale))
        return;
    m_scale = scale;
    update();
}

QSizeF DragOverlayTextView::textSize() const
{
    QTextDocument& text = const_cast<DragOverlayTextView*>(this)->document();
    text.setTextWidth(width());
    return text.documentLayout()->documentSize();
}

void DragOverlayTextView::paintEvent(QPaintEvent*)
{
    if (m_opacity <= 0 || m_scale <= 0)
        return;
    const QSizeF size = textSize();
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setOpacity(m_opacity);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    // In a 300x100 widget, a 300x40 text at scale 0.5 covers 150x20 with its corner at (75, 40).
    painter.translate(-size.width() / 2.0, -size.height() / 2.0);
    document().drawContents(&painter);
}

} // namespace sm
