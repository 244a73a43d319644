#pragma once
// A scrolling collection of item widgets placed by a layout object: the
// grid of slide thumbnails and the library's tiles. Only the items inside
// the visible area have cell widgets; a cell that scrolls out (its delegate
// is told: didEndDisplayingCell) waits in a pool for the next item asking
// for its reuse identifier.
//
// The data source gives the counts and the cells; the view keeps the
// counts it was last given, so the changes it is told about (reload, insert,
// delete) are applied against them. A batch of changes names deleted and
// reloaded items by their old index and inserted items by their new one; a
// batch whose counts do not add up to the data source's new count is
// refused with an error in the log, and everything is reloaded instead.
//
// One item at most is selected. A click, the arrow keys (through the
// layout's next item) and, when allowed, Tab and Shift+Tab select and tell
// the delegate; selecting by code does not. Main thread only.

#include "toolkit/CollectionViewCell.h"
#include "toolkit/CollectionViewIndexPath.h"
#include "toolkit/CollectionViewLayout.h"
#include "toolkit/CollectionViewLayoutHost.h"

#include <QAbstractScrollArea>
#include <QColor>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace sm {

class CollectionView;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual std::size_t numberOfSectionsInCollectionView(CollectionView&) { return 1; }
    virtual std::size_t numberOfItemsInSection(CollectionView& collectionView, std::size_t section) = 0;
    // A cell from dequeueReusableCell(), configured for the item.
    virtual CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const CollectionViewIndexPath& indexPath) = 0;
};

class CollectionViewDelegate {
public:
    virtual ~CollectionViewDelegate() = default;
    virtual void didSelectItemAtIndexPath(CollectionView&, const CollectionViewIndexPath&) { }
    virtual void didDoubleClickItemAtIndexPath(CollectionView&, const CollectionViewIndexPath&) { }
    // The mouse button went up over the item (after a press on it).
    virtual void mouseUpInItemAtIndexPath(CollectionView&, const CollectionViewIndexPath&) { }
    // The cell stopped showing the item: scrolled out, reloaded or deleted.
    virtual void didEndDisplayingCell(CollectionView&, CollectionViewCell&, const CollectionViewIndexPath&) { }
};

// How selecting an item moves the visible area.
enum class CollectionViewScrollPosition {
    None = 0,
    // As little as brings the whole item into view; nothing when it is.
    Nearest = 1,
};

class CollectionView : public QAbstractScrollArea, public CollectionViewLayoutHost {
    Q_OBJECT
public:
    using CellFactory = std::function<CollectionViewCell*()>;

    explicit CollectionView(QWidget* parent = nullptr);
    ~CollectionView() override;

    // Held weakly: both must outlive the view or be unset first.
    CollectionViewDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(CollectionViewDataSource* dataSource);
    CollectionViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(CollectionViewDelegate* delegate) { m_delegate = delegate; }

    CollectionViewLayout& collectionViewLayout() const { return *m_layout; }
    void setCollectionViewLayout(std::unique_ptr<CollectionViewLayout> layout);

    void registerCellFactory(const QString& reuseIdentifier, CellFactory factory);
    template <class Cell>
    void registerClass(const QString& reuseIdentifier)
    {
        registerCellFactory(reuseIdentifier, [] { return new Cell; });
    }
    // A pooled cell for the identifier (prepared for reuse) or a new one,
    // set to show the item. An unregistered identifier is logged as an
    // error and answered with a plain cell.
    CollectionViewCell* dequeueReusableCell(const QString& reuseIdentifier, const CollectionViewIndexPath& indexPath);

    // Counts as last read from the data source.
    std::size_t numberOfSections() const override { return m_counts.size(); }
    std::size_t numberOfItemsInSection(std::size_t section) const override;

    // Reads the counts again and makes every visible cell anew. The
    // selection stays when its item still exists.
    void reloadData();
    void reloadItems(const std::vector<CollectionViewIndexPath>& indexPaths);
    void insertItems(const std::vector<CollectionViewIndexPath>& indexPaths);
    void deleteItems(const std::vector<CollectionViewIndexPath>& indexPaths);
    // The reloads, inserts and deletes the function makes are applied as one
    // change; then the completion runs (true unless everything had to be
    // reloaded), before this returns.
    void performBatchUpdates(const std::function<void()>& updates, const std::function<void(bool finished)>& completion = {});

    // Sorted.
    std::vector<CollectionViewIndexPath> indexPathsForVisibleItems() const;
    std::vector<CollectionViewCell*> visibleCells() const;
    // Null when the item has no cell (not visible).
    CollectionViewCell* cellForItemAtIndexPath(const CollectionViewIndexPath& indexPath) const;
    // The point in content coordinates.
    std::optional<CollectionViewIndexPath> indexPathForItemAtPoint(const QPointF& point) const;
    // In content coordinates; empty for an item the layout does not place.
    QRectF rectForItemAtIndexPath(const CollectionViewIndexPath& indexPath) const;
    // The part of the content in view, in content coordinates.
    QRectF visibleRect() const;
    QSizeF visibleSize() const override { return visibleRect().size(); }
    void scrollRectToVisible(const QRectF& rect);

    // The first item after (before) the index path, crossing sections;
    // from nothing, the first (last) item.
    std::optional<CollectionViewIndexPath> nextSelectableIndexPathAfter(const std::optional<CollectionViewIndexPath>& indexPath) const override;
    std::optional<CollectionViewIndexPath> nextSelectableIndexPathBefore(const std::optional<CollectionViewIndexPath>& indexPath) const override;

    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows);
    bool tabKeyChangesSelection() const { return m_tabChangesSelection; }
    void setTabKeyChangesSelection(bool changes) { m_tabChangesSelection = changes; }
    // Empty or one item.
    std::vector<CollectionViewIndexPath> selectionIndexPaths() const;
    // Selects the item (nothing: deselects) and scrolls as asked. An item
    // that does not exist selects nothing and changes nothing. Animation is
    // accepted for callers' sake; changes are immediate.
    void selectItemAtIndexPath(const std::optional<CollectionViewIndexPath>& indexPath,
                               CollectionViewScrollPosition scrollPosition = CollectionViewScrollPosition::None, bool animated = false);
    void deselectAll() { selectItemAtIndexPath(std::nullopt); }

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

    // Lays out again on the next turn of the event loop (or at once when
    // something asks for cells before).
    void invalidateLayout() override;
    // Brings the cells in line with the layout now.
    void layoutIfNeeded();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void readCounts();
    void prepareLayoutIfNeeded();
    void updateScrollBars();
    void layoutCells();
    void enqueueCell(CollectionViewCell* cell, const CollectionViewIndexPath& indexPath);
    void moveSelection(CollectionViewDirection direction);
    void userSelect(const CollectionViewIndexPath& indexPath);
    bool itemExists(const CollectionViewIndexPath& indexPath) const;
    QPointF contentPointForViewportPoint(const QPointF& point) const;
    // False when the batch did not fit the data and everything was reloaded.
    bool applyBatch();

    struct Batch {
        std::vector<CollectionViewIndexPath> reloads, inserts, deletes;
    };

    CollectionViewDataSource* m_dataSource = nullptr;
    CollectionViewDelegate* m_delegate = nullptr;
    std::unique_ptr<CollectionViewLayout> m_layout;
    std::map<QString, CellFactory> m_factories;
    std::map<QString, std::vector<CollectionViewCell*>> m_reusePool;
    std::map<CollectionViewIndexPath, CollectionViewCell*> m_visibleCells;
    std::vector<std::size_t> m_counts;
    std::optional<CollectionViewIndexPath> m_selection;
    std::optional<CollectionViewIndexPath> m_pressedIndexPath;
    std::optional<Batch> m_batch;
    bool m_layoutValid = false;
    bool m_layoutScheduled = false;
    bool m_allowsSelection = true;
    bool m_tabChangesSelection = false;
    QColor m_backgroundColor;
};

} // namespace sm
