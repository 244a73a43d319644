/*
 * Owns the rows and their separators and keeps both lists in step, index by index. Sizes come from
 * the layout's last measurement, so intrinsicContentSizeForContainerSize has to run before
 * setFrame or setPadding places the rows.
 */
#include "rendering/items/SlideElementTableView.h"

namespace sm {

SlideElementTableView::SlideElementTableView(SlideElementPtr element, QObject* slideView)
    : SlideElementView(std::move(element), slideView)
{
}

SlideElementTableView::~SlideElementTableView()
{
    // The rows and separators leave this item before it goes.
    m_ownedItems.clear();
}

void SlideElementTableView::addRowView(std::unique_ptr<SlideElementTableRowView> row)
{
    // The row takes over the table's current scales here; later changes reach it through the
    // setters below. It gets its place only when placeRows next runs.
    row->setSlideViewScale(slideViewScale());
    row->setContentScale(contentScale());
    auto separator = std::make_unique<SlideElementTableSeparatorView>(slideView());
    separator->setSlideViewScale(slideViewScale());
    separator->setColor(row->separatorColor());
    addChildView(row.get());
    addChildView(separator.get());
    m_rows.push_back(row.get());
    m_separators.push_back(separator.get());
    m_ownedItems.push_back(std::move(row));
    m_ownedItems.push_back(std::move(separator));
}

QSizeF SlideElementTableView::intrinsicContentSizeForContainerSize(QSizeF size) const
{
    return m_layout.intrinsicContentSizeForContainerSize(m_rows, size);
}

void SlideElementTableView::setFrame(const QRectF& frame)
{
    SlideElementView::setFrame(frame);
    placeRows();
}

void SlideElementTableView::setPadding(double padding)
{
    SlideElementView::setPadding(padding);
    placeRows();
}

void SlideElementTableView::placeRows()
{
    // Padding comes off both sides: a table 500 wide with padding 10 has rows 480 wide.
    m_layout.layout(m_rows, m_separators, padding(), bounds().width() - 2 * padding());
}

void SlideElementTableView::setSlideViewScale(double scale)
{
    SlideElementView::setSlideViewScale(scale);
    for (SlideElementTableRowView* row : m_rows)
        row->setSlideViewScale(scale);
    for (SlideElementTableSeparatorView* separator : m_separators)
        separator->setSlideViewScale(scale);
}

void SlideElementTableView::setContentScale(double scale)
{
    // Separators are not given this scale: their thickness is computed from their row's total
    // scale when the rows are placed.
    SlideElementView::setContentScale(scale);
    for (SlideElementTableRowView* row : m_rows)
        row->setContentScale(scale);
}

} // namespace sm
