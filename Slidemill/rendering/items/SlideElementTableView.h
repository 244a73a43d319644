#pragma once
// The item of a slide table: its rows one below the other, and over the
// bottom edge of each row a separator (clear for the last row). The rows
// and separators are child items, drawn as the slide draws every item.
//
// A table shrinks with its own content scale, which it hands to every row
// together with the slide view's scale. It reports no baselines or cap
// heights: the layout pass aligns it by its edges.

#include "rendering/items/SlideElementTableRowView.h"
#include "rendering/items/SlideElementTableSeparatorView.h"
#include "rendering/items/SlideElementTableViewLayout.h"
#include "rendering/items/SlideElementView.h"

#include <memory>
#include <vector>

namespace sm {

class SlideElementTableView : public SlideElementView {
    Q_OBJECT
public:
    SlideElementTableView(SlideElementPtr element, QObject* slideView);
    ~SlideElementTableView() override;

    // Appends the row and its separator, which lies above it.
    void addRowView(std::unique_ptr<SlideElementTableRowView> row);

    const std::vector<SlideElementTableRowView*>& rows() const { return m_rows; }
    const std::vector<SlideElementTableSeparatorView*>& separators() const { return m_separators; }
    const SlideElementTableViewLayout& tableViewLayout() const { return m_layout; }

    QSizeF intrinsicContentSizeForContainerSize(QSizeF size) const override;
    // A new frame or padding places the rows again.
    void setFrame(const QRectF& frame) override;
    void setPadding(double padding) override;
    void setSlideViewScale(double scale) override;
    void setContentScale(double scale) override;

private:
    void placeRows();

    std::vector<SlideElementTableRowView*> m_rows;
    std::vector<SlideElementTableSeparatorView*> m_separators;
    std::vector<std::unique_ptr<SlideElementView>> m_ownedItems;
    mutable SlideElementTableViewLayout m_layout;
};

} // namespace sm
