#pragma once
// The slides grid of a slides window: one thumbnail cell per slide of the
// presentation's current deck. It keeps the grid's selection and the
// presentation state's selected slide in step both ways, follows each new
// deck through its diff (only the changed items are reloaded, inserted or
// deleted, and only visible cells are configured again), reloads everything
// on a new theme or aspect ratio (with the new cell size for the ratio), and
// reports double clicks to its delegate, the window.
//
// The view is made on first use of view(); until then every operation that
// touches the grid does nothing. Main thread only.

#include "analytics/AnalyticsSource.h"
#include "document/Presentation.h"
#include "toolkit/CollectionView.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace sm {

class PresentationState;
class SlideCell;
class SlidesCollectionView;
class SlidesCollectionViewController;

class SlidesCollectionViewControllerDelegate {
public:
    virtual ~SlidesCollectionViewControllerDelegate() = default;
    virtual void slideCollectionViewControllerDidDoubleClickSlideAtIndex(SlidesCollectionViewController& controller, std::size_t index) = 0;
};

class SlidesCollectionViewController : public QObject,
                                       public CollectionViewDataSource,
                                       public CollectionViewDelegate,
                                       public AnalyticsSource {
    Q_OBJECT
public:
    // Both must outlive the controller.
    SlidesCollectionViewController(Presentation& presentation, PresentationState& presentationState, QObject* parent = nullptr);
    ~SlidesCollectionViewController() override;

    Presentation& presentation() const { return m_presentation; }
    PresentationState& presentationState() const { return m_presentationState; }

    // A command sent from the grid reports it as its source.
    QString analyticsSourceName() const override { return QStringLiteral("slidesView"); }

    SlidesCollectionViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(SlidesCollectionViewControllerDelegate* delegate) { m_delegate = delegate; }

    // Makes the grid view on first use; the caller places it (and owns it
    // once it has a parent).
    SlidesCollectionView& view();
    // Null until the view is made (and after it is gone).
    SlidesCollectionView* collectionView() const;

    // Selects the state's slide in the grid, whatever the grid shows now
    // (the first deck of a window); nothing past the last item.
    void selectSlideOfPresentationState();
    // After the grid followed a new deck: the item of the state's slide
    // (clamped to the last one) is the selected one, so that the frame,
    // Return, Space and Copy all mean the same slide. The grid's moved or
    // deleted selection never wins over the state. No scrolling.
    void reselectSlideOfPresentationState();

    // The diff's sets of a new deck, applied to the grid.
    void updateSlidesForInsertedIndexes(const std::optional<std::vector<std::size_t>>& insertedIndexes,
                                        const std::optional<std::vector<std::size_t>>& deletedIndexes, bool styleChanged);

    static std::vector<CollectionViewIndexPath> indexPathsForIndexes(const std::vector<std::size_t>& indexes);

    // CollectionViewDataSource
    std::size_t numberOfItemsInSection(CollectionView& collectionView, std::size_t section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const CollectionViewIndexPath& indexPath) override;
    // CollectionViewDelegate
    void didSelectItemAtIndexPath(CollectionView& collectionView, const CollectionViewIndexPath& indexPath) override;
    void didDoubleClickItemAtIndexPath(CollectionView& collectionView, const CollectionViewIndexPath& indexPath) override;
    void didEndDisplayingCell(CollectionView& collectionView, CollectionViewCell& cell, const CollectionViewIndexPath& indexPath) override;
    // The slide's thumbnail was rendered again.
    void updatedSlideAtIndex(std::size_t index);

    void updateCollectionViewSelectionFromPresentation();
    void aspectRatioDidChange();
    void themeDidChange();
    // A new deck: the grid follows its diff.
    void presentationDidChangeSlides(const SlideDeckDiffPtr& diff);

private:
    void buildView();
    void adjustCellSize();
    void configureCell(SlideCell& cell, const CollectionViewIndexPath& indexPath);

    Presentation& m_presentation;
    PresentationState& m_presentationState;
    SlidesCollectionViewControllerDelegate* m_delegate = nullptr;
    QPointer<SlidesCollectionView> m_view;
    // While a batch runs: the items whose cells were configured by it.
    std::optional<std::vector<std::size_t>> m_configuredInBatch;
};

} // namespace sm
