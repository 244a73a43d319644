#pragma once
// The part of a window onto which images and movies are dragged to get the
// Markdown that shows them: the slides window's slide area and the floating
// window's content. It takes image and movie files (and links to them) from
// the file manager and an image dragged out of a web page, remembers a read
// grant for every dropped local file so that the presentation may show it,
// hands the URLs to its delegate, and shows the drag overlay: an invitation
// while the drag hovers, "Copied to clipboard" after the drop.
//
// The overlay lies above everything else the view holds, also above views
// added later, and covers it whole.

#include "toolkit/ViewHelpers.h"

#include <QList>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <memory>

class QMimeData;

namespace sm {

class DragOverlayView;
class SandboxURLAccess;

class DocumentContainerViewDelegate {
public:
    virtual ~DocumentContainerViewDelegate() = default;
    // Every drop: file and web URLs in the order found.
    virtual void containerViewDraggedImagesWithPaths(const QList<QUrl>& urls) = 0;
};

class DocumentDropContainerView : public QWidget {
    Q_OBJECT
public:
    // How long after a drop the overlay starts to fade out.
    static constexpr int fadeOutDelayMilliseconds = 750;
    static constexpr float showDuration = 0.25f;

    explicit DocumentDropContainerView(QWidget* parent = nullptr);
    ~DocumentDropContainerView() override;

    // Not owned; it must outlive the view or unset itself.
    DocumentContainerViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(DocumentContainerViewDelegate* delegate) { m_delegate = delegate; }

    DragOverlayView& dragOverlayView() const { return *m_dragOverlayView; }
    void setHapticFeedbackPerformer(std::unique_ptr<HapticFeedbackPerformer> performer);
    // The keeper of read grants; the shared one unless set (not owned).
    void setSandboxURLAccess(SandboxURLAccess* access) { m_access = access; }

    // The URLs a drag carries that the view takes: the image and movie
    // files and links among its URLs; when there are none, the image of the
    // HTML it carries. Empty when it carries neither.
    static QList<QUrl> URLsInDraggingInfo(const QMimeData& data);

    // Resets the overlay and fades it in.
    void showDragOverlay();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    SandboxURLAccess& access() const;

    DocumentContainerViewDelegate* m_delegate = nullptr;
    std::unique_ptr<HapticFeedbackPerformer> m_hapticFeedbackPerformer;
    DragOverlayView* m_dragOverlayView = nullptr;
    SandboxURLAccess* m_access = nullptr;
    QTimer m_fadeOutTimer;
};

} // namespace sm
