#pragma once
// The library window, shown whenever no presentation is open: one grid
// with a "New" tile first, then the presentations opened lately, then the
// example presentations, each tile showing the first slide and the file
// name. A click on "New" (or opening it) starts a new presentation; a
// double click, Return or the Open button opens the selected presentation;
// Markdown and text files dropped on the grid open.
//
// Thumbnails come from this window's memory cache, then from the file's
// stored thumbnail, then from drawing slide 0; only a freshly drawn one
// fades in, and a thumbnail that arrives after its cell was reused for
// another item is not put into it.

#include "analytics/AnalyticsSource.h"
#include "desktop/ExamplePresentationManager.h"
#include "foundation/ImageExtras.h"
#include "toolkit/CollectionView.h"

#include <QCache>
#include <QList>
#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace sm {

class Analytics;
class DocumentController;
class FlatButton;
class LibraryCollectionView;
class LibraryContentView;
class NotificationsViewController;
class Presentation;
class RecentCell;

// The top-level window; says when the user closes it.
class LibraryWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit LibraryWindow(QWidget* parent = nullptr);

signals:
    void windowWillClose();

protected:
    void closeEvent(QCloseEvent* event) override;
};

class LibraryWindowController : public QObject, public CollectionViewDataSource, public CollectionViewDelegate, public AnalyticsSource {
    Q_OBJECT
public:
    // What the library opens (by a double click or Return) reports it as
    // its source.
    QString analyticsSourceName() const override { return QStringLiteral("libraryView"); }

    using ThumbnailHandler = std::function<void(const Image& image, bool animated)>;
    using PresentationFactory = std::function<std::shared_ptr<Presentation>(const QUrl& url)>;
    using NewDocumentAction = std::function<void(QObject* sender)>;

    struct Dependencies {
        DocumentController* documentController = nullptr;
        // The program's examples unless given.
        std::optional<ExamplePresentationManager::Places> examplePlaces;
        // Reads a file without a window (DocumentController's by default).
        PresentationFactory presentationForURL;
        NewDocumentAction newDocument;
        // The process's hub unless given.
        Analytics* analytics = nullptr;
    };

    explicit LibraryWindowController(Dependencies dependencies, QObject* parent = nullptr);
    ~LibraryWindowController() override;

    LibraryWindow& window() const { return *m_window; }
    void showWindow();
    LibraryCollectionView& collectionView() const;
    LibraryContentView& contentView() const { return *m_contentView; }
    FlatButton& openButton() const { return *m_openButton; }
    NotificationsViewController& notificationViewController() const { return *m_notificationViewController; }
    const ExamplePresentationManager& examplePresentationManager() const { return m_examplePresentationManager; }

    // Recent files (examples left out) then the examples; the grid reloads
    // only when the recent files changed since the last time.
    void reloadData();
    const QList<QUrl>& recentDocumentURLs() const { return m_recentDocumentURLs; }

    static bool isIndexPathForNewFile(const CollectionViewIndexPath& indexPath) { return indexPath.item == 0; }
    QUrl documentURLForIndexPath(const CollectionViewIndexPath& indexPath) const;

    void thumbnailForURL(const QUrl& url, ThumbnailHandler handler);
    static std::optional<Image> thumbnailFromAttributesOfURL(const QUrl& url);
    void cacheThumbnail(const std::optional<Image>& image, const QUrl& url);
    void configureRecentDeckCell(RecentCell& cell);
    void openItemAtIndexPath(const std::optional<CollectionViewIndexPath>& indexPath, QObject* sender);
    void didTapOpenButton();
    void insertNewline(QObject* sender);

    // CollectionViewDataSource
    std::size_t numberOfItemsInSection(CollectionView& collectionView, std::size_t section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const CollectionViewIndexPath& indexPath) override;
    // CollectionViewDelegate
    void mouseUpInItemAtIndexPath(CollectionView& collectionView, const CollectionViewIndexPath& indexPath) override;
    void didDoubleClickItemAtIndexPath(CollectionView& collectionView, const CollectionViewIndexPath& indexPath) override;

signals:
    void windowWillClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    std::optional<CollectionViewIndexPath> firstSelectedIndexPath() const;

    Dependencies m_dependencies;
    Analytics& m_analytics;
    ExamplePresentationManager m_examplePresentationManager;
    std::unique_ptr<LibraryWindow> m_window;
    NotificationsViewController* m_notificationViewController = nullptr;
    LibraryContentView* m_contentView = nullptr;
    FlatButton* m_openButton = nullptr;
    QCache<QUrl, Image> m_thumbnailCache;
    // Presentations read for a thumbnail, until it arrives.
    std::map<QUrl, std::shared_ptr<Presentation>> m_pendingPresentations;
    std::optional<QList<QUrl>> m_shownRecentURLs;
    QList<QUrl> m_recentDocumentURLs;
};

} // namespace sm
