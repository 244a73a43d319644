#pragma once
// Measures a table's rows for a container and places them one below the
// other at whole-unit offsets, each with its separator over its bottom edge.

#include <QSizeF>

#include <vector>

namespace sm {

class SlideElementTableView;

class SlideElementTableViewLayout {
public:
    explicit SlideElementTableViewLayout(SlideElementTableView& tableView)
        : m_tableView(tableView)
    {
    }

    // Asks every row for its size; the height is their sum, unrounded.
    QSizeF intrinsicContentSizeForContainerSize(QSizeF size);
    // Sets the frames of rows and separators from the last measurement.
    void layout();

    const std::vector<QSizeF>& rowSizes() const { return m_rowSizes; }

    // A separator `height` text units high at that scale, in slide-view
    // units: to the nearest half unit, at least a quarter; 0 for none.
    static double separatorThickness(double height, double scale);

private:
    SlideElementTableView& m_tableView;
    std::vector<QSizeF> m_rowSizes;
};

} // namespace sm
