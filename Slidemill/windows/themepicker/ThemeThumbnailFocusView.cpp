/*
 * Paints the selection frame and lets mouse events through to the widget beneath, so a framed
 * thumbnail still follows the mouse.
 */
#include "windows/themepicker/ThemeThumbnailFocusView.h"

#include "toolkit/AppStylesheet.h"

#include <QPainter>

namespace sm {

ThemeThumbnailFocusView::ThemeThumbnailFocusView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ThemeThumbnailFocusView::paintEvent(QPaintEvent*)
{
    constexpr double lineWidth = 2.0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(appStyle().selectionColor(), lineWidth);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen covers half its width on either side of its path. Moving the path in by 1 keeps the
    // line inside: a 100 by 60 view is framed from (1, 1) to (99, 59).
    const double inset = lineWidth / 2;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

} // namespace sm
