/*
 * Builds a slides window on first request and keeps it in step with its document. setDocument
 * takes the presentation and makes the state, slidesWindow makes the window, and buildWindow fills
 * it in steps that rely on earlier ones. From then on signals and an application-wide event filter
 * drive it: they update the read-problem strip, the first selection, the menu items and the
 * preview's size. Several methods can be called before the window or the presentation exists, so
 * they test their pointers first, and buildWindow catches up on what was skipped.
 */
#include "windows/slides/SlidesWindowController.h"

#include "analytics/Analytics.h"
#include "document/Document.h"
#include "document/Presentation.h"
#include "document/PresentationState.h"
#include "foundation/ImageInterfaceArt.h"
#include "foundation/Services.h"
#include "toolkit/FlatButton.h"
#include "toolkit/ImageIcon.h"
#include "toolkit/NotificationItem.h"
#include "toolkit/NotificationsViewController.h"
#include "toolkit/ProgressOverlayView.h"
#include "toolkit/WarningView.h"
#include "windows/export/ExportFlowController.h"
#include "windows/floating/FloatingWindowManager.h"
#include "windows/presenting/PresentationModeController.h"
#include "windows/preview/PreviewModeContainerView.h"
#include "windows/slides/PresentingCoordinator.h"
#include "windows/slides/SlidesCollectionView.h"
#include "windows/slides/SlidesContainerView.h"
#include "windows/slides/SlidesWindow.h"
#include "windows/slides/SlidesWindowMenus.h"
#include "windows/slides/ThemePickerCoordinator.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

namespace sm {

SlidesWindowController::SlidesWindowController(QObject* parent)
    : QObject(parent)
    , m_presenting(std::make_unique<PresentingCoordinator>(*this))
    , m_themePicker(std::make_unique<ThemePickerCoordinator>())
{
    connect(m_presenting.get(), &PresentingCoordinator::displaysChanged, this, &SlidesWindowController::displaysDidChange);
    connect(m_themePicker.get(), &ThemePickerCoordinator::themePicked, this, &SlidesWindowController::reloadPreviewSlide);
}

SlidesWindowController::~SlidesWindowController()
{
    // Taken off first, so that events sent while the views go away no longer reach eventFilter.
    // Removing a filter that was never installed, as when no window was built, does nothing.
    if (qApp)
        qApp->removeEventFilter(this);
    // The views of a presentation that has just ended go at once: they
    // show the state, which goes with this controller.
    m_presenting->tearDown();
    // The window and its views go before the grid's controller and the
    // presentation they read.
    m_window.reset();
}

void SlidesWindowController::setDocument(Document* document)
{
    m_document = document;
    generatePresentationForCurrentDocument();
    // UniqueConnection keeps a second call with the same document from running updateReadProblem
    // twice for one change.
    if (m_document)
        connect(m_document, &Document::readProblemChanged, this, &SlidesWindowController::updateReadProblem, Qt::UniqueConnection);
}

void SlidesWindowController::generatePresentationForCurrentDocument()
{
    // Reached from both setDocument and buildWindow. The early return makes the rest run once, so
    // the state with its selection is kept and the opening is logged a single time.
    if (m_presentation || !m_document)
        return;
    m_presentation = m_document->presentation();
    m_presentationState = std::make_unique<PresentationState>(*m_presentation);
    m_themePicker->setPresentation(*m_presentation);
    Services::current().analytics().logSlideWindowOpenedForPresentation(*m_presentation);
}

SlidesWindow& SlidesWindowController::slidesWindow()
{
    if (!m_window) {
        // m_window has to be set before buildWindow runs, because the setup steps reach the window
        // through it.
        m_window = std::make_unique<SlidesWindow>();
        m_window->setWindowController(this);
        buildWindow();
    }
    return *m_window;
}

void SlidesWindowController::showWindow()
{
    SlidesWindow& window = slidesWindow();
    window.show();
    window.raise();
    window.activateWindow();
    // There is no grid when the window was built without a presentation; the focus then stays
    // where it is.
    if (SlidesCollectionView* grid = collectionView())
        grid->setFocus(Qt::OtherFocusReason);
}

SlidesCollectionView* SlidesWindowController::collectionView() const
{
    return m_slidesCollectionController ? m_slidesCollectionController->collectionView() : nullptr;
}

// Null until buildWindow has made the container, which owns the overlay.
ProgressOverlayView* SlidesWindowController::progressOverlay() const
{
    return m_containerView ? &m_containerView->progressOverlay() : nullptr;
}

QObject* SlidesWindowController::window() const
{
    return m_window.get();
}

void SlidesWindowController::buildWindow()
{
    generatePresentationForCurrentDocument();
    SlidesWindow& window = *m_window;
    // No document, or a URL that is not a local file, gives an empty name, and the title falls
    // back to the program's own.
    const QString fileName = m_document ? QFileInfo(m_document->fileURL().toLocalFile()).fileName() : QString();
    window.setWindowTitle(fileName.isEmpty() ? QStringLiteral("Slidemill") : fileName);
    if (m_document)
        window.setWindowFilePath(m_document->fileURL().toLocalFile());
    // Three columns of thumbnails with their gaps, and room for two rows.
    window.resize(980, 640);
    // One signal is chained to the other, so listeners of the controller hear of the close without
    // knowing the window.
    connect(&window, &SlidesWindow::windowWillClose, this, &SlidesWindowController::windowWillClose);

    // Made without a parent; setCentralWidget below hands it to the window, which deletes it. The
    // bar and the grid are placed into it later, so it has to exist before those steps.
    m_containerView = new SlidesContainerView;
    m_containerView->setObjectName(QStringLiteral("containerView"));
    window.setCentralWidget(m_containerView);

    setupMenus();
    setupToolbar();
    setupNotificationsView();
    setupCollectionView();
    // A problem reported before the container existed was skipped by the early return in
    // updateReadProblem, so the current one is fetched here.
    updateReadProblem();
    setupThemePicker();
    // The flag may have been set before there was a bar to show it in; updateNotification returned
    // at once then, and the stored flag is applied now.
    if (m_shouldAskForSandboxPermission)
        updateNotification();
    // Shortcuts fire only for enabled items: check them first.
    qApp->installEventFilter(this);
}

void SlidesWindowController::setupMenus()
{
    // The window owns the menus and their items.
    m_menus = new SlidesWindowMenus(*m_window->menuBar(), m_window.get());
    connect(m_menus->close, &QAction::triggered, m_window.get(), &QWidget::close);
    FloatingWindowManager::bindMenuItem(*m_menus->floatingWindow);
    connect(m_menus->present, &QAction::triggered, this, &SlidesWindowController::startSlideshow);
    connect(m_menus->rehearse, &QAction::triggered, this, &SlidesWindowController::rehearseSlideshow);
    setupWindowCommandMenuItems();
    setupEditExportAndDropZone();
    connect(m_menus, &SlidesWindowMenus::aboutToShow, this, &SlidesWindowController::validateMenuItems);
    // Gives the items their right state from the start, before aboutToShow first fires.
    validateMenuItems();
}

void SlidesWindowController::setupToolbar()
{
    QToolBar* toolbar = m_window->addToolBar(tr("Slides"));
    toolbar->setObjectName(QStringLiteral("slidesToolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar->setIconSize(QSize(18, 14));

    // The button ids are the segment numbers and equal the values of State: 0 for Grid, 1 for
    // Preview. Reordering the segments below would break that match.
    m_windowModeSegmentedControl = new QButtonGroup(toolbar);
    m_windowModeSegmentedControl->setExclusive(true);
    const struct {
        Image image;
        QString name;
    } segments[] = {
        {SlidemillImages::iconViewTemplateImage(), tr("All Slides")},
        {SlidemillImages::flowViewTemplateImage(), tr("Single Slide")},
    };
    for (int segment = 0; segment < 2; ++segment) {
        auto* button = new QToolButton(toolbar);
        button->setCheckable(true);
        button->setIcon(iconFromImage(segments[segment].image));
        button->setToolTip(segments[segment].name);
        button->setAccessibleName(segments[segment].name);
        // A click on a segment leaves the keyboard focus in the view that has it.
        button->setFocusPolicy(Qt::NoFocus);
        m_windowModeSegmentedControl->addButton(button, segment);
        toolbar->addWidget(button);
    }
    // idClicked answers to clicks and not to setChecked, so checking a button from code does not
    // run didSelectSegmentedControl.
    m_windowModeSegmentedControl->button(0)->setChecked(true);
    connect(m_windowModeSegmentedControl, &QButtonGroup::idClicked, this, &SlidesWindowController::didSelectSegmentedControl);
}

void SlidesWindowController::setupNotificationsView()
{
    m_notificationsViewController = new NotificationsViewController(m_containerView);
    // The bar's button sends its action to this controller.
    m_notificationsViewController->notificationsView().button().setTarget(this);
    m_containerView->setNotificationsView(&m_notificationsViewController->view());
}

void SlidesWindowController::setupCollectionView()
{
    // Without a presentation no grid is made: collectionView() stays null, and the container holds
    // just the bar and the strip.
    if (!m_presentation)
        return;
    // Has to come before the connect below: Qt calls slots in the order of connection, and the
    // selection needs a grid that already shows the new deck.
    m_slidesCollectionController = std::make_unique<SlidesCollectionViewController>(*m_presentation, *m_presentationState);
    m_slidesCollectionController->setDelegate(this);
    // After the grid followed the deck.
    connect(m_presentation.get(), &Presentation::slidesChanged, this, &SlidesWindowController::selectSlideOfFirstDeck);
    SlidesCollectionView& grid = m_slidesCollectionController->view();
    m_containerView->setSlidesView(&grid);
    // Focus given to the window itself goes on to the grid, so keys work there without a click.
    m_window->setFocusProxy(&grid);
    grid.setFocus(Qt::OtherFocusReason);
}

void SlidesWindowController::selectSlideOfFirstDeck()
{
    // Later decks stop here, so a changed file does not apply the state's slide again. The flag
    // goes up before the call below, so a slidesChanged raised during it would not select twice.
    if (m_appliedFirstDeck || !m_slidesCollectionController)
        return;
    m_appliedFirstDeck = true;
    m_slidesCollectionController->selectSlideOfPresentationState();
}

void SlidesWindowController::setShouldAskForSandboxPermission(bool shouldAsk)
{
    m_shouldAskForSandboxPermission = shouldAsk;
    updateNotification();
}

void SlidesWindowController::updateNotification()
{
    // Before the window is built there is no bar. The flag keeps its value until buildWindow calls
    // this again.
    if (!m_notificationsViewController)
        return;
    if (!m_shouldAskForSandboxPermission) {
        m_notificationsViewController->dismissCurrentNotification(true);
        return;
    }
    // The action string has to match the name of the slot getSandboxPermission, as the button's
    // target is this controller; renaming the slot means changing the string too. Without a
    // document the title is empty and the second argument false.
    const Document* document = m_document.data();
    const NotificationItem item{document ? document->missingPermissionsNotificationTitle() : QString(), QStringLiteral("Open"),
                                QByteArrayLiteral("getSandboxPermission"),
                                NotificationsViewControllerConfiguration::missingPermissionsConfiguration()};
    m_notificationsViewController->showNotificationItem(item, document && document->finishedInitialLoad());
}

void SlidesWindowController::getSandboxPermission()
{
    if (m_document)
        m_document->askForImagePermissionIfNeeded();
}

void SlidesWindowController::updateReadProblem()
{
    // Before the window is built, neither the strip nor the presenting side is told of a problem.
    if (!m_containerView)
        return;
    const QString problem = m_document ? m_document->readProblem() : QString();
    WarningView& strip = m_containerView->readProblemView();
    // An empty problem clears the old text as well as hiding the strip, so a message that no
    // longer holds is not left in it.
    strip.setWarnings(problem.isEmpty() ? QStringList() : QStringList{problem});
    strip.setVisible(!problem.isEmpty());
    raiseReadProblemAbovePreview();
    m_presenting->setReadProblem(problem);
}

void SlidesWindowController::raiseReadProblemAbovePreview()
{
    if (!m_containerView || !m_previewModeContainerView)
        return;
    // The preview covers the slide area; the strip stays in sight over its
    // top edge, under the progress overlay.
    m_containerView->readProblemView().raise();
    // The view raised last lies on top, so swapping the two calls would put the strip over the
    // overlay.
    m_containerView->progressOverlay().raise();
}

// 0 is also the answer while there is no state.
std::uint64_t SlidesWindowController::slideIndex() const
{
    return m_presentationState ? m_presentationState->selectedSlideIndex() : 0;
}

// An empty index is passed on as it is; without a state the request is dropped.
void SlidesWindowController::setSlideIndex(std::optional<std::size_t> index)
{
    if (m_presentationState)
        m_presentationState->selectSlideAtIndex(index);
}

// The list is a snapshot with zero-based indexes: a deck of 3 slides gives entries for 0, 1 and 2,
// and a later change of the deck does not alter a list already returned.
std::vector<ScriptSlide> SlidesWindowController::scriptSlides() const
{
    std::vector<ScriptSlide> slides;
    if (!m_presentation)
        return slides;
    for (std::size_t index = 0; index < m_presentation->numberOfSlides(); ++index)
        slides.emplace_back(m_presentation, index);
    return slides;
}

void SlidesWindowController::startSlideshow()
{
    enterPresentationModeInPracticeMode(false);
}

void SlidesWindowController::rehearseSlideshow()
{
    enterPresentationModeInPracticeMode(true);
}

void SlidesWindowController::validateMenuItems()
{
    if (!m_menus)
        return;
    // A missing state counts as nothing selected and not presenting: Copy is off, while the theme
    // items then depend on the picker alone.
    m_menus->copy->setEnabled(m_presentationState && m_presentationState->selectedSlide());
    const bool presenting = m_presentationState && m_presentationState->isPresenting();
    m_menus->nextTheme->setEnabled(m_themePicker->hasNextTheme() && !presenting);
    m_menus->previousTheme->setEnabled(m_themePicker->hasPreviousTheme() && !presenting);
}

// The index is not used, because togglePreviewMode goes by the selected slide.
void SlidesWindowController::slideCollectionViewControllerDidDoubleClickSlideAtIndex(SlidesCollectionViewController&, std::size_t)
{
    togglePreviewMode();
}

bool SlidesWindowController::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends ShortcutOverride to the focused widget before it matches shortcuts. Without this
    // check, Copy could still be disabled from before a slide was selected, and its shortcut would
    // not fire. The filter sees the whole application's events, so the widget's window is compared
    // to leave other windows alone.
    if (event->type() == QEvent::ShortcutOverride && m_window) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == m_window.get())
            validateMenuItems();
    }
    // What reaches the window itself was left unhandled by its views.
    if (m_window && watched == m_window.get() && handleUnhandledWindowEvent(*event))
        return true;
    // The preview is not part of the container's layout, so it is sized by hand. rect() already
    // has the new size when the Resize event arrives, and the event still goes on to the
    // container.
    if (watched == m_containerView && event->type() == QEvent::Resize && m_previewModeContainerView)
        m_previewModeContainerView->setGeometry(m_containerView->rect());
    return QObject::eventFilter(watched, event);
}

} // namespace sm
