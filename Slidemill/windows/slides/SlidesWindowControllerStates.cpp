// The slides window's two states, the grid and the single-slide preview,
// the zoom between them and the input that drives them.
#include "windows/slides/SlidesWindowController.h"

#include "document/KeyBindings.h"
#include "document/PresentationState.h"
#include "toolkit/ProgressOverlayView.h"
#include "windows/presenting/PresentationView.h"
#include "windows/preview/PreviewModeContainerView.h"
#include "windows/preview/PreviewModeViewController.h"
#include "windows/slides/SlidesCollectionView.h"
#include "windows/slides/SlidesContainerView.h"
#include "windows/slides/SlidesWindow.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLayout>
#include <QNativeGestureEvent>

namespace sm {

namespace {

// A grid cell is its thumbnail with this margin on every side.
constexpr double cellMargin = 10;

} // namespace

// The control's button ids are the State values as integers; an id without a button is skipped.
// m_state is written first, so whatever the button's signals run already sees the new state.
void SlidesWindowController::setState(State state)
{
    m_state = state;
    if (m_windowModeSegmentedControl) {
        if (QAbstractButton* segment = m_windowModeSegmentedControl->button(int(state)))
            segment->setChecked(true);
    }
}

// Of several selected slides the first index path counts; with none selected the grid stays as it
// is. The sender is not used.
void SlidesWindowController::togglePreviewMode(QObject*)
{
    if (m_state == State::Preview) {
        leavePreviewMode();
        return;
    }
    SlidesCollectionView* grid = collectionView();
    if (!grid)
        return;
    const std::vector<CollectionViewIndexPath> selection = grid->selectionIndexPaths();
    if (selection.empty())
        return;
    const CollectionViewIndexPath item = selection.front();
    // Pending layout is finished first, so that the list of visible items below matches the grid's
    // present scroll position and size.
    grid->layoutIfNeeded();
    const std::vector<CollectionViewIndexPath> visible = grid->indexPathsForVisibleItems();
    if (std::find(visible.begin(), visible.end(), item) != visible.end()) {
        enterPreviewModeForSlideAtIndex(qint64(item.item));
        return;
    }
    // Out of view: only brought into view; the next toggle enters.
    grid->scrollRectToVisible(grid->rectForItemAtIndexPath(item));
}

// Used both on entering the preview and on coming back from presenting. It leaves m_state and the
// focus to its callers.
void SlidesWindowController::addSlidePreviewView()
{
    if (!m_containerView || !m_presentationState)
        return;
    // An earlier preview goes first, so two never lie over the slide area at once.
    delete m_previewModeContainerView.data();
    auto* presentationView = new PresentationView(*m_presentationState);
    presentationView->setObjectName(QStringLiteral("presentationView"));
    presentationView->setSlideViewController(std::make_unique<PreviewModeViewController>());
    m_previewModeContainerView = new PreviewModeContainerView(*m_presentationState, m_containerView);
    m_previewModeContainerView->setPresentationView(presentationView);
    m_previewModeContainerView->setGeometry(m_containerView->rect());
    m_previewModeContainerView->show();
    // The order makes the stack: the preview covers the grid, the progress overlay comes above the
    // preview, and the read problem is raised last.
    m_previewModeContainerView->raise();
    m_containerView->progressOverlay().raise();
    raiseReadProblemAbovePreview();
    // It follows the slide area's size through the event filter.
    presentationView->reloadSlide();
}

// m_state stays Grid until the zoom ends, so the check for a running transition is what stops a
// second entry in the meantime.
void SlidesWindowController::enterPreviewModeForSlideAtIndex(qint64 index)
{
    if (m_state != State::Grid || m_previewTransition.isRunning() || !m_containerView)
        return;
    // Built before the zoom, because zoomBetweenStates() takes the slide container from this view.
    addSlidePreviewView();

    SlidesCollectionView* grid = collectionView();
    // A negative index becomes 0 before the conversion to an unsigned type, where -1 would turn
    // into a huge number.
    const auto item = CollectionViewIndexPath::indexPathForItem(std::size_t(std::max<qint64>(index, 0)));
    // Stays empty when the grid has no cell for the slide. Otherwise the margin comes off each
    // side: a cell at (0, 0) of 220 by 145 gives a thumbnail at (10, 10) of 200 by 125.
    QRectF r;
    if (grid && grid->cellForItemAtIndexPath(item))
        r = grid->rectForItemAtIndexPath(item).adjusted(cellMargin, cellMargin, -cellMargin, -cellMargin);
    zoomBetweenStates(PreviewTransition::Direction::IntoPreview, r, [this] { finishEnteringPreviewMode(); });
}

// The grid is hidden only now, since the zoom was given its viewport and may still need it on
// screen.
void SlidesWindowController::finishEnteringPreviewMode()
{
    setState(State::Preview);
    if (SlidesCollectionView* grid = collectionView())
        grid->hide();
    if (m_previewModeContainerView)
        m_previewModeContainerView->setFocus(Qt::OtherFocusReason);
}

void SlidesWindowController::leavePreviewMode()
{
    if (m_state != State::Preview || m_previewTransition.isRunning())
        return;
    QRectF r;
    if (SlidesCollectionView* grid = collectionView()) {
        // The grid was hidden in the preview, so it is shown and laid out again before its
        // rectangles are read. Scrolling to the selected slide must also come before the zoom,
        // which takes the scroll offset when it starts.
        grid->show();
        if (QLayout* layout = m_containerView->layout())
            layout->activate();
        const auto item = CollectionViewIndexPath::indexPathForItem(std::size_t(m_presentationState->selectedSlideIndex()));
        const QRectF itemRect = grid->rectForItemAtIndexPath(item);
        grid->scrollRectToVisible(itemRect);
        grid->layoutIfNeeded();
        // An empty rectangle is not adjusted: taking 10 from each side of a width of 0 would give
        // -20.
        if (!itemRect.isEmpty())
            r = itemRect.adjusted(cellMargin, cellMargin, -cellMargin, -cellMargin);
    }
    zoomBetweenStates(PreviewTransition::Direction::OutToGrid, r, [this] { finishLeavingPreviewMode(); });
}

// The preview is deleted only after the zoom, which was given its slide container. The grid then
// takes the focus, so keys reach it again.
void SlidesWindowController::finishLeavingPreviewMode()
{
    setState(State::Grid);
    delete m_previewModeContainerView.data();
    if (SlidesCollectionView* grid = collectionView())
        grid->setFocus(Qt::OtherFocusReason);
}

// The scene is a snapshot of this moment: callers must have built the preview, laid out the grid
// and scrolled it before. Views that do not exist are passed as null, and a missing grid gives a
// scroll offset of (0, 0).
void SlidesWindowController::zoomBetweenStates(PreviewTransition::Direction direction, const QRectF& thumbnail,
                                               std::function<void()> completion)
{
    SlidesCollectionView* grid = collectionView();
    PresentationView* presentationView = m_previewModeContainerView ? m_previewModeContainerView->presentationView() : nullptr;
    PreviewTransition::Scene scene;
    scene.slideArea = m_containerView;
    scene.gridViewport = grid ? grid->viewport() : nullptr;
    scene.gridScrollOffset = grid ? grid->visibleRect().topLeft() : QPointF();
    scene.slideContainer = presentationView ? presentationView->slideContainer() : nullptr;
    scene.thumbnail = thumbnail;
    m_previewTransition.run(direction, scene, std::move(completion));
}

void SlidesWindowController::didSelectSegmentedControl()
{
    if (!m_windowModeSegmentedControl)
        return;
    // The control already shows the clicked segment while m_state holds the old state. Equal ids
    // mean the current segment was clicked, and nothing is toggled. When a zoom has started, its
    // completion sets the control instead.
    if (m_windowModeSegmentedControl->checkedId() != int(m_state))
        togglePreviewMode(m_windowModeSegmentedControl);
    // A toggle that was refused or only scrolled leaves the state as it
    // was: the control shows it again.
    if (!m_previewTransition.isRunning())
        setState(m_state);
}

bool SlidesWindowController::handleKeyDown(QKeyEvent& event)
{
    // Checked ahead of the key bindings and only without modifiers, so Shift+F5 does not start the
    // slideshow here.
    if (event.key() == Qt::Key_F5 && event.modifiers() == Qt::NoModifier) {
        startSlideshow();
        return true;
    }
    const std::vector<BoundKeyCommand> commands = KeyBindings::commandsForKeyEvent(event);
    for (const BoundKeyCommand& command : commands) {
        switch (command.command) {
        case KeyCommand::InsertNewline:
            togglePreviewMode();
            break;
        case KeyCommand::InsertText:
            // Only text beginning with a space toggles; other typed text does nothing.
            if (command.text.startsWith(QLatin1Char(' ')))
                togglePreviewMode();
            break;
        case KeyCommand::CancelOperation:
            cancelOperation();
            break;
        // Moving is the grid's and the preview's; what reaches the window
        // was theirs to ignore.
        case KeyCommand::MoveRight:
        case KeyCommand::MoveLeft:
        case KeyCommand::MoveUp:
        case KeyCommand::MoveDown:
        case KeyCommand::ScrollPageDown:
        case KeyCommand::ScrollPageUp:
        case KeyCommand::DeleteBackward:
        case KeyCommand::MoveToBeginningOfLine:
        case KeyCommand::MoveToEndOfLine:
        case KeyCommand::MoveToBeginningOfDocument:
        case KeyCommand::MoveToEndOfDocument:
        case KeyCommand::ScrollToBeginningOfDocument:
        case KeyCommand::ScrollToEndOfDocument:
            break;
        }
    }
    // True for any bound key, even one whose command did nothing above; false only when the key
    // has no binding.
    return !commands.empty();
}

// The result tells the caller whether the event was used up here.
bool SlidesWindowController::handleUnhandledWindowEvent(QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
        return handleKeyDown(static_cast<QKeyEvent&>(event));
    case QEvent::MouseButtonDblClick: {
        if (m_state != State::Preview || !m_previewModeContainerView)
            return false;
        const auto& mouse = static_cast<QMouseEvent&>(event);
        // The position is relative to the window and must be moved into the preview's coordinates.
        // With the preview at (0, 40), a double click at (100, 30) becomes (100, -10), which lies
        // outside, and is not taken.
        const QPoint inPreview = m_previewModeContainerView->mapFrom(m_window.get(), mouse.position().toPoint());
        if (!m_previewModeContainerView->rect().contains(inPreview))
            return false;
        leavePreviewMode();
        return true;
    }
    case QEvent::NativeGesture: {
        const auto& gesture = static_cast<QNativeGestureEvent&>(event);
        if (gesture.gestureType() != Qt::ZoomNativeGesture || m_state != State::Preview)
            return false;
        // Pinching in goes back to the grid; spreading does nothing.
        if (gesture.value() < 0)
            leavePreviewMode();
        // Spreading counts as handled too, although it changes nothing.
        return true;
    }
    default:
        return false;
    }
}

} // namespace sm
