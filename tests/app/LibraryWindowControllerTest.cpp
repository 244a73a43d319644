// The library window: its items, where thumbnails come from, reused cells,
// New, Return, and files dropped on it.
#include "AppShellTestSupport.h"

#include "common/EventLoop.h"
#include "document/Document.h"
#include "document/Presentation.h"
#include "foundation/PresentationFileAttributes.h"
#include "windows/library/LibraryCollectionView.h"
#include "windows/library/LibraryContentView.h"
#include "windows/library/LibraryWindowController.h"
#include "windows/library/RecentCell.h"
#include "windows/slides/DocumentController.h"

#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>
#include <QMimeData>

using namespace sm;
using namespace sm::test;

namespace {

// Drives the library window through its controller and checks what it shows, draws and opens. The
// fixture puts recorders where the rest of the program would be: opened takes the files that were
// opened, rendered the files read for a thumbnail, and newDocumentSenders the requests for a new
// presentation. Tests write their files and note the recents first, then call makeController(),
// which shows the window and lays out its cells. Pictures made here serve as stored thumbnails and
// as a dropped file.
QByteArray pngOfColour(QColor colour, QSize size = {64, 36})
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class LibraryWindowControllerTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // No window for documents: only which files were opened matters.
        documents = std::make_unique<DocumentController>(recents, [this](Document& document) {
            opened << document.fileURL().toLocalFile();
            // An empty pointer is a valid answer here: the document counts as opened though no
            // window is made for it.
            return std::shared_ptr<SlidesWindowController>();
        });
    }

    std::unique_ptr<LibraryWindowController> makeController()
    {
        LibraryWindowController::Dependencies dependencies;
        dependencies.documentController = documents.get();
        dependencies.examplePlaces = places();
        dependencies.analytics = &analytics;
        dependencies.newDocument = [this](QObject* sender) { newDocumentSenders.push_back(sender); };
        // Wraps the real loader, so thumbnails are truly drawn while each file asked for is noted.
        dependencies.presentationForURL = [this](const QUrl& url) {
            rendered << url.toLocalFile();
            return DocumentController::presentationForFileAtURL(url);
        };
        auto controller = std::make_unique<LibraryWindowController>(std::move(dependencies));
        // A fixed size, a shown window and a finished layout are needed before a test asks for
        // cells by index path.
        controller->window().resize(1040, 640);
        controller->window().show();
        controller->collectionView().layoutIfNeeded();
        return controller;
    }

    // Must stay above documents, which is built on it and has to be destroyed first.
    RecentDocuments recents{defaults, QString()};
    std::unique_ptr<DocumentController> documents;
    QStringList opened;
    // Every file drawn for a thumbnail (the examples' too).
    QStringList rendered;
    // The window draws the examples too, in numbers the tests do not control. Files whose drawings
    // are counted must therefore be written under talks/.
    QStringList renderedTalks() const { return rendered.filter(QStringLiteral("/talks/")); }
    std::vector<QObject*> newDocumentSenders;
};

TEST_F(LibraryWindowControllerTest, NewThenRecentsWithoutExamplesThenExamples)
{
    const QString a = write(QStringLiteral("talks/a.md"), "# A\n");
    const QString b = write(QStringLiteral("talks/b.md"), "# B\n");
    // The order of these calls matters: the list shows the latest first, so b comes before a.
    recents.noteNewRecentDocumentURL(QUrl::fromLocalFile(a));
    recents.noteNewRecentDocumentURL(QUrl::fromLocalFile(b));
    // An example opened lately is shown once, among the examples.
    ExamplePresentationManager examples(places());
    recents.noteNewRecentDocumentURL(QUrl::fromLocalFile(path(QStringLiteral("examples/Tables/tables.md"))));

    const auto controller = makeController();
    QStringList names;
    for (const QUrl& url : controller->recentDocumentURLs())
        names << url.fileName();
    EXPECT_EQ(names, (QStringList{QStringLiteral("b.md"), QStringLiteral("a.md"), QStringLiteral("big text.md"), QStringLiteral("tables.md")}));
    // Five items: the New tile, two recents and two examples.
    EXPECT_EQ(controller->collectionView().numberOfItemsInSection(0), 5u);
    const auto* library = recorder->last(QStringLiteral("windowOpened"));
    ASSERT_TRUE(library);
    // Counted before the examples were taken out.
    EXPECT_EQ(library->properties()->value(QStringLiteral("numberOfRecents")).toInt(), 3);

    // Index paths are {item, section}. New is always item 0 of section 0, so the latest recent is
    // {1, 0}.
    auto* newTile = static_cast<RecentCell*>(controller->collectionView().cellForItemAtIndexPath({0, 0}));
    ASSERT_TRUE(newTile);
    EXPECT_EQ(newTile->title(), QStringLiteral("New"));
    EXPECT_EQ(newTile->accessibleName(), QStringLiteral("New Presentation"));
    EXPECT_EQ(newTile->image().size(), QSizeF(290, 163));
}

TEST_F(LibraryWindowControllerTest, ThumbnailsComeFromTheCacheThenTheFileThenASlide)
{
    const QString stored = write(QStringLiteral("talks/stored.md"), "# Stored\n");
    SlidemillAttributes::setSlidemillThumbnail(QUrl::fromLocalFile(stored), pngOfColour(Qt::green));
    const QString fresh = write(QStringLiteral("talks/fresh.md"), "# Fresh\n");
    const QString corrupt = write(QStringLiteral("talks/corrupt.md"), "# Corrupt\n");
    // This cannot be read as a picture, so the file has to be treated like one without a stored
    // thumbnail and be drawn.
    SlidemillAttributes::setSlidemillThumbnail(QUrl::fromLocalFile(corrupt), QByteArray("\x89PNG not really"));
    const auto controller = makeController();

    // None of these files is among the recents, so only the calls below ask for their thumbnails.
    std::vector<bool> animations;
    controller->thumbnailForURL(QUrl::fromLocalFile(stored), [&](const Image& image, bool animated) {
        EXPECT_FALSE(image.isNull());
        animations.push_back(animated);
    });
    controller->thumbnailForURL(QUrl::fromLocalFile(stored), [&](const Image&, bool animated) { animations.push_back(animated); });
    // Checked without running the event loop: both callbacks ran inside the calls. The first
    // picture comes from the file and the second from the cache, and neither fades in.
    EXPECT_EQ(animations, (std::vector<bool>{false, false}));
    EXPECT_TRUE(renderedTalks().isEmpty()) << "the stored thumbnail needs no drawing";

    for (const QString& file : {fresh, corrupt}) {
        // Drawing finishes later, in the event loop. Waiting here also keeps this variable alive
        // for the callback, which holds a reference to it.
        bool arrived = false;
        controller->thumbnailForURL(QUrl::fromLocalFile(file), [&](const Image& image, bool animated) {
            EXPECT_FALSE(image.isNull());
            EXPECT_TRUE(animated) << "a drawn thumbnail fades in";
            arrived = true;
        });
        EXPECT_TRUE(sm::test::waitUntil([&] { return arrived; }, 20'000));
    }
    // Each file is waited for before the next is asked for, so the order is fixed.
    EXPECT_EQ(renderedTalks(), (QStringList{fresh, corrupt}));
    // Drawn once: the second time it is in the cache.
    controller->thumbnailForURL(QUrl::fromLocalFile(fresh), [&](const Image&, bool animated) { EXPECT_FALSE(animated); });
    EXPECT_EQ(renderedTalks().size(), 2);
}

TEST_F(LibraryWindowControllerTest, ALateThumbnailStaysOutOfAReusedCell)
{
    const QString talk = write(QStringLiteral("talks/late.md"), "# Late\n");
    recents.noteNewRecentDocumentURL(QUrl::fromLocalFile(talk));
    const auto controller = makeController();
    // The latest recent, whose thumbnail began drawing when the window was laid out.
    auto* cell = static_cast<RecentCell*>(controller->collectionView().cellForItemAtIndexPath({1, 0}));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->showsPlaceholder());
    // The cell now shows another item before the drawing finishes.
    cell->prepareForReuse();
    // The controller can tell a reused cell by its index path: the drawing was started for {1, 0},
    // and the cell now stands at {2, 0}.
    cell->setIndexPath(CollectionViewIndexPath{2, 0});
    // The drawn thumbnail is also stored with the file.
    sm::test::waitUntil([&] { return SlidemillAttributes::slidemillThumbnail(QUrl::fromLocalFile(talk)).has_value(); },
                        20'000);
    // Storing the picture and handing it to the cell are separate steps. A few more turns give a
    // wrong delivery the chance to happen before the check below.
    for (int turn = 0; turn < 10; ++turn)
        QApplication::processEvents();
    bool cached = false;
    // A picture that arrives without animation, and with no second drawing, came from the cache.
    // This proves that the thumbnail was ready and was kept from the cell, not merely late.
    controller->thumbnailForURL(QUrl::fromLocalFile(talk), [&](const Image&, bool animated) { cached = !animated; });
    ASSERT_EQ(renderedTalks().size(), 1) << "drawn once";
    EXPECT_TRUE(cached);
    EXPECT_TRUE(cell->showsPlaceholder());
}

TEST_F(LibraryWindowControllerTest, OneClickOnNewStartsANewPresentationAndReturnNeedsASelection)
{
    const QString talk = write(QStringLiteral("talks/a.md"), "# A\n");
    recents.noteNewRecentDocumentURL(QUrl::fromLocalFile(talk));
    const auto controller = makeController();
    LibraryCollectionView& grid = controller->collectionView();

    // One click on a talk starts nothing new; the same click on item 0 does.
    controller->mouseUpInItemAtIndexPath(grid, {1, 0});
    EXPECT_TRUE(newDocumentSenders.empty());
    controller->mouseUpInItemAtIndexPath(grid, {0, 0});
    ASSERT_EQ(newDocumentSenders.size(), 1u);
    EXPECT_EQ(newDocumentSenders[0], controller.get());

    // The clicks may have left a selection, and Return must be tried without one.
    grid.deselectAll();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&grid, &enter);
    // With nothing selected, Return neither opens a talk nor falls back to New.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(newDocumentSenders.size(), 1u);

    grid.selectItemAtIndexPath(CollectionViewIndexPath{1, 0});
    // The same key event again; only the selection has changed.
    QApplication::sendEvent(&grid, &enter);
    EXPECT_EQ(opened, QStringList{QFileInfo(talk).absoluteFilePath()});
    const auto* event = recorder->last(QStringLiteral("openFromRecents"));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->properties().value_or(QVariantMap()).value(QStringLiteral("source")).toString(), QStringLiteral("libraryView"));
}

TEST_F(LibraryWindowControllerTest, ADroppedMarkdownFileOpensAndAPictureIsRefused)
{
    const QString talk = write(QStringLiteral("talks/dropped.md"), "# Dropped\n");
    const QString picture = path(QStringLiteral("talks/picture.png"));
    QFile::copy(write(QStringLiteral("talks/tmp.png"), pngOfColour(Qt::red)), picture);
    const auto controller = makeController();
    LibraryContentView& content = controller->contentView();

    // The drag and drop events keep a pointer to this data, so it must outlive them.
    QMimeData image;
    image.setUrls({QUrl::fromLocalFile(picture)});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &image, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&content, &refused);
    EXPECT_FALSE(content.isConfiguredForDragOver());
    // The drop is sent although the drag was refused, because the drop has to check the files for
    // itself.
    QDropEvent refusedDrop(QPointF(10, 10), Qt::CopyAction, &image, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&content, &refusedDrop);
    EXPECT_TRUE(opened.isEmpty());

    QMimeData markdown;
    // One Markdown file is enough for the drag to be accepted. The picture beside it is passed
    // over, so only the talk is opened.
    markdown.setUrls({QUrl::fromLocalFile(picture), QUrl::fromLocalFile(talk)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &markdown, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&content, &enter);
    EXPECT_TRUE(content.isConfiguredForDragOver());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &markdown, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&content, &drop);
    EXPECT_EQ(opened, QStringList{talk});
    // The tint stays until the window goes with the opened presentation.
    EXPECT_TRUE(content.isConfiguredForDragOver());
}

} // namespace
