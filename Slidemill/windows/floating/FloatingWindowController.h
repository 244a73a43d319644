#pragma once
// The floating window's content for one slides window's presentation: it
// follows that state's selected slide, yet keeps a slide index of its own,
// so that clicking the window's right or left half steps forward or back
// without moving the selection in the slides window. It shows the slide's
// thumbnail at twice the grid's size from a thumbnail source of its own
// (never waiting for or evicting the grid's), the live slide beneath it,
// the slide's loading progress and warnings. Dropped image files become
// Markdown image lines on the clipboard. Main thread only.

#include "document/Presentation.h"
#include "windows/drop/DocumentDropContainerView.h"

#include <QObject>
#include <QPointF>

#include <memory>

class QAbstractButton;

namespace sm {

class FloatingSlideView;
class FloatingWindow;
class PresentationState;
class PresentationThumbnailsManager;

class FloatingWindowController : public QObject, public DocumentContainerViewDelegate {
    Q_OBJECT
public:
    // The state (and its presentation) must outlive the controller.
    explicit FloatingWindowController(PresentationState& presentationState, QObject* parent = nullptr);
    ~FloatingWindowController() override;

    PresentationState& presentationState() const { return m_presentationState; }
    Presentation& presentation() const { return m_presentation; }
    FloatingWindow& window() const { return *m_window; }
    // The window's content: the slide view inside the drop zone.
    DocumentDropContainerView& containerView() const { return *m_containerView; }
    FloatingSlideView& floatingSlideView() const { return *m_floatingSlideView; }
    PresentationThumbnailsManager& presentationThumbnailsManager() const { return *m_thumbnailsManager; }
    QAbstractButton& previousButton() const;
    QAbstractButton& nextButton() const;

    std::size_t slideIndex() const { return m_slideIndex; }

    void showWindow();
    // Closes the window without reporting a close by the user.
    void closeWindow();

    // Minimum size the grid's thumbnail size; the presentation's aspect
    // ratio, kept at the window's width.
    void adjustWindowSize();

    // The slide's picture was rendered again.
    void updatedSlideAtIndex(std::size_t index);
    // Drops go to the clipboard as Markdown image lines.
    void containerViewDraggedImagesWithPaths(const QList<QUrl>& urls) override;

    void updateForSelectedSlide();
    void nextSlide();
    void previousSlide();
    void updateSlide();

signals:
    // The close button, or the window system's close.
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void slidesDidChange(const SlideDeckDiffPtr& diff);
    void updateButtonsForSlideIndex();

    PresentationState& m_presentationState;
    Presentation& m_presentation;
    std::size_t m_slideIndex = 0;
    std::unique_ptr<PresentationThumbnailsManager> m_thumbnailsManager;
    std::unique_ptr<FloatingWindow> m_window;
    DocumentDropContainerView* m_containerView;
    FloatingSlideView* m_floatingSlideView;
    QPointF m_mouseDownLocation;
};

} // namespace sm
