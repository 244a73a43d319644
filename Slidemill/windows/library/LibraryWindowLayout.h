#pragma once
// Places the library window's tiles: rows of equal columns centred in the
// visible width, a header gap above and a footer gap below each section,
// and the tile next to the selected one for the arrow keys. The column
// arithmetic is a pure function (libraryLayoutColumns) so that it can be
// checked without a view.

#include "toolkit/CollectionViewLayout.h"

#include <QMarginsF>
#include <QSizeF>

#include <cstddef>
#include <vector>

namespace sm {

// The columns a row of tiles gets in a visible width.
struct LibraryLayoutColumns {
    std::size_t columns = 1;
    // The gap between neighbouring columns.
    double itemPadding = 0;
    // The x of the first column, and the room after the last one.
    double leftInset = 0;
    double rightInset = 0;
    // The width the columns take without their gaps.
    double rowWidth = 0;

    bool operator==(const LibraryLayoutColumns&) const = default;
};

// Columns as wide as the widest tile, separated by at least the spacing
// when more than one fits, centred in the visible width less the insets'
// sides. A width narrower than one column still gives one column, without
// padding, centred by a negative margin.
LibraryLayoutColumns libraryLayoutColumns(double visibleWidth, double columnWidth, double spacing, const QMarginsF& edgeInsets);

class LibraryWindowLayoutDelegate {
public:
    virtual ~LibraryWindowLayoutDelegate() = default;
    virtual QSizeF sizeForItemInSection(std::size_t section) const = 0;
    virtual double heightForHeaderInSection(std::size_t section) const = 0;
    virtual double heightForFooterInSection(std::size_t section) const = 0;
};

class LibraryWindowLayout : public CollectionViewLayout {
public:
    // Not owned; must outlive the layout.
    explicit LibraryWindowLayout(const LibraryWindowLayoutDelegate& delegate);

    struct Section {
        // y of the first row (below the header), and the rows' height with
        // the line spacing between them.
        double offset = 0;
        double height = 0;
        double headerHeight = 0;
        double footerHeight = 0;
        std::size_t index = 0;
        // Each item's rectangle, y relative to offset.
        std::vector<QRectF> itemInfo;
    };

    double minimumInteritemSpacing() const { return m_minimumInteritemSpacing; }
    void setMinimumInteritemSpacing(double spacing) { m_minimumInteritemSpacing = spacing; }
    double minimumLineSpacing() const { return m_minimumLineSpacing; }
    void setMinimumLineSpacing(double spacing) { m_minimumLineSpacing = spacing; }

    // What the last pass computed.
    const LibraryLayoutColumns& columns() const { return m_columns; }
    const std::vector<Section>& sections() const { return m_sections; }
    // How many passes ran (a resize that keeps the width runs none).
    std::size_t numberOfPasses() const { return m_passes; }

    void prepareLayout() override;
    QSizeF collectionViewContentSize() const override { return m_contentSize; }
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const CollectionViewIndexPath& indexPath) const override;
    std::vector<CollectionViewIndexPath> indexPathsForItemsInRect(const QRectF& rect) const override;
    std::optional<CollectionViewIndexPath> indexPathForNextItemInDirection(CollectionViewDirection direction,
                                                                           const std::optional<CollectionViewIndexPath>& current) const override;

private:
    QRectF unroundedFrame(const CollectionViewIndexPath& indexPath) const;
    std::optional<CollectionViewIndexPath> itemAtPoint(const QPointF& point) const;

    const LibraryWindowLayoutDelegate& m_delegate;
    double m_minimumInteritemSpacing = 0;
    double m_minimumLineSpacing = 0;
    LibraryLayoutColumns m_columns;
    std::vector<Section> m_sections;
    QSizeF m_contentSize;
    double m_visibleWidth = 0;
    std::size_t m_passes = 0;
};

} // namespace sm
