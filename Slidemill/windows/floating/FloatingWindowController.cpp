/*
 * Keeps one slide of a presentation on show in a floating window. Selection changes, deck edits
 * and clicks settle m_slideIndex first and then call updateSlide, which refreshes the picture,
 * live slide, warnings, progress and step buttons from that index. Thumbnails arrive through a
 * callback, so the index is compared again on arrival. A close by the user is only reported,
 * through closeRequested, and whoever owns the controller acts on it.
 */
#include "windows/floating/FloatingWindowController.h"

#include "document/PresentationState.h"
#include "foundation/Services.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/assets/PresentationThumbnailsManager.h"
#include "rendering/assets/ThumbnailSizeProvider.h"
#include "toolkit/ProgressView.h"
#include "toolkit/ViewHelpers.h"
#include "views/SlideViewWidget.h"
#include "windows/floating/FloatingSlideView.h"
#include "windows/floating/FloatingWindow.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

namespace sm {

namespace {
// The floating window's thumbnails are twice the grid's size.
constexpr double ThumbnailMultiplier = 2.0;
} // namespace

// Initialisers build on earlier members: the thumbnails manager takes m_presentation, and the
// container view takes the window as its Qt parent, which also deletes it.
FloatingWindowController::FloatingWindowController(PresentationState& presentationState, QObject* parent)
    : QObject(parent)
    , m_presentationState(presentationState)
    , m_presentation(presentationState.presentation())
    , m_slideIndex(presentationState.selectedSlideIndex())
    , m_thumbnailsManager(std::make_unique<PresentationThumbnailsManager>(
          m_presentation, std::make_unique<ThumbnailSizeProvider>(m_presentation, ThumbnailMultiplier)))
    , m_window(std::make_unique<FloatingWindow>())
    , m_containerView(new DocumentDropContainerView(m_window.get()))
    , m_floatingSlideView(new FloatingSlideView(m_containerView))
{
    m_window->setObjectName(QStringLiteral("floatingWindow"));
    m_containerView->setObjectName(QStringLiteral("containerView"));
    m_containerView->setDelegate(this);
    ConstraintHelpers::addConstraintsFittingToSuperview(*m_containerView);
    ConstraintHelpers::addConstraintsFittingToSuperview(*m_floatingSlideView);
    m_window->installEventFilter(this);
    connect(m_window.get(), &FloatingWindow::resizeDidEnd, this, &FloatingWindowController::adjustWindowSize);
    connect(m_window.get(), &FloatingWindow::closedByUser, this, &FloatingWindowController::closeRequested);
    // Nothing is closed here. FloatingWindowManager receives closeRequested over a queued
    // connection, so the controller is destroyed only after the button's click has been fully
    // delivered.
    connect(&m_floatingSlideView->closeButton(), &QAbstractButton::clicked, this, &FloatingWindowController::closeRequested);

    using Self = FloatingWindowController;
    connect(&m_presentation, &Presentation::slideThumbnailChanged, this, &Self::updatedSlideAtIndex);
    connect(&m_presentation, &Presentation::slidesChanged, this, &Self::slidesDidChange);
    connect(&m_presentationState, &PresentationState::selectedSlideIndexChanged, this, &Self::updateForSelectedSlide);

    // The window starts at the size of its own thumbnails.
    m_window->resize((m_presentation.thumbnailSize() * ThumbnailMultiplier).toSize());
    // Comes after the resize because it takes the window's width as given and derives the height
    // from it.
    adjustWindowSize();
    updateSlide();
}

FloatingWindowController::~FloatingWindowController()
{
    // Pending thumbnail work is cancelled while the window and its views still exist.
    m_thumbnailsManager->cancelAllThumbnailOperations();
    closeWindow();
}

QAbstractButton& FloatingWindowController::previousButton() const { return m_floatingSlideView->leftButton(); }
QAbstractButton& FloatingWindowController::nextButton() const { return m_floatingSlideView->rightButton(); }

void FloatingWindowController::showWindow()
{
    m_window->show();
    m_window->raise();
}

void FloatingWindowController::closeWindow()
{
    // The flag is up only while close() runs, which delivers the close event before returning. A
    // later close by the user finds it down again.
    m_window->m_closingProgrammatically = true;
    m_window->close();
    m_window->m_closingProgrammatically = false;
}

// Width wins and height follows: with a reference size of 1024 by 768 the aspect is 1.333, so a
// window 640 wide becomes 480 high. The minimum is set before the size is read because Qt enlarges
// a window that is smaller than its new minimum. A height that already fits causes no further
// resize.
void FloatingWindowController::adjustWindowSize()
{
    const QSizeF minimum = m_presentation.thumbnailSize();
    m_window->setMinimumSize(minimum.toSize());
    const QSizeF reference = m_presentation.referenceSize();
    const double aspect = reference.width() / reference.height();
    const QSize size = m_window->size();
    const int height = qRound(size.width() / aspect);
    if (height != size.height())
        m_window->resize(size.width(), height);
}

void FloatingWindowController::updateForSelectedSlide()
{
    // Steps made in this window are given up here: after stepping from slide 3 to 5, selecting
    // slide 4 in the slides window shows 4.
    m_slideIndex = m_presentationState.selectedSlideIndex();
    updateSlide();
}

void FloatingWindowController::slidesDidChange(const SlideDeckDiffPtr& diff)
{
    // This window's own thumbnails of replaced slides go first.
    if (diff)
        m_thumbnailsManager->slidesDidChange(*diff);
    // A missing diff, or one without indexes, counts as no insertions and no deletions.
    const std::vector<std::size_t> inserted = diff ? diff->insertedIndexes().value_or(std::vector<std::size_t>()) : std::vector<std::size_t>();
    const std::vector<std::size_t> deleted = diff ? diff->deletedIndexes().value_or(std::vector<std::size_t>()) : std::vector<std::size_t>();
    m_slideIndex = Presentation::indexOfSlideToPresentForIndex(m_slideIndex, inserted, deleted);
    updateSlide();
}

void FloatingWindowController::updatedSlideAtIndex(std::size_t index)
{
    if (index != m_slideIndex)
        return;
    // Must precede updateSlide, which asks the same manager and could be handed the old picture.
    m_thumbnailsManager->clearCacheEntryForSlideIndex(index);
    updateSlide();
}

void FloatingWindowController::nextSlide()
{
    // An empty deck keeps index 0.
    const std::size_t count = m_presentation.numberOfSlides();
    // The count is unsigned, so count - 1 is reached only when there is a slide. With 5 slides,
    // index 4 gives min(5, 4) and stays at 4.
    m_slideIndex = count > 0 ? std::min(m_slideIndex + 1, count - 1) : 0;
    updateSlide();
}

void FloatingWindowController::previousSlide()
{
    // The index is unsigned and would wrap round below 0.
    if (m_slideIndex > 0)
        --m_slideIndex;
    updateSlide();
}

void FloatingWindowController::updateSlide()
{
    const std::size_t index = m_slideIndex;
    // Becomes null when the controller is destroyed, so a callback that outlives it does nothing.
    QPointer<FloatingWindowController> self(this);
    m_thumbnailsManager->thumbnailForSlideAtIndex(index, [self, index](const Image& thumbnail) {
        // A late thumbnail of a slide the window has left is dropped.
        if (self && self->m_slideIndex == index)
            self->m_floatingSlideView->setThumbnail(thumbnail);
    });
    // May be null, as in an empty deck; warnings are then empty and progress is 0.
    const SlidePtr slide = m_presentation.slideAtIndex(index);
    m_floatingSlideView->slideView().slideView().configureForSlide(slide, m_presentation, std::nullopt);
    m_floatingSlideView->setWarnings(slide ? slide->warningsWithAssetProvider(&Services::current().assetCache()) : QStringList());
    ProgressView& progress = m_floatingSlideView->progressView();
    progress.setNotificationEmitter(slide);
    progress.setFractionCompleted(slide ? m_presentation.assetLoadingProgressForSlide(*slide) : 0.0, false);
    updateButtonsForSlideIndex();
}

void FloatingWindowController::updateButtonsForSlideIndex()
{
    const std::size_t count = m_presentation.numberOfSlides();
    previousButton().setHidden(m_slideIndex == 0);
    // Nothing to go to in an empty deck either.
    nextButton().setHidden(count == 0 || m_slideIndex + 1 >= count);
}

void FloatingWindowController::containerViewDraggedImagesWithPaths(const QList<QUrl>& urls)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(m_presentation.markdownForImageURLs(urls));
}

// Turns clicks on the window into steps. In a window 640 wide, a click at x = 320 goes forward and
// one at 319 goes back. The slide view's geometry is relative to the container, which is fitted to
// the window, so both share coordinates. Events are passed on to the base class even after a step,
// leaving the window free to handle them too.
bool FloatingWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window.get())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        m_mouseDownLocation = static_cast<QMouseEvent*>(event)->position();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // Only a click where the press was: a drag moved the window.
        const QPointF location = static_cast<QMouseEvent*>(event)->position();
        if (location == m_mouseDownLocation && m_floatingSlideView->geometry().contains(location.toPoint())) {
            if (location.x() >= m_window->width() / 2.0)
                nextSlide();
            else
                previousSlide();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace sm
