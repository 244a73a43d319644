/*
 * Feeds the slides grid from the presentation and ties its selection to the presentation state.
 * Signals from both drive it: a new thumbnail reloads one item, a new theme or aspect ratio
 * reloads all, and a new deck goes through slidesGridUpdatesForDiff(), which picks between
 * nothing, a full reload and a batch. A batch records the items whose cells it configures, and its
 * completion uses that record to configure just the other visible cells. After a deck change has
 * been applied, the selection is taken from the state again.
 */
#include "windows/slides/SlidesCollectionViewController.h"

#include "document/PresentationState.h"
#include "foundation/MainThread.h"
#include "toolkit/CollectionViewGridLayout.h"
#include "windows/slides/SlideCell.h"
#include "windows/slides/SlidesCollectionView.h"
#include "windows/slides/SlidesGridUpdates.h"

#include <algorithm>

namespace sm {

SlidesCollectionViewController::SlidesCollectionViewController(Presentation& presentation, PresentationState& presentationState,
                                                               QObject* parent)
    : QObject(parent)
    , m_presentation(presentation)
    , m_presentationState(presentationState)
{
    using Self = SlidesCollectionViewController;
    connect(&m_presentation, &Presentation::slideThumbnailChanged, this, &Self::updatedSlideAtIndex);
    connect(&m_presentationState, &PresentationState::selectedSlideIndexChanged, this,
            &Self::updateCollectionViewSelectionFromPresentation);
    connect(&m_presentation, &Presentation::aspectRatioChanged, this, &Self::aspectRatioDidChange);
    connect(&m_presentation, &Presentation::themeChanged, this, &Self::themeDidChange);
    connect(&m_presentation, &Presentation::slidesChanged, this, &Self::presentationDidChangeSlides);
}

SlidesCollectionViewController::~SlidesCollectionViewController()
{
    // The view may belong to a parent widget and outlive the controller, so it must drop its
    // pointers to it first. It may also be gone already, which clears m_view.
    if (m_view) {
        m_view->setDelegate(nullptr);
        m_view->setDataSource(nullptr);
        // A view nobody placed goes with its controller.
        if (!m_view->parent())
            delete m_view.data();
    }
}

SlidesCollectionView& SlidesCollectionViewController::view()
{
    if (!m_view) {
        // Made without a parent; until the caller places it, the destructor is what deletes it.
        m_view = new SlidesCollectionView;
        buildView();
    }
    return *m_view;
}

SlidesCollectionView* SlidesCollectionViewController::collectionView() const
{
    return m_view.data();
}

void SlidesCollectionViewController::buildView()
{
    m_view->setDelegate(this);
    m_view->setDataSource(this);
    adjustCellSize();
}

void SlidesCollectionViewController::adjustCellSize()
{
    if (!m_view)
        return;
    const double border = 2 * SlideCell::margin;
    // The item holds the thumbnail and a margin on each side: a thumbnail of 200 by 150 needs an
    // item of 220 by 170.
    m_view->gridLayout().setItemSize(m_presentation.thumbnailSize() + QSizeF(border, border));
}

std::size_t SlidesCollectionViewController::numberOfItemsInSection(CollectionView&, std::size_t)
{
    return m_presentation.numberOfSlides();
}

CollectionViewCell* SlidesCollectionViewController::cellForItemAtIndexPath(CollectionView& collectionView, const CollectionViewIndexPath& indexPath)
{
    AssertMainThread();
    // The identifier is registered for SlideCell in the view's constructor, which is what makes
    // this cast valid.
    auto* cell = static_cast<SlideCell*>(collectionView.dequeueReusableCell(SlidesCollectionView::slideCellIdentifier, indexPath));
    configureCell(*cell, indexPath);
    // Recorded only between the start of a batch and its completion; at other times the optional
    // is empty.
    if (m_configuredInBatch)
        m_configuredInBatch->push_back(indexPath.item);
    return cell;
}

void SlidesCollectionViewController::configureCell(SlideCell& cell, const CollectionViewIndexPath& indexPath)
{
    cell.configureForSlideAtIndex(indexPath.item, m_presentation);
}

void SlidesCollectionViewController::didSelectItemAtIndexPath(CollectionView&, const CollectionViewIndexPath& indexPath)
{
    // The state's change signal may lead back to updateCollectionViewSelectionFromPresentation(),
    // which does nothing when the grid already has this item selected.
    m_presentationState.selectSlideAtIndex(std::uint64_t(indexPath.item));
}

void SlidesCollectionViewController::didDoubleClickItemAtIndexPath(CollectionView&, const CollectionViewIndexPath& indexPath)
{
    if (m_delegate)
        m_delegate->slideCollectionViewControllerDidDoubleClickSlideAtIndex(*this, indexPath.item);
}

void SlidesCollectionViewController::didEndDisplayingCell(CollectionView&, CollectionViewCell&, const CollectionViewIndexPath& indexPath)
{
    // A cell that has left the view no longer needs its picture, so its pending rendering is given
    // up.
    m_presentation.cancelThumbnailGenerationForSlideIndex(indexPath.item);
}

void SlidesCollectionViewController::updatedSlideAtIndex(std::size_t index)
{
    // The index is tested against the grid's own count, not the presentation's, since the grid can
    // only reload items it has.
    if (!m_view || index >= m_view->numberOfItemsInSection(0))
        return;
    m_view->reloadItems({{index, 0}});
}

std::vector<CollectionViewIndexPath> SlidesCollectionViewController::indexPathsForIndexes(const std::vector<std::size_t>& indexes)
{
    std::vector<CollectionViewIndexPath> indexPaths;
    indexPaths.reserve(indexes.size());
    for (std::size_t index : indexes)
        indexPaths.push_back({index, 0});
    return indexPaths;
}

void SlidesCollectionViewController::updateCollectionViewSelectionFromPresentation()
{
    if (!m_view)
        return;
    const std::vector<CollectionViewIndexPath> selected = m_view->selectionIndexPaths();
    // An empty selection counts as item 0, so a state at 0 selects nothing here;
    // selectSlideOfPresentationState() selects without comparing.
    const std::size_t current = selected.empty() ? 0 : selected.back().item;
    const std::uint64_t index = m_presentationState.selectedSlideIndex();
    if (index != current)
        m_view->selectItemAtIndexPath(CollectionViewIndexPath{std::size_t(index), 0}, CollectionViewScrollPosition::Nearest, false);
}

void SlidesCollectionViewController::selectSlideOfPresentationState()
{
    if (!m_view)
        return;
    m_view->selectItemAtIndexPath(CollectionViewIndexPath{std::size_t(m_presentationState.selectedSlideIndex()), 0},
                                  CollectionViewScrollPosition::Nearest, false);
}

void SlidesCollectionViewController::reselectSlideOfPresentationState()
{
    if (!m_view)
        return;
    const std::size_t count = m_view->numberOfItemsInSection(0);
    if (count == 0)
        return;
    // With 5 items and a state at 7 the last item, 4, is selected. The empty grid has returned
    // above, so count - 1 cannot wrap round.
    const std::size_t index = std::min<std::size_t>(std::size_t(m_presentationState.selectedSlideIndex()), count - 1);
    const std::vector<CollectionViewIndexPath> selected = m_view->selectionIndexPaths();
    // The size is tested too: a selection of several items is replaced even if the right one is
    // among them.
    if (selected.size() == 1 && selected.front().item == index)
        return;
    // Where the user scrolled stays: only the frame moves.
    m_view->selectItemAtIndexPath(CollectionViewIndexPath{index, 0}, CollectionViewScrollPosition::None, false);
}

void SlidesCollectionViewController::aspectRatioDidChange()
{
    // The item size comes first, so the reload already works with the new ratio.
    adjustCellSize();
    if (m_view)
        m_view->reloadData();
}

void SlidesCollectionViewController::themeDidChange()
{
    if (m_view)
        m_view->reloadData();
}

void SlidesCollectionViewController::presentationDidChangeSlides(const SlideDeckDiffPtr& diff)
{
    if (!diff) {
        // Without a diff there are no sets to apply, so both are passed as absent, which differs
        // from empty, and the style counts as changed.
        updateSlidesForInsertedIndexes(std::nullopt, std::nullopt, true);
        return;
    }
    updateSlidesForInsertedIndexes(diff->insertedIndexes(), diff->deletedIndexes(), diff->slideDeckOptionsChanged());
}

void SlidesCollectionViewController::updateSlidesForInsertedIndexes(const std::optional<std::vector<std::size_t>>& insertedIndexes,
                                                                    const std::optional<std::vector<std::size_t>>& deletedIndexes,
                                                                    bool styleChanged)
{
    SlidesCollectionView* view = m_view.data();
    if (!view)
        return;
    // The grid's count is the number of items it holds before this update, the presentation's the
    // number of slides it has to show after it.
    const SlidesGridUpdates updates = slidesGridUpdatesForDiff(insertedIndexes, deletedIndexes, styleChanged,
                                                               view->numberOfItemsInSection(0), m_presentation.numberOfSlides());
    switch (updates.kind) {
    case SlidesGridUpdates::Kind::Nothing:
        return;
    case SlidesGridUpdates::Kind::ReloadAll:
        view->reloadData();
        reselectSlideOfPresentationState();
        return;
    case SlidesGridUpdates::Kind::Batch:
        break;
    }
    // Slides only replaced in place move no cell: the others keep what they
    // show (configuring them again would repaint every cell in view).
    const bool cellsMoved = !updates.inserted.empty() || !updates.deleted.empty();
    // Must be set before the batch starts, or cellForItemAtIndexPath() would record nothing and
    // the completion would configure the batch's new cells a second time.
    m_configuredInBatch.emplace();
    view->performBatchUpdates(
        [&] {
            view->reloadItems(indexPathsForIndexes(updates.reloaded));
            view->insertItems(indexPathsForIndexes(updates.inserted));
            view->deleteItems(indexPathsForIndexes(updates.deleted));
        },
        [this, cellsMoved](bool) {
            // The list is moved out before the loop below, but a moved-from optional still holds a
            // value, so the reset is needed to end the recording.
            const std::vector<std::size_t> configured = std::move(m_configuredInBatch).value_or(std::vector<std::size_t>());
            m_configuredInBatch.reset();
            // The view may be gone by the time the completion runs, so it is looked up again
            // through m_view.
            if (!m_view)
                return;
            if (!cellsMoved) {
                reselectSlideOfPresentationState();
                return;
            }
            // The cells that moved show the slides now at their indexes
            // (the batch's own cells asked for theirs already).
            for (const CollectionViewIndexPath& indexPath : m_view->indexPathsForVisibleItems()) {
                // If the batch inserted item 2 and asked for its cell, 2 is skipped here, while a
                // visible cell that moved from 2 to 3 is configured for slide 3.
                if (std::find(configured.begin(), configured.end(), indexPath.item) != configured.end())
                    continue;
                // The view may have no cell for the item; then there is nothing to configure.
                if (auto* cell = static_cast<SlideCell*>(m_view->cellForItemAtIndexPath(indexPath)))
                    configureCell(*cell, indexPath);
            }
            // Done last, when the grid's items match the new deck and the state's index can be
            // clamped to its count.
            reselectSlideOfPresentationState();
        });
}

} // namespace sm
