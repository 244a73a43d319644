#pragma once
// The controller of one presentation's slides window. It takes the
// document's presentation and makes its navigation state when it gets its
// document, builds
// the window (menus, the grid/preview switch, the notification bar over the
// slides grid, the progress overlay over both), wires the views to the
// presentation's signals, shows the document's read problem over the slides and
// asks for folder access through the notification bar.
//
// The document owns its controller and its presentation; the controller
// owns the window and the state. Main thread only.

#include "document/Document.h"
#include "document/DocumentWindowController.h"
#include "platform/NotificationCenter.h"
#include "themes/AspectRatio.h"
#include "themes/Theme.h"
#include "windows/drop/DocumentDropContainerView.h"
#include "windows/presenting/PresentationModeWindowDelegate.h"
#include "windows/preview/PreviewModeContainerView.h"
#include "windows/slides/PreviewTransition.h"
#include "windows/slides/SlidesCollectionViewController.h"
#include "windows/slides/SlidesWindowMenus.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>

class QAction;
class QKeyEvent;
class QButtonGroup;
class QMenu;
class QPropertyAnimation;
class QToolButton;

namespace sm {

class ExportFlowController;
class NotificationsViewController;
class Presentation;
class PresentingCoordinator;
class PresentationState;
class ProgressOverlayView;
class SlidesCollectionView;
class SlidesContainerView;
class SlidesWindow;
class ThemePickerCoordinator;

class SlidesWindowController : public QObject,
                               public DocumentWindowController,
                               public SlidesCollectionViewControllerDelegate,
                               public PresentationModeWindowDelegate,
                               public DocumentContainerViewDelegate {
    Q_OBJECT
public:
    // What the slide area shows.
    enum class State : quint64 { Grid = 0,
                                 Preview = 1 };

    explicit SlidesWindowController(QObject* parent = nullptr);
    ~SlidesWindowController() override;

    // Held weakly (the document holds this controller). The first document
    // makes the presentation and its state.
    Document* markdownDocument() const { return m_document.data(); }
    void setDocument(Document* document);
    // Only when there is no presentation yet.
    void generatePresentationForCurrentDocument();

    // The window, built with all its parts on first use.
    SlidesWindow& slidesWindow();
    bool isWindowLoaded() const { return m_window != nullptr; }
    // Shows the window in front, with the grid focused.
    void showWindow();

    State state() const { return m_state; }
    const std::shared_ptr<Presentation>& presentation() const { return m_presentation; }
    PresentationState* presentationState() const { return m_presentationState.get(); }
    SlidesCollectionViewController* slidesCollectionController() const { return m_slidesCollectionController.get(); }
    SlidesCollectionView* collectionView() const;
    NotificationsViewController* notificationsViewController() const { return m_notificationsViewController; }
    SlidesContainerView* containerView() const { return m_containerView; }
    ProgressOverlayView* progressOverlay() const;
    // Segment 0 the grid, segment 1 the single-slide preview.
    QButtonGroup* windowModeSegmentedControl() const { return m_windowModeSegmentedControl; }
    // The window's menus; null until the window is built.
    SlidesWindowMenus* windowMenus() const { return m_menus.data(); }

    bool shouldAskForSandboxPermission() const { return m_shouldAskForSandboxPermission; }

    // DocumentWindowController
    void setShouldAskForSandboxPermission(bool shouldAsk) override;
    QObject* window() const override;
    std::uint64_t slideIndex() const override;
    void setSlideIndex(std::optional<std::size_t> index) override;
    std::vector<ScriptSlide> scriptSlides() const override;
    void startSlideshow() override;
    void rehearseSlideshow() override;

    // Enables each menu item whose command can run now: Copy needs a
    // selected slide, Next and Previous Theme a neighbouring theme and no
    // presentation running; the commands whose parts are not built yet
    // cannot run.
    void validateMenuItems();

    void slideCollectionViewControllerDidDoubleClickSlideAtIndex(SlidesCollectionViewController& controller, std::size_t index) override;

    // The grid and the single-slide preview. A change of state zooms
    // between the two; while it runs (transitioning) both changes are
    // refused. The segmented control follows the state.
    void setState(State state);
    // The zoom (its length: zero changes the state at once).
    PreviewTransition& previewTransition() { return m_previewTransition; }
    // Exists in the preview state and during both zooms.
    PreviewModeContainerView* previewModeContainerView() const { return m_previewModeContainerView; }
    // From the grid: the preview of the selected slide when its thumbnail
    // is in view, else only scrolls to it. From the preview: the grid.
    void togglePreviewMode(QObject* sender = nullptr);
    void enterPreviewModeForSlideAtIndex(qint64 index);
    void leavePreviewMode();
    void addSlidePreviewView();
    void didSelectSegmentedControl();

    // Commands, each told to the analytics first with where it came from.
    // Puts the selected slide on the clipboard.
    void copy(QObject* sender = nullptr);
    // Shows the presentation file in the file manager.
    void showInFileManager(QObject* sender = nullptr);
    // The aspect-ratio menu items: checked by the presentation's ratio;
    // choosing one sets its ratio on the next turn of the event loop, also
    // when it is already checked.
    bool is16By9() const;
    bool is4By3() const;
    void setIs16By9(bool);
    void setIs4By3(bool);
    void setAspectRatio(AspectRatio aspectRatio);
    // Opens the presentation file in the outside editor (the chooser first
    // when there is none); an editor that cannot be started is said in an
    // alert on the window.
    void edit(QObject* sender = nullptr);
    // Starts the export sheets.
    void exportSlides(QObject* sender = nullptr);
    void beginExport();
    // Dropped images become Markdown image lines on the clipboard.
    void containerViewDraggedImagesWithPaths(const QList<QUrl>& urls) override;

    // Presenting and rehearsing, full screen (PresentationModeController).
    // Entering removes the preview (the state stays) and does nothing while
    // presenting; leaving builds the preview again when the state is the
    // preview's, and focuses it or the grid.
    void enterPresentationModeInPracticeMode(bool practice);
    void leavePresentationMode();
    // The presentation mode while presenting or rehearsing.
    PresentingCoordinator& presenting() const { return *m_presenting; }
    // Esc: ends presenting, else leaves the preview.
    void cancelOperation() override;

    // The theme picker: the strip above the slide area, kept in step with
    // the presentation's theme both ways.
    ThemePickerCoordinator& themePicker() const { return *m_themePicker; }
    // Next and Previous Theme: nothing while presenting.
    void nextTheme(QObject* sender = nullptr);
    void previousTheme(QObject* sender = nullptr);

public slots:
    // The notification bar's button: asks for the folders of the media
    // files the program cannot read.
    void getSandboxPermission();
    void updateNotification();

signals:
    void windowWillClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void setupMenus();
    void setupToolbar();
    void setupNotificationsView();
    void setupCollectionView();
    void updateReadProblem();
    // The grid selects the state's slide once, when the first deck arrives.
    void selectSlideOfFirstDeck();
    void raiseReadProblemAbovePreview();
    void setupWindowCommandMenuItems();
    void setupEditExportAndDropZone();
    void showEditorFailureAlert();
    void updateAspectRatioMenuItems();
    // Keys, double clicks and pinches that the focused view left unhandled.
    bool handleKeyDown(QKeyEvent& event);
    bool handleUnhandledWindowEvent(QEvent& event);
    void finishEnteringPreviewMode();
    void zoomBetweenStates(PreviewTransition::Direction direction, const QRectF& thumbnail, std::function<void()> completion);
    void finishLeavingPreviewMode();
    // The screens changed: presenting ends, and the window leaves full screen.
    void displaysDidChange();
    void leaveFullscreenMode();
    void setupThemePicker();
    // A picked theme shows at once in the preview's live slide.
    void reloadPreviewSlide();

    QPointer<Document> m_document;
    std::shared_ptr<Presentation> m_presentation;
    std::unique_ptr<PresentationState> m_presentationState;
    std::unique_ptr<SlidesCollectionViewController> m_slidesCollectionController;
    std::unique_ptr<SlidesWindow> m_window;
    SlidesContainerView* m_containerView = nullptr;
    NotificationsViewController* m_notificationsViewController = nullptr;
    QButtonGroup* m_windowModeSegmentedControl = nullptr;
    QPointer<SlidesWindowMenus> m_menus;
    State m_state = State::Grid;
    bool m_shouldAskForSandboxPermission = false;
    bool m_appliedFirstDeck = false;
    PreviewTransition m_previewTransition;
    QPointer<PreviewModeContainerView> m_previewModeContainerView;
    std::unique_ptr<PresentingCoordinator> m_presenting;
    std::unique_ptr<ExportFlowController> m_exportFlowController;
    std::unique_ptr<ThemePickerCoordinator> m_themePicker;
};

} // namespace sm
