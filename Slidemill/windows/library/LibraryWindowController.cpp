/*
 * Fills the library window's grid with recent and example documents and opens the one the user
 * picks. Item 0 is the tile for a new presentation, and document n of m_recentDocumentURLs sits at
 * item n + 1, an offset that the item count and the URL lookup share. Double click, the Open
 * button and Return all end in openItemAtIndexPath. Thumbnails come from memory, then from the
 * file's attributes, and last from rendering the first slide.
 */
#include "windows/library/LibraryWindowController.h"

#include "analytics/Analytics.h"
#include "document/Presentation.h"
#include "foundation/ImageInterfaceArt.h"
#include "foundation/PresentationFileAttributes.h"
#include "foundation/Services.h"
#include "platform/Log.h"
#include "toolkit/AppStylesheet.h"
#include "toolkit/FlatButton.h"
#include "toolkit/NotificationsViewController.h"
#include "windows/library/LibraryCollectionView.h"
#include "windows/library/LibraryContentView.h"
#include "windows/library/RecentCell.h"
#include "windows/slides/DocumentController.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace sm {

LibraryWindow::LibraryWindow(QWidget* parent)
    : QMainWindow(parent)
{
}

void LibraryWindow::closeEvent(QCloseEvent* event)
{
    // Sent before the base class handles the event, so directly connected listeners run while the
    // window is still open.
    emit windowWillClose();
    QMainWindow::closeEvent(event);
}

// The argument is moved into m_dependencies, so the later initialisers read the member and not the
// emptied parameter. Analytics and example places fall back to the shared ones when none are
// given.
LibraryWindowController::LibraryWindowController(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_analytics(m_dependencies.analytics ? *m_dependencies.analytics : Services::current().analytics())
    , m_examplePresentationManager(m_dependencies.examplePlaces ? *m_dependencies.examplePlaces : ExamplePresentationManager::standardPlaces())
    , m_window(std::make_unique<LibraryWindow>())
    , m_thumbnailCache(100)
{
    // Has to be settled before buildWindow, as loading the grid can ask for thumbnails, and
    // thumbnailForURL calls this without a check.
    if (!m_dependencies.presentationForURL)
        m_dependencies.presentationForURL = DocumentController::presentationForFileAtURL;

    m_window->setWindowTitle(tr("Slidemill"));
    m_window->setObjectName(QStringLiteral("libraryWindow"));
    // Room for three columns of tiles beside the scroll bar, and two rows.
    m_window->resize(1060, 640);
    connect(m_window.get(), &LibraryWindow::windowWillClose, this, &LibraryWindowController::windowWillClose);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_notificationViewController = new NotificationsViewController(central);
    m_contentView = new LibraryContentView(&m_notificationViewController->view(), central);
    m_contentView->setOpenFile([this](const QUrl& url) {
        if (m_dependencies.documentController)
            m_dependencies.documentController->openDocumentWithContentsOfURL(url, true);
    });
    layout->addWidget(m_contentView, 1);

    // The bottom border with the Open button.
    auto* border = new QWidget(central);
    border->setObjectName(QStringLiteral("bottomBorder"));
    auto* borderLayout = new QHBoxLayout(border);
    borderLayout->setContentsMargins(20, 8, 20, 10);
    borderLayout->addStretch(1);
    m_openButton = new FlatButton(tr("Open"), border);
    m_openButton->setKeyEquivalent(QStringLiteral("\r"));
    m_openButton->setObjectName(QStringLiteral("openButton"));
    connect(m_openButton, &QAbstractButton::clicked, this, &LibraryWindowController::didTapOpenButton);
    borderLayout->addWidget(m_openButton);
    layout->addWidget(border);
    m_window->setCentralWidget(central);

    LibraryCollectionView& grid = collectionView();
    grid.setDataSource(this);
    grid.setDelegate(this);
    grid.installEventFilter(this);
    // The recent documents may have changed while another program was in front. Coming back costs
    // little when they have not, because reloadData returns early.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            reloadData();
    });
    // Last, since it loads the grid, which needs its data source and delegate in place.
    buildWindow();
}

// The grid belongs to the window, which outlives this destructor's body, so it is detached before
// it could call into a controller that is partly gone.
LibraryWindowController::~LibraryWindowController()
{
    collectionView().setDataSource(nullptr);
    collectionView().setDelegate(nullptr);
}

LibraryCollectionView& LibraryWindowController::collectionView() const { return m_contentView->collectionView(); }

void LibraryWindowController::buildWindow()
{
    reloadData();
    m_window->setFocusProxy(&collectionView());
    collectionView().setFocus(Qt::OtherFocusReason);
    // Counts the recent list as the document controller gives it, before examples are filtered out
    // or appended.
    const qint64 recents = m_dependencies.documentController ? m_dependencies.documentController->recentDocumentURLs().size() : 0;
    m_analytics.logLibraryWindowOpened(recents);
}

void LibraryWindowController::showWindow()
{
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

// Rebuilds the list only when the recents differ from those last shown. Examples are taken out of
// the recents and appended as a block: recents A, E1, B with examples E1, E2 give A, B, E1, E2.
void LibraryWindowController::reloadData()
{
    const QList<QUrl> recents = m_dependencies.documentController ? m_dependencies.documentController->recentDocumentURLs() : QList<QUrl>();
    // Unset until the first load, so an empty recent list still gets the grid filled that first
    // time.
    if (m_shownRecentURLs && *m_shownRecentURLs == recents)
        return;
    m_shownRecentURLs = recents;
    QList<QUrl> urls;
    for (const QUrl& url : recents)
        if (!m_examplePresentationManager.isExamplePresentation(url))
            urls << url;
    urls << m_examplePresentationManager.examplePresentationURLs();
    m_recentDocumentURLs = urls;
    collectionView().reloadData();
}

// With 3 documents, items 1 to 3 map to list positions 0 to 2; item 0 and item 4 give an empty
// URL.
QUrl LibraryWindowController::documentURLForIndexPath(const CollectionViewIndexPath& indexPath) const
{
    if (indexPath.item == 0 || qsizetype(indexPath.item) > m_recentDocumentURLs.size())
        return {};
    return m_recentDocumentURLs[qsizetype(indexPath.item) - 1];
}

// Missing, empty and undecodable data all give nullopt, which sends thumbnailForURL on to
// rendering.
std::optional<Image> LibraryWindowController::thumbnailFromAttributesOfURL(const QUrl& url)
{
    const std::optional<QByteArray> bytes = SlidemillAttributes::slidemillThumbnail(url);
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    const QImage bitmap = QImage::fromData(*bytes, "PNG");
    if (bitmap.isNull()) {
        logWarning(QStringLiteral("URL contained image data, but it was corrupted - could not create image"));
        return std::nullopt;
    }
    // The pixel size doubles as the image's size in points, one pixel to a point.
    Image image(QSizeF(bitmap.size()));
    image.addRepresentation(ImageRepresentation::fromBitmap(bitmap, QSizeF(bitmap.size())));
    return image;
}

void LibraryWindowController::cacheThumbnail(const std::optional<Image>& image, const QUrl& url)
{
    // Null images are not kept, so a later request tries again.
    if (image && !image->isNull())
        m_thumbnailCache.insert(url, new Image(*image));
}

// Cached and stored pictures reach the handler before this returns, with animated false; a
// rendered one is passed with true. If no presentation can be made from the URL, the handler is
// not called at all.
void LibraryWindowController::thumbnailForURL(const QUrl& url, ThumbnailHandler handler)
{
    if (const Image* cached = m_thumbnailCache.object(url)) {
        handler(*cached, false);
        return;
    }
    if (const std::optional<Image> stored = thumbnailFromAttributesOfURL(url)) {
        cacheThumbnail(stored, url);
        handler(*stored, false);
        return;
    }
    std::shared_ptr<Presentation> presentation = m_dependencies.presentationForURL(url);
    if (!presentation)
        return;
    // Holds the presentation alive until its thumbnail arrives; the local pointer ends with this
    // call.
    m_pendingPresentations[url] = presentation;
    QPointer<LibraryWindowController> self(this);
    presentation->thumbnailForSlideAtIndex(0, [self, url, handler](const Image& thumbnail) {
        if (!self)
            return;
        if (!thumbnail.isNull())
            self->cacheThumbnail(thumbnail, url);
        // The image may be null here, so handlers must check it.
        handler(thumbnail, true);
        // Not inside the presentation's own call.
        QMetaObject::invokeMethod(
            self, [self, url] { self->m_pendingPresentations.erase(url); }, Qt::QueuedConnection);
    });
}

// The title is set at once and the picture whenever it comes. The index path is copied so that the
// handler can tell whether the cell has since been reused.
void LibraryWindowController::configureRecentDeckCell(RecentCell& cell)
{
    if (!cell.indexPath())
        return;
    const CollectionViewIndexPath indexPath = *cell.indexPath();
    const QUrl url = documentURLForIndexPath(indexPath);
    cell.setTitle(QFileInfo(url.toLocalFile()).fileName());
    QPointer<RecentCell> target(&cell);
    thumbnailForURL(url, [target, indexPath](const Image& image, bool animated) {
        // The cell may show another item by now.
        if (!target || target->indexPath() != indexPath || image.isNull())
            return;
        target->setImage(image, animated);
    });
}

std::size_t LibraryWindowController::numberOfItemsInSection(CollectionView&, std::size_t)
{
    // One more than the documents, for the tile at item 0: 4 documents make 5 items.
    return std::size_t(m_recentDocumentURLs.size()) + 1;
}

CollectionViewCell* LibraryWindowController::cellForItemAtIndexPath(CollectionView& view, const CollectionViewIndexPath& indexPath)
{
    // The cast holds because LibraryCollectionView registers RecentCell under this identifier.
    auto* cell = static_cast<RecentCell*>(view.dequeueReusableCell(LibraryCollectionView::reuseIdentifier, indexPath));
    if (isIndexPathForNewFile(indexPath)) {
        cell->setTitle(tr("New"));
        cell->setAccessibleName(tr("New Presentation"));
        cell->setImage(SlidemillImages::newPresentationImage());
    } else {
        configureRecentDeckCell(*cell);
    }
    return cell;
}

// A single click is enough for the new-presentation tile; on a document's tile it opens nothing.
void LibraryWindowController::mouseUpInItemAtIndexPath(CollectionView&, const CollectionViewIndexPath& indexPath)
{
    if (isIndexPathForNewFile(indexPath) && m_dependencies.newDocument)
        m_dependencies.newDocument(this);
}

void LibraryWindowController::didDoubleClickItemAtIndexPath(CollectionView&, const CollectionViewIndexPath& indexPath)
{
    openItemAtIndexPath(indexPath, this);
}

// An empty selection gives nullopt, which openItemAtIndexPath takes as nothing to do.
std::optional<CollectionViewIndexPath> LibraryWindowController::firstSelectedIndexPath() const
{
    const auto selection = collectionView().selectionIndexPaths();
    if (selection.empty())
        return std::nullopt;
    return selection.front();
}

void LibraryWindowController::didTapOpenButton() { openItemAtIndexPath(firstSelectedIndexPath(), m_openButton); }

void LibraryWindowController::insertNewline(QObject* sender) { openItemAtIndexPath(firstSelectedIndexPath(), sender); }

// The sender goes only to analytics, to tell what triggered the opening; newDocument is always
// given the controller itself.
void LibraryWindowController::openItemAtIndexPath(const std::optional<CollectionViewIndexPath>& indexPath, QObject* sender)
{
    if (!indexPath)
        return;
    if (isIndexPathForNewFile(*indexPath)) {
        if (m_dependencies.newDocument)
            m_dependencies.newDocument(this);
        return;
    }
    const QUrl url = documentURLForIndexPath(*indexPath);
    if (url.isEmpty())
        return;
    // Logged before the attempt, so openings that fail are counted too.
    m_analytics.logOpenFromRecents(url, m_examplePresentationManager.isExamplePresentation(url), sender);
    QString error;
    // A missing document controller is logged as a failure as well, with an empty error text.
    if (!m_dependencies.documentController || !m_dependencies.documentController->openDocumentWithContentsOfURL(url, true, &error))
        logError(QStringLiteral("%1 failed to open document with url %2 with error %3")
                     .arg(QString::fromLatin1(metaObject()->className()), url.toString(), error));
}

bool LibraryWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &collectionView() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt reports the main Return key and the keypad's Enter as different keys.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            insertNewline(this);
            // Consumes the key, so the grid does not handle it as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace sm
