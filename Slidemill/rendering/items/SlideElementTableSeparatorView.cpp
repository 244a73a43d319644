/*
 * Fills the item's bounds with its colour, skipping hidden, empty and fully transparent
 * separators.
 */
#include "rendering/items/SlideElementTableSeparatorView.h"

namespace sm {

void SlideElementTableSeparatorView::paint(QPainter& painter) const
{
    const QRectF bounds = this->bounds();
    if (isHidden() || bounds.isEmpty() || m_color.alpha() == 0)
        return;
    painter.fillRect(bounds, m_color);
}

} // namespace sm
