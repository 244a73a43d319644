/*
 * Works out a grid in one pass and answers frame and rectangle queries from the result.
 * prepareLayout() reads the width and the counts from the host view and stores the column count,
 * the spacing and each section's top and item count. Frames are not stored: frameForItem()
 * computes them from those values, so both query methods agree. The setters only ask for a new
 * pass, so answers fit a changed setting once prepareLayout() has run again.
 */
#include "toolkit/CollectionViewGridLayout.h"

#include <algorithm>
#include <cmath>

namespace sm {

void CollectionViewGridLayout::setItemSize(QSizeF size)
{
    if (size == m_itemSize)
        return;
    m_itemSize = size;
    invalidateLayout();
}

void CollectionViewGridLayout::setMinimumInteritemSpacing(double spacing)
{
    m_minimumInteritemSpacing = spacing;
    invalidateLayout();
}

void CollectionViewGridLayout::setMinimumLineSpacing(double spacing)
{
    m_minimumLineSpacing = spacing;
    invalidateLayout();
}

void CollectionViewGridLayout::setFixedSpacing(bool fixed)
{
    m_fixedSpacing = fixed;
    invalidateLayout();
}

void CollectionViewGridLayout::prepareLayout()
{
    m_sections.clear();
    const CollectionViewLayoutHost* view = collectionView();
    const double width = view ? view->visibleSize().width() : 0.0;
    const QMarginsF insets = edgeInsets();
    const double available = width - insets.left() - insets.right();
    // Keeps the division below from being zero by zero when both the item width and the spacing
    // are 0.
    const double itemWidth = std::max(m_itemSize.width(), 1.0);

    // The spacing is added to the width because n columns have only n - 1 gaps. With 200 points,
    // items of 50 and spacing 10, 210 / 60 gives 3 columns; without fixed spacing the two gaps
    // then grow to (200 - 150) / 2 = 25.
    const double fitting = std::floor((available + m_minimumInteritemSpacing) / (itemWidth + m_minimumInteritemSpacing));
    // At least one column, even at zero width, since later code divides by m_columns.
    m_columns = fitting >= 1 ? std::size_t(fitting) : 1;
    m_interitemSpacing = m_minimumInteritemSpacing;
    if (!m_fixedSpacing && m_columns > 1)
        m_interitemSpacing = (available - double(m_columns) * itemWidth) / double(m_columns - 1);

    double y = insets.top();
    const std::size_t sections = view ? view->numberOfSections() : 0;
    for (std::size_t s = 0; s < sections; ++s) {
        Section section{y, view->numberOfItemsInSection(s)};
        const std::size_t rows = (section.numberOfItems + m_columns - 1) / m_columns;
        // An empty section takes no height, and rows - 1 would wrap around for it because the type
        // is unsigned.
        if (rows > 0)
            y += double(rows) * m_itemSize.height() + double(rows - 1) * m_minimumLineSpacing;
        // Sections are as far apart as rows are.
        if (rows > 0 && s + 1 < sections)
            y += m_minimumLineSpacing;
        // Empty sections are stored too, so that an index here equals the host's section number.
        m_sections.push_back(section);
    }
    const double contentWidth = insets.left() + double(m_columns) * itemWidth + double(m_columns - 1) * m_interitemSpacing + insets.right();
    m_contentSize = QSizeF(std::max(contentWidth, 0.0), y + insets.bottom());
}

QRectF CollectionViewGridLayout::frameForItem(const Section& section, std::size_t item) const
{
    const std::size_t row = item / m_columns;
    const std::size_t column = item % m_columns;
    const double x = edgeInsets().left() + double(column) * (m_itemSize.width() + m_interitemSpacing);
    const double y = section.top + double(row) * (m_itemSize.height() + m_minimumLineSpacing);
    return QRectF(x, y, m_itemSize.width(), m_itemSize.height());
}

std::optional<CollectionViewLayoutAttributes> CollectionViewGridLayout::layoutAttributesForItemAtIndexPath(const CollectionViewIndexPath& indexPath) const
{
    if (indexPath.section >= m_sections.size() || indexPath.item >= m_sections[indexPath.section].numberOfItems)
        return std::nullopt;
    return CollectionViewLayoutAttributes{indexPath, frameForItem(m_sections[indexPath.section], indexPath.item)};
}

std::vector<CollectionViewIndexPath> CollectionViewGridLayout::indexPathsForItemsInRect(const QRectF& rect) const
{
    std::vector<CollectionViewIndexPath> found;
    const double rowHeight = m_itemSize.height() + m_minimumLineSpacing;
    for (std::size_t s = 0; s < m_sections.size(); ++s) {
        const Section& section = m_sections[s];
        if (section.numberOfItems == 0 || rowHeight <= 0)
            continue;
        // Rounds up, so a partly filled last row counts: 7 items in 3 columns make 3 rows.
        const std::size_t rows = (section.numberOfItems + m_columns - 1) / m_columns;
        // Only the rows the rectangle can reach are looked at.
        const double firstRow = std::floor((rect.top() - section.top) / rowHeight);
        // A row here includes the gap below it. With rows 60 apart and the section top at 0, a
        // rectangle from 130 to 250 reaches rows 2 to 4.
        const double lastRow = std::floor((rect.bottom() - section.top) / rowHeight);
        if (lastRow < 0 || firstRow >= double(rows))
            continue;
        const std::size_t from = std::size_t(std::max(firstRow, 0.0));
        // rows - 1 cannot wrap, as empty sections were skipped above.
        const std::size_t to = std::min(std::size_t(std::max(lastRow, 0.0)), rows - 1);
        for (std::size_t row = from; row <= to; ++row) {
            for (std::size_t column = 0; column < m_columns; ++column) {
                const std::size_t item = row * m_columns + column;
                if (item >= section.numberOfItems)
                    break;
                // Still needed after the row search, because the rectangle may touch only a gap or
                // miss some columns.
                if (frameForItem(section, item).intersects(rect))
                    found.push_back({item, s});
            }
        }
    }
    return found;
}

} // namespace sm
