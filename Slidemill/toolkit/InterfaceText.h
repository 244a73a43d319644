#pragma once
// Drawing interface text with the attribute sets of the AppStylesheet. The
// toolkit draws control text with grey-scale antialiasing (no sub-pixel
// colour fringes on the coloured fills of its controls), and one point of an
// attribute set is one logical pixel, so that sizes read as the look was drawn.

#include "toolkit/AppStylesheet.h"

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace sm {

QFont interfaceFont(const FontDescriptor& font);
Qt::Alignment interfaceAlignment(TextAlignment alignment);

// The size one line of the text takes in the attributes' font.
QSizeF interfaceTextSize(const QString& text, const AppTextAttributes& attributes);

// Draws the text on one line in the rectangle, aligned horizontally as the
// paragraph style says and centred vertically; cut short with an ellipsis
// when the attributes truncate at the tail.
void drawInterfaceText(QPainter& painter, const QRectF& rect, const QString& text, const AppTextAttributes& attributes);

} // namespace sm
