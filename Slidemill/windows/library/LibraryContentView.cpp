/*
 * Stacks a top view over the library grid and turns dropped files into calls of the open handler.
 * A drag is judged once on entry; moves reuse that verdict, while the drop reads its paths afresh.
 */
#include "windows/library/LibraryContentView.h"

#include "toolkit/AppStylesheet.h"
#include "windows/library/LibraryCollectionView.h"
#include "windows/slides/DocumentController.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QVBoxLayout>

namespace sm {

LibraryContentView::LibraryContentView(QWidget* topView, QWidget* parent)
    : QWidget(parent)
    , m_topView(topView)
    , m_collectionView(new LibraryCollectionView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_topView);
    // The stretch factor gives the grid all height the top view does not take.
    layout->addWidget(m_collectionView, 1);
    setAcceptDrops(true);
}

void LibraryContentView::configureForDragOver(bool dragOver)
{
    m_dragOver = dragOver;
    const AppStylesheet& style = AppStylesheet::sharedInstance();
    m_collectionView->setBackgroundColor(dragOver ? style.windowBackgroundColorForDragOver() : style.windowBackgroundColor());
}

// Separates no URLs at all (nullopt) from URLs of which none qualifies (an empty list). A web link
// together with one readable local file gives a list of one.
std::optional<QStringList> LibraryContentView::filePathsInDraggingInfo(const QMimeData& data)
{
    if (!data.hasUrls())
        return std::nullopt;
    QStringList paths;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile() && DocumentController::isReadableFile(url))
            paths << url.toLocalFile();
    return paths;
}

void LibraryContentView::dragEnterEvent(QDragEnterEvent* event)
{
    const auto paths = filePathsInDraggingInfo(*event->mimeData());
    m_dragCarriesPresentations = paths && !paths->isEmpty();
    if (!m_dragCarriesPresentations) {
        event->ignore();
        return;
    }
    configureForDragOver(true);
    event->acceptProposedAction();
}

void LibraryContentView::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_dragCarriesPresentations)
        event->acceptProposedAction();
    else
        event->ignore();
}

// The stored verdict can stay as it is, since the next dragEnterEvent sets it again.
void LibraryContentView::dragLeaveEvent(QDragLeaveEvent*) { configureForDragOver(false); }

void LibraryContentView::dropEvent(QDropEvent* event)
{
    // The tint stays: once a dropped presentation opens, the window goes.
    const auto paths = filePathsInDraggingInfo(*event->mimeData());
    // The handler is optional; without one a drop opens nothing.
    if (paths && m_openFile)
        for (const QString& path : *paths)
            m_openFile(QUrl::fromLocalFile(path));
    event->acceptProposedAction();
}

} // namespace sm
