#pragma once
// Where a collection view's items go. A layout object is asked to prepare
// itself (from the view's visible width and item counts), then for the size
// of all content, the frame of each item, the items inside a rectangle, and
// which item lies next to another in a direction (the arrow keys). The view
// asks for a new pass after every change of data and whenever
// shouldInvalidateLayoutForBoundsChange() says the new bounds need one.
//
// Coordinates are the view's content coordinates: y grows downwards from the
// top of all content, whatever the scroll position.

#include "toolkit/CollectionViewIndexPath.h"
#include "toolkit/CollectionViewLayoutHost.h"

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace sm {

struct CollectionViewLayoutAttributes {
    CollectionViewIndexPath indexPath;
    QRectF frame;
    double alpha = 1.0;

    bool operator==(const CollectionViewLayoutAttributes&) const = default;
};

// The arrow-key directions a layout answers for.
enum class CollectionViewDirection {
    PreviousItem = 0,
    NextItem = 1,
    RowAbove = 2,
    RowBelow = 3,
};

class CollectionViewLayout {
public:
    CollectionViewLayout() = default;
    virtual ~CollectionViewLayout();
    CollectionViewLayout(const CollectionViewLayout&) = delete;
    CollectionViewLayout& operator=(const CollectionViewLayout&) = delete;

    // The view the layout serves; set when the view takes the layout. The
    // view owns its layout, so the layout never outlives it.
    CollectionViewLayoutHost* collectionView() const { return m_collectionView; }
    void setCollectionView(CollectionViewLayoutHost* collectionView) { m_collectionView = collectionView; }

    // Room between the content and the view's edges, in points.
    const QMarginsF& edgeInsets() const { return m_edgeInsets; }
    void setEdgeInsets(const QMarginsF& insets);

    virtual void prepareLayout() = 0;
    virtual QSizeF collectionViewContentSize() const = 0;
    // Nothing for an item the layout does not know.
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const CollectionViewIndexPath& indexPath) const = 0;
    // In section and item order.
    virtual std::vector<CollectionViewIndexPath> indexPathsForItemsInRect(const QRectF& rect) const = 0;

    // True when the new bounds' width differs from the width the layout was
    // last invalidated for (which is then remembered): a change of height or
    // scroll position alone needs no new pass.
    virtual bool shouldInvalidateLayoutForBoundsChange(const QRectF& newBounds);
    // Asks the view for a new layout pass.
    void invalidateLayout();

    // The item next to the current one in the direction; nothing when there
    // is none. Previous and next follow the item order (from no item: the
    // last and the first); above and below keep the column, probing the
    // rows at the current item's left edge.
    virtual std::optional<CollectionViewIndexPath> indexPathForNextItemInDirection(CollectionViewDirection direction,
                                                                                   const std::optional<CollectionViewIndexPath>& current) const;

private:
    CollectionViewLayoutHost* m_collectionView = nullptr;
    QMarginsF m_edgeInsets;
    QRectF m_lastInvalidatedBounds;
};

} // namespace sm
