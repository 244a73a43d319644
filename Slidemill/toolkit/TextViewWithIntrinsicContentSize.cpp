/*
 * Lays a document out at the view's width divided by its scale, then paints it magnified by that
 * scale. Measuring and painting share one mutable document, and each sets the text width first, so
 * neither relies on the other having run. A resize announces a new hint, because line breaks and
 * thus the height depend on the width.
 */
#include "toolkit/TextViewWithIntrinsicContentSize.h"

#include "toolkit/ViewHelpers.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>

#include <cmath>

namespace sm {

TextViewWithIntrinsicContentSize::TextViewWithIntrinsicContentSize(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    // The margin counts towards the document's size, so the default one would enlarge the hint.
    m_document.setDocumentMargin(0);
    QFont font = m_document.defaultFont();
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    m_document.setDefaultFont(font);
}

QSize TextViewWithIntrinsicContentSize::sizeHint() const
{
    if (width() <= 0 || height() <= 0)
        return {-1, -1};
    m_document.setTextWidth(width() / ScaleUtilities::scale(*this).width());
    const QSizeF used = m_document.documentLayout()->documentSize();
    return {int(std::ceil(used.width())), int(std::ceil(used.height()))};
}

double TextViewWithIntrinsicContentSize::contentScale() const { return ScaleUtilities::scale(*this).width(); }

void TextViewWithIntrinsicContentSize::setContentScale(double scale) { ScaleUtilities::setScale(*this, {scale, scale}); }

void TextViewWithIntrinsicContentSize::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateGeometry();
}

void TextViewWithIntrinsicContentSize::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QSizeF scale = ScaleUtilities::scale(*this);
    painter.scale(scale.width(), scale.height());
    // A view 300 wide at scale 2 lays its text out at 150, which the scaled painter stretches back
    // to 300.
    m_document.setTextWidth(width() / scale.width());
    m_document.drawContents(&painter);
}

} // namespace sm
