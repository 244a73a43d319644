/*
 * Keeps a plain child widget stretched over the cell at each resize, with base selection and reuse
 * hooks that a subclass can extend.
 */
#include "toolkit/CollectionViewCell.h"

#include <QResizeEvent>

namespace sm {

CollectionViewCell::CollectionViewCell(QWidget* parent)
    : QWidget(parent)
    , m_contentView(new QWidget(this))
{
    setFocusPolicy(Qt::NoFocus);
}

void CollectionViewCell::setSelected(bool selected)
{
    m_selected = selected;
}

void CollectionViewCell::prepareForReuse()
{
}

void CollectionViewCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_contentView->setGeometry(rect());
}

} // namespace sm
