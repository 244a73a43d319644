/*
 * Holds what layouts share: the insets, the link to the host view, the check for a changed width,
 * and arrow-key movement. Requests for a new pass go to the host and are dropped while no view is
 * set. Previous and next steps are left to the host, while row steps are worked out from the
 * subclass's content size, frames and rectangle search, so they need a finished prepareLayout().
 */
#include "toolkit/CollectionViewLayout.h"

namespace sm {

CollectionViewLayout::~CollectionViewLayout() = default;

void CollectionViewLayout::setEdgeInsets(const QMarginsF& insets)
{
    if (insets == m_edgeInsets)
        return;
    m_edgeInsets = insets;
    invalidateLayout();
}

bool CollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const QRectF& newBounds)
{
    // The remembered width starts at 0, so the first bounds with a real width return true. Asking
    // changes the state: a second call with the same width returns false, so the caller must act
    // on the first true.
    if (newBounds.width() == m_lastInvalidatedBounds.width())
        return false;
    m_lastInvalidatedBounds = newBounds;
    return true;
}

void CollectionViewLayout::invalidateLayout()
{
    if (m_collectionView)
        m_collectionView->invalidateLayout();
}

std::optional<CollectionViewIndexPath> CollectionViewLayout::indexPathForNextItemInDirection(
    CollectionViewDirection direction, const std::optional<CollectionViewIndexPath>& current) const
{
    if (!m_collectionView)
        return std::nullopt;
    switch (direction) {
    case CollectionViewDirection::PreviousItem:
        return m_collectionView->nextSelectableIndexPathBefore(current);
    case CollectionViewDirection::NextItem:
        return m_collectionView->nextSelectableIndexPathAfter(current);
    case CollectionViewDirection::RowAbove:
    case CollectionViewDirection::RowBelow:
        break;
    }
    const bool above = direction == CollectionViewDirection::RowAbove;
    // With no current item there is no column to keep, so up starts from the last item and down
    // from the first.
    if (!current)
        return above ? m_collectionView->nextSelectableIndexPathBefore(std::nullopt)
                     : m_collectionView->nextSelectableIndexPathAfter(std::nullopt);
    const auto attributes = layoutAttributesForItemAtIndexPath(*current);
    if (!attributes)
        return std::nullopt;
    // A one-point-wide probe down the current item's left edge: the nearest
    // item it meets above or below is the one in the same column.
    const QRectF frame = attributes->frame;
    const double contentHeight = collectionViewContentSize().height();
    const QRectF probe = above ? QRectF(frame.left(), 0, 1, frame.top()) : QRectF(frame.left(), frame.bottom(), 1, contentHeight - frame.bottom());
    std::optional<CollectionViewIndexPath> best;
    double bestTop = 0;
    for (const CollectionViewIndexPath& candidate : indexPathsForItemsInRect(probe)) {
        const auto candidateAttributes = layoutAttributesForItemAtIndexPath(candidate);
        if (!candidateAttributes || candidate == *current)
            continue;
        // Comparing tops drops items of the current row. If a short last row has no item in this
        // column, nothing is found and the result is empty.
        const double top = candidateAttributes->frame.top();
        if (above ? top >= frame.top() : top <= frame.top())
            continue;
        // The nearest row has the greatest top when going up and the smallest when going down.
        if (!best || (above ? top > bestTop : top < bestTop)) {
            best = candidate;
            bestTop = top;
        }
    }
    return best;
}

} // namespace sm
