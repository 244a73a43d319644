/*
 * Turns the visible width and the delegate's tile sizes into one rectangle per item, then answers
 * lookups from those stored rectangles. prepareLayout has to run first: it gets margins and gap
 * from libraryLayoutColumns, then fills the sections and the content size. Area queries and row
 * moves use the unrounded rectangles, while the attributes handed out are widened to whole points.
 * Moves by one item are left to the view's selectable order.
 */
#include "windows/library/LibraryWindowLayout.h"

#include "toolkit/CollectionView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sm {

LibraryLayoutColumns libraryLayoutColumns(double visibleWidth, double columnWidth, double spacing, const QMarginsF& edgeInsets)
{
    const double available = visibleWidth - edgeInsets.left() - edgeInsets.right();
    const double fitting = std::floor(available / columnWidth);
    std::size_t columns = fitting > 0 ? std::size_t(fitting) : 0;
    double rest = available - double(columns) * columnWidth;
    // Columns that fit only without their gaps are given up, once.
    if (columns >= 2 && rest < spacing * double(columns - 1)) {
        const double missing = spacing * double(columns - 1) - rest;
        // One step is enough, as each dropped column frees its whole width. Width 940 with 310
        // wide columns and spacing 20 first gives 3 columns and rest 10, 30 short of two gaps;
        // dropping one leaves rest 320. The min keeps the unsigned count from wrapping.
        columns -= std::min(columns, std::size_t(std::ceil(missing / columnWidth)));
        rest = available - double(columns) * columnWidth;
    }
    LibraryLayoutColumns result;
    result.itemPadding = spacing;
    // Reached when no column fits or all were given up. Width 200 with a 310 wide column gives
    // rest -110 and so a margin of -55 on both sides.
    if (columns == 0) {
        result.itemPadding = 0;
        columns = 1;
        rest = available - columnWidth;
    }
    result.columns = columns;
    // Half of what the gaps leave: width 1000 without insets, with 3 columns of 310 and spacing
    // 20, has rest 70, less 40 for gaps, so 15 a side.
    const double margin = std::round((rest - result.itemPadding * double(columns - 1)) * 0.5);
    result.leftInset = margin + edgeInsets.left();
    result.rightInset = edgeInsets.right() + margin;
    result.rowWidth = available - rest;
    return result;
}

LibraryWindowLayout::LibraryWindowLayout(const LibraryWindowLayoutDelegate& delegate)
    : m_delegate(delegate)
{
}

void LibraryWindowLayout::prepareLayout()
{
    ++m_passes;
    m_sections.clear();
    const CollectionViewLayoutHost* view = collectionView();
    // Without a view there are no sections, so the loop below that dereferences it never runs.
    const std::size_t sectionCount = view ? view->numberOfSections() : 0;
    double columnWidth = std::numeric_limits<double>::min();
    for (std::size_t s = 0; s < sectionCount; ++s)
        columnWidth = std::max(columnWidth, m_delegate.sizeForItemInSection(s).width());
    m_visibleWidth = view ? view->visibleSize().width() : 0.0;
    m_columns = libraryLayoutColumns(m_visibleWidth, columnWidth, m_minimumInteritemSpacing, edgeInsets());

    double y = edgeInsets().top();
    for (std::size_t s = 0; s < sectionCount; ++s) {
        const QSizeF itemSize = m_delegate.sizeForItemInSection(s);
        Section section;
        section.headerHeight = m_delegate.heightForHeaderInSection(s);
        section.footerHeight = m_delegate.heightForFooterInSection(s);
        section.index = s;
        section.offset = y + section.headerHeight;
        const std::size_t count = view->numberOfItemsInSection(s);
        // Tiles narrower than the widest get more per row: a row width of 930 gives 3 tiles of 310
        // or 6 of 155. At least 1 is kept because the loop divides by it.
        const std::size_t perRow = std::max<std::size_t>(1, std::size_t(std::max(0.0, std::round(m_columns.rowWidth / itemSize.width()))));
        double x = m_columns.leftInset;
        for (std::size_t i = 0; i < count; ++i) {
            if (i % perRow == 0)
                x = m_columns.leftInset;
            section.itemInfo.emplace_back(x, double(i / perRow) * (m_minimumLineSpacing + itemSize.height()), itemSize.width(), itemSize.height());
            x += m_columns.itemPadding + itemSize.width();
        }
        const auto rows = std::size_t(std::ceil(float(count) / float(perRow)));
        // 7 items at 3 per row make 3 rows; an empty section skips the formula, as rows - 1 would
        // wrap.
        section.height = rows > 0 ? itemSize.height() * double(rows) + m_minimumLineSpacing * double(rows - 1) : 0.0;
        y += section.footerHeight + section.headerHeight + section.height;
        m_sections.push_back(std::move(section));
    }
    m_contentSize = QSizeF(m_visibleWidth, std::max(0.0, y + edgeInsets().bottom()));
}

// Does no range check: callers must pass a path that exists in m_sections.
QRectF LibraryWindowLayout::unroundedFrame(const CollectionViewIndexPath& indexPath) const
{
    const Section& section = m_sections[indexPath.section];
    return section.itemInfo[indexPath.item].translated(0, section.offset);
}

std::optional<CollectionViewLayoutAttributes> LibraryWindowLayout::layoutAttributesForItemAtIndexPath(const CollectionViewIndexPath& indexPath) const
{
    if (indexPath.section >= m_sections.size() || indexPath.item >= m_sections[indexPath.section].itemInfo.size())
        return std::nullopt;
    const QRectF frame = unroundedFrame(indexPath);
    // Whole points, as the tiles are drawn.
    const double left = std::floor(frame.left());
    const double top = std::floor(frame.top());
    // Rounding the edges outward never cuts a tile: one from 15.5 to 325.5 becomes 15 to 326.
    return CollectionViewLayoutAttributes{indexPath, QRectF(left, top, std::ceil(frame.right()) - left, std::ceil(frame.bottom()) - top)};
}

std::vector<CollectionViewIndexPath> LibraryWindowLayout::indexPathsForItemsInRect(const QRectF& rect) const
{
    std::vector<CollectionViewIndexPath> found;
    for (const Section& section : m_sections)
        for (std::size_t i = 0; i < section.itemInfo.size(); ++i)
            if (unroundedFrame({i, section.index}).intersects(rect))
                found.push_back({i, section.index});
    return found;
}

// A tile's edges count as inside; a point in a gap or margin finds nothing.
std::optional<CollectionViewIndexPath> LibraryWindowLayout::itemAtPoint(const QPointF& point) const
{
    for (const Section& section : m_sections)
        for (std::size_t i = 0; i < section.itemInfo.size(); ++i)
            if (unroundedFrame({i, section.index}).contains(point))
                return CollectionViewIndexPath{i, section.index};
    return std::nullopt;
}

std::optional<CollectionViewIndexPath> LibraryWindowLayout::indexPathForNextItemInDirection(CollectionViewDirection direction,
                                                                                            const std::optional<CollectionViewIndexPath>& current) const
{
    const CollectionViewLayoutHost* view = collectionView();
    if (!view)
        return current;
    switch (direction) {
    case CollectionViewDirection::PreviousItem:
        return view->nextSelectableIndexPathBefore(current);
    case CollectionViewDirection::NextItem:
        return view->nextSelectableIndexPathAfter(current);
    case CollectionViewDirection::RowAbove: {
        if (!current)
            return view->nextSelectableIndexPathBefore(std::nullopt);
        if (current->section >= m_sections.size() || current->item >= m_sections[current->section].itemInfo.size())
            return std::nullopt;
        const QRectF frame = unroundedFrame(*current);
        // The extra point carries the probe past the gap into the row above: from y 235 with
        // spacing 20 it lands at 214, inside a row that ends at 215.
        const double step = m_minimumLineSpacing + 1;
        if (auto found = itemAtPoint({frame.x(), frame.y() - step}))
            return found;
        if (current->section == 0)
            return std::nullopt;
        const Section& previous = m_sections[current->section - 1];
        if (previous.itemInfo.empty())
            return std::nullopt;
        // The last row of the previous section is tried at the same x, then the row over it in
        // case the last is too short: with 4 items at 3 per row, the third column misses item 3
        // and finds item 2.
        const double top = previous.offset + previous.itemInfo.back().y();
        if (auto found = itemAtPoint({frame.x(), top}))
            return found;
        return itemAtPoint({frame.x(), top - step});
    }
    case CollectionViewDirection::RowBelow: {
        if (!current)
            return view->nextSelectableIndexPathAfter(std::nullopt);
        if (current->section >= m_sections.size() || current->item >= m_sections[current->section].itemInfo.size())
            return std::nullopt;
        const QRectF frame = unroundedFrame(*current);
        if (auto found = itemAtPoint({frame.x(), frame.y() + frame.height() + m_minimumLineSpacing + 1}))
            return found;
        if (current->section + 1 >= m_sections.size())
            return std::nullopt;
        // A miss, whether below the last row or over the empty end of a short one, goes on to the
        // next section.
        const Section& next = m_sections[current->section + 1];
        if (auto found = itemAtPoint({frame.x(), next.offset}))
            return found;
        return itemAtPoint({frame.x(), next.offset + m_delegate.sizeForItemInSection(next.index).height() + m_minimumLineSpacing + 1});
    }
    }
    return current;
}

} // namespace sm
