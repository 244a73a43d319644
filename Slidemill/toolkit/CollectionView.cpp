/*
 * Backs just the items in view with widgets: layoutCells() asks the layout which index paths meet
 * the visible rectangle, pools the cells that left it and asks the data source for the ones
 * lacking. Reloads, batches, scrolling and resizing all end in that pass, which first runs
 * prepareLayoutIfNeeded() so that frames and scroll ranges are current. The counts, the selection
 * and the map of visible cells must describe the same state of the data, so applyBatch() moves
 * them together. Clicks and keys go through userSelect(), which adds the delegate call to the
 * silent selectItemAtIndexPath().
 */
#include "toolkit/CollectionView.h"

#include "platform/Log.h"
#include "toolkit/CollectionViewGridLayout.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <set>

namespace sm {

namespace {

using IndexPath = CollectionViewIndexPath;

// The new index of the surviving old item `item` of a section, once the
// deleted old items are gone and the inserted new items are in place.
std::size_t indexAfterUpdates(std::size_t item, const std::set<std::size_t>& deleted, const std::set<std::size_t>& inserted)
{
    // Closes the gaps first: the item moves down by the number of deleted items before it. With
    // item 4, deleted {1} and inserted {0, 4}, this gives 3.
    std::size_t index = item - std::size_t(std::distance(deleted.begin(), deleted.lower_bound(item)));
    // Inserted indexes are final positions, so they must be taken in ascending order, each
    // compared with the index as shifted so far. Continuing the example, 0 moves 3 to 4, then 4
    // moves 4 to 5. An insert at the item's own index pushes it along.
    for (std::size_t insert : inserted) {
        if (insert > index)
            break;
        ++index;
    }
    return index;
}

// Returns a set so that an item named twice counts once in the arithmetic of applyBatch(), and so
// that the indexes come out in ascending order.
std::set<std::size_t> itemsInSection(const std::vector<IndexPath>& indexPaths, std::size_t section)
{
    std::set<std::size_t> items;
    for (const IndexPath& indexPath : indexPaths) {
        if (indexPath.section == section)
            items.insert(indexPath.item);
    }
    return items;
}

} // namespace

CollectionView::CollectionView(QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_layout(std::make_unique<CollectionViewGridLayout>())
{
    // The layout reads counts and sizes through its host, so it is attached before the first pass.
    // m_layout is never null from here on, as setCollectionViewLayout() refuses null; the other
    // methods rely on that.
    m_layout->setCollectionView(this);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Scroll values are pixels, and a scroll bar's default step of 1 would make scrolling by steps
    // crawl.
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

CollectionView::~CollectionView()
{
    // The cells go with the viewport; nobody is told.
    m_delegate = nullptr;
    m_dataSource = nullptr;
}

void CollectionView::setDataSource(CollectionViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    reloadData();
}

void CollectionView::setCollectionViewLayout(std::unique_ptr<CollectionViewLayout> layout)
{
    if (!layout)
        return;
    m_layout = std::move(layout);
    m_layout->setCollectionView(this);
    // Frames from the former layout mean nothing now. Cells whose items are still in view are kept
    // and merely placed anew.
    m_layoutValid = false;
    layoutCells();
}

void CollectionView::registerCellFactory(const QString& reuseIdentifier, CellFactory factory)
{
    m_factories[reuseIdentifier] = std::move(factory);
}

CollectionViewCell* CollectionView::dequeueReusableCell(const QString& reuseIdentifier, const CollectionViewIndexPath& indexPath)
{
    CollectionViewCell* cell = nullptr;
    // Pools are kept per identifier because a cell made for one kind of item cannot stand in for
    // another.
    std::vector<CollectionViewCell*>& pool = m_reusePool[reuseIdentifier];
    if (!pool.empty()) {
        cell = pool.back();
        pool.pop_back();
        cell->prepareForReuse();
    } else {
        const auto factory = m_factories.find(reuseIdentifier);
        if (factory == m_factories.end()) {
            logError(QStringLiteral("No cell is registered for the reuse identifier \"%1\"").arg(reuseIdentifier));
            cell = new CollectionViewCell;
        } else {
            cell = factory->second();
        }
        // The viewport owns the cell from here on, whether it is shown or pooled. The identifier
        // is stored in the cell because enqueueCell() uses it to find the pool to return it to.
        cell->setParent(viewport());
        cell->setReuseIdentifier(reuseIdentifier);
    }
    cell->setIndexPath(indexPath);
    // Pooled cells were deselected on the way in, so the state is taken from m_selection again;
    // this is how a selected item that scrolls out and back regains its look.
    cell->setSelected(m_selection == indexPath);
    return cell;
}

std::size_t CollectionView::numberOfItemsInSection(std::size_t section) const
{
    return section < m_counts.size() ? m_counts[section] : 0;
}

// Without a data source there are no sections, and itemExists() is then false for every index
// path.
void CollectionView::readCounts()
{
    m_counts.clear();
    if (!m_dataSource)
        return;
    const std::size_t sections = m_dataSource->numberOfSectionsInCollectionView(*this);
    for (std::size_t section = 0; section < sections; ++section)
        m_counts.push_back(m_dataSource->numberOfItemsInSection(*this, section));
}

bool CollectionView::itemExists(const CollectionViewIndexPath& indexPath) const
{
    return indexPath.section < m_counts.size() && indexPath.item < m_counts[indexPath.section];
}

void CollectionView::reloadData()
{
    if (m_batch) {
        // Inside a batch a full reload replaces the batch.
        m_batch.reset();
    }
    // The map is emptied before the cells are pooled, so a delegate told of a cell's end no longer
    // finds it among the visible ones. The counts are still the old ones at that point, matching
    // the index paths it is given.
    const auto visible = std::exchange(m_visibleCells, {});
    for (const auto& [indexPath, cell] : visible)
        enqueueCell(cell, indexPath);
    readCounts();
    if (m_selection && !itemExists(*m_selection))
        m_selection.reset();
    m_layoutValid = false;
    layoutCells();
}

void CollectionView::reloadItems(const std::vector<CollectionViewIndexPath>& indexPaths)
{
    if (m_batch) {
        m_batch->reloads.insert(m_batch->reloads.end(), indexPaths.begin(), indexPaths.end());
        return;
    }
    // Outside a batch the call wraps itself in one and comes back here with m_batch set, so a
    // single change takes the same path as many. insertItems() and deleteItems() do likewise.
    performBatchUpdates([&] { reloadItems(indexPaths); });
}

void CollectionView::insertItems(const std::vector<CollectionViewIndexPath>& indexPaths)
{
    if (m_batch) {
        m_batch->inserts.insert(m_batch->inserts.end(), indexPaths.begin(), indexPaths.end());
        return;
    }
    performBatchUpdates([&] { insertItems(indexPaths); });
}

void CollectionView::deleteItems(const std::vector<CollectionViewIndexPath>& indexPaths)
{
    if (m_batch) {
        m_batch->deletes.insert(m_batch->deletes.end(), indexPaths.begin(), indexPaths.end());
        return;
    }
    performBatchUpdates([&] { deleteItems(indexPaths); });
}

void CollectionView::performBatchUpdates(const std::function<void()>& updates, const std::function<void(bool finished)>& completion)
{
    if (m_batch) {
        // A batch inside a batch joins it.
        if (updates)
            updates();
        if (completion)
            completion(true);
        return;
    }
    // While m_batch holds a value, changes are only collected. Nothing is applied until the
    // updates function has returned, by which time the data source must already answer with the
    // new counts.
    m_batch.emplace();
    if (updates)
        updates();
    // A reload inside the updates dropped the batch.
    const bool finished = m_batch && applyBatch();
    if (completion)
        completion(finished);
}

bool CollectionView::applyBatch()
{
    // The batch is taken out before anything is applied, so changes requested by callbacks from
    // here on start a batch of their own instead of joining this one.
    const Batch batch = std::move(*m_batch);
    m_batch.reset();
    const std::vector<std::size_t> oldCounts = m_counts;
    readCounts();
    const std::vector<std::size_t> newCounts = m_counts;

    // A batch can only name items, so it has no way to express sections that come or go; a
    // different number of sections always leads to a full reload.
    bool consistent = oldCounts.size() == newCounts.size();
    for (std::size_t section = 0; consistent && section < newCounts.size(); ++section) {
        const std::set<std::size_t> deleted = itemsInSection(batch.deletes, section);
        const std::set<std::size_t> inserted = itemsInSection(batch.inserts, section);
        const std::set<std::size_t> reloaded = itemsInSection(batch.reloads, section);
        const auto outside = [](const std::set<std::size_t>& items, std::size_t count) { return !items.empty() && *items.rbegin() >= count; };
        // The range checks come first, which keeps the subtraction from going below zero: distinct
        // deletes that all lie inside the old count cannot outnumber it. With 5 old items, deletes
        // {1, 3} and insert {0}, the new count must be 5 - 2 + 1 = 4. Reloads leave the count
        // alone.
        consistent = !outside(deleted, oldCounts[section]) && !outside(reloaded, oldCounts[section])
                     && !outside(inserted, newCounts[section])
                     && oldCounts[section] - deleted.size() + inserted.size() == newCounts[section];
    }
    // The loop above looks only at existing sections, so a change naming a section past the end
    // would otherwise go unnoticed.
    for (const auto& list : {batch.reloads, batch.inserts, batch.deletes}) {
        for (const IndexPath& indexPath : list)
            consistent = consistent && indexPath.section < newCounts.size();
    }
    if (!consistent) {
        logError(QStringLiteral("A collection view was given changes that do not match its data; reloading everything"));
        // reloadData() reads the counts again itself; until then the delegate is told of the old
        // cells against the old counts.
        m_counts = oldCounts;
        reloadData();
        return false;
    }

    // Maps an old index path to its new one, or to nothing when the item was deleted. Cells and
    // selection both go through it, so they cannot drift apart.
    const auto mapped = [&](const IndexPath& indexPath) -> std::optional<IndexPath> {
        const std::set<std::size_t> deleted = itemsInSection(batch.deletes, indexPath.section);
        if (deleted.contains(indexPath.item))
            return std::nullopt;
        return IndexPath{indexAfterUpdates(indexPath.item, deleted, itemsInSection(batch.inserts, indexPath.section)), indexPath.section};
    };
    // The shifted entries go into an emptied map. Changed in place, an insert at 0 would write
    // item 0's cell over item 1's entry before that one had moved.
    const auto visible = std::exchange(m_visibleCells, {});
    for (const auto& [indexPath, cell] : visible) {
        const std::optional<IndexPath> moved = mapped(indexPath);
        const bool reloaded = std::find(batch.reloads.begin(), batch.reloads.end(), indexPath) != batch.reloads.end();
        // A reloaded item gives up its cell even though it survives; layoutCells() then asks the
        // data source for a fresh one if the item is in view.
        if (!moved || reloaded) {
            enqueueCell(cell, indexPath);
            continue;
        }
        cell->setIndexPath(*moved);
        m_visibleCells[*moved] = cell;
    }
    // A deleted item takes the selection with it, and the delegate is not told. A reloaded item
    // stays selected.
    if (m_selection)
        m_selection = mapped(*m_selection);
    m_layoutValid = false;
    layoutCells();
    return true;
}

// Takes a cell out of use. The caller must have removed it from m_visibleCells already, or the
// same widget could be both visible and handed out again. The index path is passed separately
// because the cell's own is cleared before the delegate is called.
void CollectionView::enqueueCell(CollectionViewCell* cell, const CollectionViewIndexPath& indexPath)
{
    cell->hide();
    cell->setIndexPath(std::nullopt);
    cell->setSelected(false);
    m_reusePool[cell->reuseIdentifier()].push_back(cell);
    if (m_delegate)
        m_delegate->didEndDisplayingCell(*this, *cell, indexPath);
}

void CollectionView::invalidateLayout()
{
    m_layoutValid = false;
    if (m_layoutScheduled)
        return;
    // Several requests in one turn of the event loop share a single queued pass. If something lays
    // out sooner, m_layoutValid is true by then and the queued call does nothing.
    m_layoutScheduled = true;
    QMetaObject::invokeMethod(
        this, [this] {
            m_layoutScheduled = false;
            layoutIfNeeded();
        },
        Qt::QueuedConnection);
}

void CollectionView::layoutIfNeeded()
{
    if (!m_layoutValid)
        layoutCells();
}

void CollectionView::prepareLayoutIfNeeded()
{
    if (m_layoutValid)
        return;
    // Set before the work, because changing the scroll ranges can move a scroll value and so
    // re-enter layoutCells() through scrollContentsBy(); the nested call must not prepare the
    // layout again.
    m_layoutValid = true;
    m_layout->prepareLayout();
    updateScrollBars();
}

void CollectionView::updateScrollBars()
{
    const QSizeF content = m_layout->collectionViewContentSize();
    const QSize view = viewport()->size();
    verticalScrollBar()->setPageStep(view.height());
    // The largest value is the one that puts the end of the content at the bottom of the viewport:
    // content 1000.4 high in a view of 600 gives 1001 - 600 = 401. Content that fits gives an
    // empty range.
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(content.height())) - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(content.width())) - view.width()));
}

QRectF CollectionView::visibleRect() const
{
    return QRectF(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(), viewport()->height());
}

void CollectionView::layoutCells()
{
    prepareLayoutIfNeeded();
    const QRectF visible = visibleRect();
    std::vector<IndexPath> wanted;
    if (m_dataSource) {
        for (const IndexPath& indexPath : m_layout->indexPathsForItemsInRect(visible)) {
            // The layout may still answer with items that the current counts do not have; the data
            // source must not be asked for those.
            if (itemExists(indexPath))
                wanted.push_back(indexPath);
        }
    }
    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        // The binary search needs the layout to return its index paths in ascending order. Out of
        // order, cells still in view could be missed and pooled.
        if (std::binary_search(wanted.begin(), wanted.end(), it->first)) {
            ++it;
            continue;
        }
        CollectionViewCell* cell = it->second;
        const IndexPath indexPath = it->first;
        // Erased before it is pooled, so the delegate does not see the cell as visible.
        it = m_visibleCells.erase(it);
        enqueueCell(cell, indexPath);
    }
    for (const IndexPath& indexPath : wanted) {
        CollectionViewCell* cell = nullptr;
        if (const auto found = m_visibleCells.find(indexPath); found != m_visibleCells.end()) {
            cell = found->second;
        } else {
            cell = m_dataSource->cellForItemAtIndexPath(*this, indexPath);
            // An item without a cell is left out of the map, so the data source is asked again on
            // the next pass.
            if (!cell)
                continue;
            if (cell->parentWidget() != viewport())
                cell->setParent(viewport());
            cell->setIndexPath(indexPath);
            cell->setSelected(m_selection == indexPath);
            m_visibleCells[indexPath] = cell;
        }
        const auto attributes = m_layout->layoutAttributesForItemAtIndexPath(indexPath);
        if (!attributes)
            continue;
        // Frames are in content coordinates and cells sit in the viewport, so the scroll offset is
        // taken off: a frame at y 500 with the view scrolled to 450 lands at 50. Fractional frames
        // are widened to whole pixels. Kept cells are moved too, which is what makes them scroll.
        cell->setGeometry(attributes->frame.translated(-visible.topLeft()).toAlignedRect());
        cell->show();
    }
}

std::vector<CollectionViewIndexPath> CollectionView::indexPathsForVisibleItems() const
{
    std::vector<IndexPath> indexPaths;
    for (const auto& entry : m_visibleCells)
        indexPaths.push_back(entry.first);
    return indexPaths;
}

std::vector<CollectionViewCell*> CollectionView::visibleCells() const
{
    std::vector<CollectionViewCell*> cells;
    for (const auto& entry : m_visibleCells)
        cells.push_back(entry.second);
    return cells;
}

CollectionViewCell* CollectionView::cellForItemAtIndexPath(const CollectionViewIndexPath& indexPath) const
{
    const auto found = m_visibleCells.find(indexPath);
    return found == m_visibleCells.end() ? nullptr : found->second;
}

std::optional<CollectionViewIndexPath> CollectionView::indexPathForItemAtPoint(const QPointF& point) const
{
    // The layout narrows the search with a one-pixel rectangle, which can also touch a neighbour;
    // the exact frame decides. A point in the gap between items finds nothing.
    for (const IndexPath& indexPath : m_layout->indexPathsForItemsInRect(QRectF(point, QSizeF(1, 1)))) {
        const auto attributes = m_layout->layoutAttributesForItemAtIndexPath(indexPath);
        if (itemExists(indexPath) && attributes && attributes->frame.contains(point))
            return indexPath;
    }
    return std::nullopt;
}

QRectF CollectionView::rectForItemAtIndexPath(const CollectionViewIndexPath& indexPath) const
{
    const auto attributes = m_layout->layoutAttributesForItemAtIndexPath(indexPath);
    return attributes ? attributes->frame : QRectF();
}

void CollectionView::scrollRectToVisible(const QRectF& rect)
{
    const QRectF visible = visibleRect();
    QScrollBar* vertical = verticalScrollBar();
    if (rect.top() < visible.top())
        vertical->setValue(int(std::floor(rect.top())));
    else if (rect.bottom() > visible.bottom())
        vertical->setValue(int(std::ceil(std::min(rect.bottom() - visible.height(), rect.top()))));
    QScrollBar* horizontal = horizontalScrollBar();
    if (rect.left() < visible.left())
        horizontal->setValue(int(std::floor(rect.left())));
    else if (rect.right() > visible.right())
        horizontal->setValue(int(std::ceil(std::min(rect.right() - visible.width(), rect.left()))));
}

std::optional<CollectionViewIndexPath> CollectionView::nextSelectableIndexPathAfter(const std::optional<CollectionViewIndexPath>& indexPath) const
{
    std::size_t section = indexPath ? indexPath->section : 0;
    std::size_t item = indexPath ? indexPath->item + 1 : 0;
    // Only the starting section begins partway; later ones begin at item 0, and empty ones are
    // passed over. With counts {3, 0, 2}, the item after item 2 of section 0 is item 0 of section
    // 2.
    for (; section < m_counts.size(); ++section, item = 0) {
        if (item < m_counts[section])
            return IndexPath{item, section};
    }
    return std::nullopt;
}

std::optional<CollectionViewIndexPath> CollectionView::nextSelectableIndexPathBefore(const std::optional<CollectionViewIndexPath>& indexPath) const
{
    if (!indexPath) {
        // The test comes before the decrement, so the unsigned index runs down through 0 and stops
        // without wrapping.
        for (std::size_t section = m_counts.size(); section-- > 0;) {
            if (m_counts[section] > 0)
                return IndexPath{m_counts[section] - 1, section};
        }
        return std::nullopt;
    }
    if (indexPath->item > 0 && indexPath->section < m_counts.size())
        return IndexPath{std::min(indexPath->item - 1, m_counts[indexPath->section] - 1), indexPath->section};
    // At the start of a section, goes back to the last item of the nearest earlier section that
    // has any. With counts {3, 0, 2}, item 0 of section 2 leads to item 2 of section 0.
    for (std::size_t section = std::min(indexPath->section, m_counts.size()); section-- > 0;) {
        if (m_counts[section] > 0)
            return IndexPath{m_counts[section] - 1, section};
    }
    return std::nullopt;
}

void CollectionView::setAllowsSelection(bool allows)
{
    m_allowsSelection = allows;
    if (!allows)
        deselectAll();
}

std::vector<CollectionViewIndexPath> CollectionView::selectionIndexPaths() const
{
    return m_selection ? std::vector<IndexPath>{*m_selection} : std::vector<IndexPath>{};
}

void CollectionView::selectItemAtIndexPath(const std::optional<CollectionViewIndexPath>& indexPath, CollectionViewScrollPosition scrollPosition, bool)
{
    // Deselecting passes this check even when selection is off; setAllowsSelection() depends on
    // that, since it clears the flag before it deselects.
    if (indexPath && (!itemExists(*indexPath) || !m_allowsSelection))
        return;
    if (m_selection != indexPath) {
        // Only items in view have a cell to update. The others pick up their state from
        // m_selection when they get one.
        if (m_selection) {
            if (CollectionViewCell* cell = cellForItemAtIndexPath(*m_selection))
                cell->setSelected(false);
        }
        m_selection = indexPath;
        if (m_selection) {
            if (CollectionViewCell* cell = cellForItemAtIndexPath(*m_selection))
                cell->setSelected(true);
        }
    }
    if (indexPath && scrollPosition == CollectionViewScrollPosition::Nearest) {
        // The item's frame and the scroll ranges must be current before scrolling; with stale
        // ranges the scroll bar would clamp the target. This also runs when the item was already
        // selected, bringing it back into view.
        prepareLayoutIfNeeded();
        scrollRectToVisible(rectForItemAtIndexPath(*indexPath));
        // A scroll value that does not change triggers no pass of its own, so cells are brought up
        // to date here in either case.
        layoutCells();
    }
}

void CollectionView::userSelect(const CollectionViewIndexPath& indexPath)
{
    if (!m_allowsSelection || !itemExists(indexPath))
        return;
    // Compared beforehand, because the next call overwrites m_selection. Clicking the selected
    // item again scrolls it into view but does not tell the delegate.
    const bool changed = m_selection != indexPath;
    selectItemAtIndexPath(indexPath, CollectionViewScrollPosition::Nearest);
    if (changed && m_delegate)
        m_delegate->didSelectItemAtIndexPath(*this, indexPath);
}

void CollectionView::moveSelection(CollectionViewDirection direction)
{
    // The layout picks the target, as only it knows what lies above or below. When it finds none,
    // the selection stays.
    const auto next = m_layout->indexPathForNextItemInDirection(direction, m_selection);
    if (next)
        userSelect(*next);
}

void CollectionView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, color);
    viewport()->setPalette(palette);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
}

QPointF CollectionView::contentPointForViewportPoint(const QPointF& point) const
{
    return point + visibleRect().topLeft();
}

bool CollectionView::event(QEvent* event)
{
    // Tab is caught here because QWidget::event() uses it to move the focus before keyPressEvent()
    // would see it. It is consumed even when the selection cannot move, so it does not leave the
    // view at the last item.
    if (event->type() == QEvent::KeyPress && m_tabChangesSelection) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            // Shift+Tab usually arrives as Backtab, but may also come as Tab with the Shift
            // modifier.
            const bool backwards = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            moveSelection(backwards ? CollectionViewDirection::PreviousItem : CollectionViewDirection::NextItem);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void CollectionView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_layout->shouldInvalidateLayoutForBoundsChange(visibleRect()))
        m_layoutValid = false;
    // Page steps and ranges depend on the viewport's size, so they change even when the layout
    // stays valid.
    updateScrollBars();
    layoutCells();
}

void CollectionView::scrollContentsBy(int, int)
{
    // No pixels are shifted; each cell is placed anew from the new scroll values, and cells are
    // pooled or fetched at the edges.
    layoutCells();
}

void CollectionView::mousePressEvent(QMouseEvent* event)
{
    // Cleared for every button, so a press of another button cancels a click in progress.
    m_pressedIndexPath.reset();
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_pressedIndexPath = indexPathForItemAtPoint(contentPointForViewportPoint(event->position()));
    if (m_pressedIndexPath)
        userSelect(*m_pressedIndexPath);
    event->accept();
}

void CollectionView::mouseReleaseEvent(QMouseEvent* event)
{
    // Taken and cleared in one step, so a press is answered by one release at most.
    const auto pressed = std::exchange(m_pressedIndexPath, std::nullopt);
    if (event->button() != Qt::LeftButton || !pressed) {
        event->ignore();
        return;
    }
    // The delegate hears of the release only if it falls on the item pressed. The press may itself
    // have scrolled the item into view, so the point is converted with the current offset.
    if (indexPathForItemAtPoint(contentPointForViewportPoint(event->position())) == pressed && m_delegate)
        m_delegate->mouseUpInItemAtIndexPath(*this, *pressed);
    event->accept();
}

void CollectionView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const auto indexPath = indexPathForItemAtPoint(contentPointForViewportPoint(event->position()));
    // Qt sends a double click in place of the second press, so the item is noted here for the
    // release that follows.
    m_pressedIndexPath = indexPath;
    if (indexPath) {
        // The item double-clicked is the selected one, whatever came before.
        userSelect(*indexPath);
        if (m_delegate)
            m_delegate->didDoubleClickItemAtIndexPath(*this, *indexPath);
    }
    event->accept();
}

void CollectionView::keyPressEvent(QKeyEvent* event)
{
    // With selection off, or with one of these modifiers held, the base class gets the key, and
    // its arrow keys scroll the view instead.
    if (!m_allowsSelection || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: moveSelection(CollectionViewDirection::PreviousItem); break;
    case Qt::Key_Right: moveSelection(CollectionViewDirection::NextItem); break;
    case Qt::Key_Up: moveSelection(CollectionViewDirection::RowAbove); break;
    case Qt::Key_Down: moveSelection(CollectionViewDirection::RowBelow); break;
    default:
        // Return, Space and the rest belong to whoever holds the view.
        event->ignore();
        return;
    }
    // Accepted even when there was no next item, so an arrow key pressed at the edge does not
    // travel on to the parent.
    event->accept();
}

} // namespace sm
