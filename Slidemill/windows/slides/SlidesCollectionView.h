#pragma once
// The slides grid's view: a collection view whose grid layout keeps the
// thumbnails 20 points apart and 25 points from the top and bottom (20
// from the sides) — each cell brings a 10-point margin of its own — on the
// window background, with Tab moving the selection.

#include "toolkit/CollectionView.h"

namespace sm {

class CollectionViewGridLayout;

class SlidesCollectionView : public CollectionView {
    Q_OBJECT
public:
    static inline const QString slideCellIdentifier = QStringLiteral("SlideCell");

    explicit SlidesCollectionView(QWidget* parent = nullptr);

    CollectionViewGridLayout& gridLayout() const;
};

} // namespace sm
