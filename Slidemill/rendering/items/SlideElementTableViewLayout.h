#pragma once
// Measures a table's rows for a container and places them one below the
// other at whole-unit offsets, each with its separator over its bottom edge.

#include <QSizeF>

#include <vector>

namespace sm {

class SlideElementTableRowView;
class SlideElementTableSeparatorView;

class SlideElementTableViewLayout {
public:
    // Asks every row for its size; the height is their sum, unrounded.
    QSizeF intrinsicContentSizeForContainerSize(const std::vector<SlideElementTableRowView*>& rows, QSizeF size);
    // Sets the frames of rows and separators (one below each row) from the
    // last measurement, `width` wide and `padding` in from the left.
    void layout(const std::vector<SlideElementTableRowView*>& rows,
                const std::vector<SlideElementTableSeparatorView*>& separators, double padding, double width);

    const std::vector<QSizeF>& rowSizes() const { return m_rowSizes; }

    // A separator `height` text units high at that scale, in slide-view
    // units: to the nearest half unit, at least a quarter; 0 for none.
    static double separatorThickness(double height, double scale);

private:
    std::vector<QSizeF> m_rowSizes;
};

} // namespace sm
