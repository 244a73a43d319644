/*
 * Works in two passes: measuring stores one size per row in m_rowSizes, and layout later stacks
 * the rows from those sizes. Both passes need the same rows in the same order, since sizes are
 * matched by index.
 */
#include "rendering/items/SlideElementTableViewLayout.h"

#include "rendering/items/SlideElementTableRowView.h"
#include "rendering/items/SlideElementTableSeparatorView.h"

#include <algorithm>
#include <cmath>

namespace sm {

QSizeF SlideElementTableViewLayout::intrinsicContentSizeForContainerSize(const std::vector<SlideElementTableRowView*>& rows, QSizeF size)
{
    m_rowSizes.clear();
    double height = 0.0;
    for (const SlideElementTableRowView* row : rows) {
        m_rowSizes.push_back(row->intrinsicContentSizeForContainerSize(size));
        height += m_rowSizes.back().height();
    }
    return {size.width(), height};
}

double SlideElementTableViewLayout::separatorThickness(double height, double scale)
{
    // Written as a negation so that a NaN height also gives no separator.
    if (!(height > 0.0))
        return 0.0;
    // Height 1 at scale 0.8 gives round(1.6) / 2 = 1; at scale 0.2 it rounds to 0 and is raised to
    // 0.25.
    return std::max(0.25, std::round(2.0 * height * scale) / 2.0);
}

void SlideElementTableViewLayout::layout(const std::vector<SlideElementTableRowView*>& rows,
                                         const std::vector<SlideElementTableSeparatorView*>& separators, double padding, double width)
{
    double y = 0.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SlideElementTableRowView& row = *rows[i];
        // Rows added since the last measurement wait for the next one.
        const double height = i < m_rowSizes.size() ? m_rowSizes[i].height() : 0.0;
        row.setFrame(QRectF(padding, y, width, height));
        // Only the offset is rounded: after a row 20.4 high the next starts at 20, while the frame
        // keeps its 20.4.
        y += std::round(height);
        const double thickness = separatorThickness(row.separatorHeight(), row.totalViewScale());
        separators[i]->setColor(row.separatorColor());
        separators[i]->setFrame(QRectF(padding, y - thickness, width, thickness));
    }
}

} // namespace sm
