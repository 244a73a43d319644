/*
 * Draws a text with one set of attributes and measures its size hints from the same two members.
 * Both setters end in setStringValue, which announces the new hint to the parent's layout and
 * requests a repaint.
 */
#include "toolkit/TextField.h"

#include "toolkit/InterfaceText.h"

#include <QPainter>

#include <cmath>

namespace sm {

TextField::TextField(QWidget* parent)
    : QWidget(parent)
{
    const AppStylesheet& style = AppStylesheet::sharedInstance();
    m_attributes = style.attributesWithFont(style.applicationFont(), style.lightBackgroundActiveColor(), TextAlignment::Natural);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TextField::setStringValue(const QString& text)
{
    m_text = text;
    updateGeometry();
    update();
}

void TextField::setAttributedStringValue(const QString& text, const AppTextAttributes& attributes)
{
    m_attributes = attributes;
    setStringValue(text);
}

QSize TextField::sizeHint() const
{
    const QSizeF size = interfaceTextSize(m_text, m_attributes);
    // The extra 4 are the margins of 2 that paintEvent leaves on the left and right. Rounding up
    // keeps a fractional width from being cut: 30.2 becomes 31 + 4 = 35.
    return {int(std::ceil(size.width())) + 4, int(std::ceil(size.height()))};
}

// A label may be squeezed: the text is then clipped or truncated.
QSize TextField::minimumSizeHint() const { return {0, sizeHint().height()}; }

void TextField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawInterfaceText(painter, QRectF(rect()).adjusted(2, 0, -2, 0), m_text, m_attributes);
}

} // namespace sm
