/*
 * Turns a drag into a list of image and movie URLs and keeps the overlay in step with it. Entering
 * decides whether the drag is taken and shows the overlay; dropping stores grants for local files,
 * tells the delegate, shows the message and starts the fade-out timer. Separately, child and
 * stacking events are watched to keep the overlay on top.
 */
#include "windows/drop/DocumentDropContainerView.h"

#include "foundation/SandboxURLAccess.h"
#include "foundation/URLExtras.h"
#include "windows/drop/DragOverlayView.h"
#include "windows/drop/HTMLImageURL.h"

#include <QChildEvent>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace sm {

namespace {

// What some browsers put beside (or instead of) HTML for a dragged image.
const QString ImageHTMLMimeType = QStringLiteral("org.chromium.image-html");

} // namespace

DocumentDropContainerView::DocumentDropContainerView(QWidget* parent)
    : QWidget(parent)
    , m_hapticFeedbackPerformer(std::make_unique<NoHapticFeedbackPerformer>())
{
    setAcceptDrops(true);
    m_dragOverlayView = new DragOverlayView(this);
    m_dragOverlayView->setObjectName(QStringLiteral("dragOverlayView"));
    // The overlay exists from the start but is fully transparent until a drag enters.
    m_dragOverlayView->setAlphaValue(0.0);
    m_dragOverlayView->setGeometry(rect());
    m_dragOverlayView->raise();
    m_fadeOutTimer.setSingleShot(true);
    m_fadeOutTimer.setInterval(fadeOutDelayMilliseconds);
    connect(&m_fadeOutTimer, &QTimer::timeout, m_dragOverlayView, &DragOverlayView::fadeOut);
}

DocumentDropContainerView::~DocumentDropContainerView() = default;

void DocumentDropContainerView::setHapticFeedbackPerformer(std::unique_ptr<HapticFeedbackPerformer> performer)
{
    // A null performer is replaced by one that does nothing, so dragEnterEvent can call it without
    // a check.
    m_hapticFeedbackPerformer = performer ? std::move(performer) : std::make_unique<NoHapticFeedbackPerformer>();
}

SandboxURLAccess& DocumentDropContainerView::access() const
{
    return m_access ? *m_access : SandboxURLAccess::sharedInstance();
}

// Dragging an image file, a text file and a movie file gives the image and the movie in that
// order, and the HTML is not read. The HTML counts only when no URL passes, and the browser's own
// format only when the plain HTML is missing or empty.
QList<QUrl> DocumentDropContainerView::URLsInDraggingInfo(const QMimeData& data)
{
    QList<QUrl> urls;
    for (const QUrl& url : data.urls()) {
        if (URLExtras::brk_pathExtensionIsImage(url) || URLExtras::brk_pathExtensionIsMovie(url))
            urls << url;
    }
    if (!urls.isEmpty())
        return urls;
    QByteArray html = data.hasHtml() ? data.html().toUtf8() : QByteArray();
    if (html.isEmpty())
        html = data.data(ImageHTMLMimeType);
    if (const std::optional<QUrl> image = imageURLInHTML(html))
        urls << *image;
    return urls;
}

void DocumentDropContainerView::showDragOverlay()
{
    // A new drag may enter within 750 ms of the last drop; the pending fade-out would then hide
    // the overlay in mid-drag.
    m_fadeOutTimer.stop();
    m_dragOverlayView->reset();
    m_dragOverlayView->setAlphaValue(1.0, showDuration);
}

// The overlay's own ChildAdded event arrives during its construction, before the member is set,
// hence the null check.
bool DocumentDropContainerView::event(QEvent* event)
{
    // A view added later (the preview over the grid) still lies below the
    // overlay.
    if (event->type() == QEvent::ChildAdded && m_dragOverlayView) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child != m_dragOverlayView && child->isWidgetType()) {
            // A view raised later (the preview, the progress overlay) is
            // put back below it as well.
            child->installEventFilter(this);
            m_dragOverlayView->raise();
        }
    }
    return QWidget::event(event);
}

bool DocumentDropContainerView::eventFilter(QObject* watched, QEvent* event)
{
    // Raising the overlay changes the order too, so its own events are left out to avoid a loop.
    // The parent check skips children that were moved elsewhere but still carry this filter.
    if (event->type() == QEvent::ZOrderChange && m_dragOverlayView && watched != m_dragOverlayView && watched->parent() == this)
        m_dragOverlayView->raise();
    return QWidget::eventFilter(watched, event);
}

void DocumentDropContainerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_dragOverlayView->setGeometry(rect());
    m_dragOverlayView->raise();
}

void DocumentDropContainerView::dragEnterEvent(QDragEnterEvent* event)
{
    // After an ignored enter Qt sends this widget no move or drop for the drag, so dragMoveEvent
    // can accept without looking at the data again.
    if (!event->mimeData() || URLsInDraggingInfo(*event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    showDragOverlay();
    m_hapticFeedbackPerformer->immediatelyPerformGenericFeedback();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DocumentDropContainerView::dragMoveEvent(QDragMoveEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DocumentDropContainerView::dragLeaveEvent(QDragLeaveEvent* event)
{
    QWidget::dragLeaveEvent(event);
    m_dragOverlayView->hide();
}

void DocumentDropContainerView::dropEvent(QDropEvent* event)
{
    // Nothing is kept from the enter event, so the URLs are read afresh from the drop.
    const QList<QUrl> urls = event->mimeData() ? URLsInDraggingInfo(*event->mimeData()) : QList<QUrl>();
    // Grants are stored before the delegate hears of the files, so it can already rely on them.
    // Web URLs need none.
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            access().storeBookmarkForURL(url);
    }
    if (m_delegate)
        m_delegate->containerViewDraggedImagesWithPaths(urls);
    m_dragOverlayView->showDroppedMessage();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The drop ends the drag: the overlay fades out a little later.
    m_fadeOutTimer.start();
}

} // namespace sm
