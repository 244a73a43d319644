#pragma once
// Items of one size in rows, left to right and top to bottom, inside the
// edge insets; the sections follow one another downwards. As many columns
// fit as the visible width allows with at least the inter-item spacing
// between them (always at least one). With fixed spacing the columns keep
// exactly that spacing and start at the left inset; without it the spare
// width is shared out between the columns.

#include "toolkit/CollectionViewLayout.h"

namespace sm {

class CollectionViewGridLayout : public CollectionViewLayout {
public:
    CollectionViewGridLayout() = default;

    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(QSizeF size);
    double minimumInteritemSpacing() const { return m_minimumInteritemSpacing; }
    void setMinimumInteritemSpacing(double spacing);
    double minimumLineSpacing() const { return m_minimumLineSpacing; }
    void setMinimumLineSpacing(double spacing);
    bool fixedSpacing() const { return m_fixedSpacing; }
    void setFixedSpacing(bool fixed);

    // What the last pass computed.
    std::size_t numberOfColumns() const { return m_columns; }
    double interitemSpacing() const { return m_interitemSpacing; }

    void prepareLayout() override;
    QSizeF collectionViewContentSize() const override { return m_contentSize; }
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const CollectionViewIndexPath& indexPath) const override;
    std::vector<CollectionViewIndexPath> indexPathsForItemsInRect(const QRectF& rect) const override;

private:
    struct Section {
        double top = 0;
        std::size_t numberOfItems = 0;
    };
    QRectF frameForItem(const Section& section, std::size_t item) const;

    QSizeF m_itemSize{50, 50};
    double m_minimumInteritemSpacing = 10;
    double m_minimumLineSpacing = 10;
    bool m_fixedSpacing = false;

    std::vector<Section> m_sections;
    std::size_t m_columns = 1;
    double m_interitemSpacing = 0;
    QSizeF m_contentSize;
};

} // namespace sm
