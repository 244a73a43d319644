/*
 * Sets up a collection view for slide cells: its spacing, its cell class and its selection
 * behaviour.
 */
#include "windows/slides/SlidesCollectionView.h"

#include "toolkit/AppStylesheet.h"
#include "toolkit/CollectionViewGridLayout.h"
#include "windows/slides/SlideCell.h"

namespace sm {

SlidesCollectionView::SlidesCollectionView(QWidget* parent)
    : CollectionView(parent)
{
    auto layout = std::make_unique<CollectionViewGridLayout>();
    // Gaps of 20 and borders of 25 / 20 between thumbnails, less the
    // cells' own margins of 10.
    layout->setMinimumInteritemSpacing(20 - 2 * SlideCell::margin);
    // With a margin of 10 the gaps come to 20 - 20 = 0, so the cells touch and their margins alone
    // make the 20 points.
    layout->setMinimumLineSpacing(20 - 2 * SlideCell::margin);
    layout->setFixedSpacing(true);
    // The order is left, top, right, bottom: 10 at the sides and 15 above and below.
    layout->setEdgeInsets(QMarginsF(20 - SlideCell::margin, 25 - SlideCell::margin, 20 - SlideCell::margin, 25 - SlideCell::margin));
    setCollectionViewLayout(std::move(layout));

    setAllowsSelection(true);
    setBackgroundColor(appStyle().windowBackgroundColor());
    registerClass<SlideCell>(slideCellIdentifier);
    setTabKeyChangesSelection(true);
    setAccessibleName(QStringLiteral("Slides"));
}

CollectionViewGridLayout& SlidesCollectionView::gridLayout() const
{
    // The cast holds as long as the layout set in the constructor is not replaced by one of
    // another type.
    return static_cast<CollectionViewGridLayout&>(collectionViewLayout());
}

} // namespace sm
