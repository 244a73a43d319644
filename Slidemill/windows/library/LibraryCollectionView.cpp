/*
 * Sets up the library grid's spacing, cell class and background, and derives the tile size from
 * the thumbnail, margin and title constants.
 */
#include "windows/library/LibraryCollectionView.h"

#include "toolkit/AppStylesheet.h"
#include "windows/library/RecentCell.h"

namespace sm {

LibraryCollectionView::LibraryCollectionView(QWidget* parent)
    : CollectionView(parent)
{
    auto layout = std::make_unique<LibraryWindowLayout>(*this);
    // Tiles carry their own margin, so it is taken off the wanted gap: 40 points between
    // thumbnails leave 40 - 2 * 10 = 20 between tiles.
    layout->setMinimumInteritemSpacing(40 - 2 * cellMargin);
    layout->setMinimumLineSpacing(13 - cellMargin);
    // QMarginsF: left, top, right, bottom. The negative top pulls the first
    // row up into the section's header gap.
    layout->setEdgeInsets(QMarginsF(40 - cellMargin, -44, 40 - cellMargin, 0));
    setCollectionViewLayout(std::move(layout));
    registerClass<RecentCell>(reuseIdentifier);
    setTabKeyChangesSelection(true);
    setBackgroundColor(AppStylesheet::sharedInstance().windowBackgroundColor());
}

QSizeF LibraryCollectionView::recentCellSize()
{
    return {thumbnailSize.width() + 2 * cellMargin, thumbnailSize.height() + titleHeight + cellMargin};
}

LibraryWindowLayout& LibraryCollectionView::libraryLayout() const
{
    // The cast relies on the constructor's layout staying installed.
    return static_cast<LibraryWindowLayout&>(collectionViewLayout());
}

} // namespace sm
