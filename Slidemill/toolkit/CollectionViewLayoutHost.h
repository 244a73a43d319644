#pragma once
// What a collection view layout asks of the view it serves: the counts and
// the visible size it lays out for, the items the arrow keys can reach, and
// a new layout pass. CollectionView answers it.

#include "toolkit/CollectionViewIndexPath.h"

#include <QSizeF>

#include <cstddef>
#include <optional>

namespace sm {

class CollectionViewLayoutHost {
public:
    // Counts as last read from the data source.
    virtual std::size_t numberOfSections() const = 0;
    virtual std::size_t numberOfItemsInSection(std::size_t section) const = 0;
    // The size of the part of the content in view.
    virtual QSizeF visibleSize() const = 0;
    // The first item after (before) the index path, crossing sections;
    // from nothing, the first (last) item.
    virtual std::optional<CollectionViewIndexPath> nextSelectableIndexPathAfter(
        const std::optional<CollectionViewIndexPath>& indexPath) const = 0;
    virtual std::optional<CollectionViewIndexPath> nextSelectableIndexPathBefore(
        const std::optional<CollectionViewIndexPath>& indexPath) const = 0;
    // Lays out again on the next turn of the event loop.
    virtual void invalidateLayout() = 0;

protected:
    ~CollectionViewLayoutHost() = default;
};

} // namespace sm
