// The slides window's commands: copying the selected slide, the aspect-ratio
// items, showing the file in the file manager, and when the items are
// enabled.
#include "foundation/Services.h"
#include "windows/slides/SlidesWindowController.h"
#include "windows/slides/SlidesWindowMenus.h"

#include "windows/SlidesWindowTestSupport.h"

#include "desktop/FileManagerReveal.h"
#include "document/Presentation.h"
#include "document/PresentationState.h"
#include "foundation/ExtendedAttributes.h"
#include "foundation/PresentationFileAttributes.h"
#include "model/ThemeDescriptor.h"
#include "themes/ThemeManager.h"
#include "windows/slides/SlideClipboard.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>
#include <QPdfDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstdio>

#include <sys/xattr.h>

using namespace sm;
using namespace sm::test;

namespace {

const QString ThreeSlides = QStringLiteral("# One\n\nfirst\n\n---\n\n# Two\n\nsecond\n\n---\n\n# Three\n\n- a\n- b\n\n---\n\n# Four");

TEST(SlidesWindowCommandsTest, CopyPutsTheSlidesMarkdownPdfAndPictureOnTheClipboard)
{
    OpenSlidesWindow window(ThreeSlides);
    SlidesWindowController& controller = *window.controller;
    controller.presentationState()->selectSlideAtIndex(std::uint64_t(2));
    QAction* copy = controller.windowMenus()->copy;
    ASSERT_NE(copy, nullptr);
    controller.validateMenuItems();
    ASSERT_TRUE(copy->isEnabled());
    copy->trigger();

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The slide's source as the deck recorded its range.
    const SlideRange range = controller.presentation()->slideAtIndex(2)->range();
    EXPECT_EQ(data->text(), window.document->sourceTextForRange(range.location, range.length));
    EXPECT_TRUE(data->text().contains(QStringLiteral("# Three\n\n- a\n- b")));
    EXPECT_FALSE(data->text().contains(QStringLiteral("Two")));
    EXPECT_FALSE(data->text().contains(QStringLiteral("Four")));

    ASSERT_TRUE(data->hasFormat(SlideClipboard::pdfMimeType));
    QByteArray pdf = data->data(SlideClipboard::pdfMimeType);
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    ASSERT_EQ(document.status(), QPdfDocument::Status::Ready);
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.pagePointSize(0).toSize(), QSize(1280, 720));

    ASSERT_TRUE(data->hasFormat(SlideClipboard::pngMimeType));
    const QImage png = QImage::fromData(data->data(SlideClipboard::pngMimeType), "PNG");
    EXPECT_EQ(png.size(), QSize(2560, 1440));
}

TEST(SlidesWindowCommandsTest, TheWindowCommandsAreEnabled)
{
    // An empty file is one empty slide: there is always a slide to copy.
    OpenSlidesWindow window{QString()};
    SlidesWindowController& controller = *window.controller;
    controller.validateMenuItems();
    EXPECT_TRUE(controller.windowMenus()->copy->isEnabled());
    EXPECT_TRUE(controller.windowMenus()->showInFileManager->isEnabled());
    EXPECT_TRUE(controller.windowMenus()->aspectRatio4By3->isEnabled());
}

TEST(SlidesWindowCommandsTest, AspectRatioItemsFollowThePresentationAndAChosenRatioIsSetOnce)
{
    OpenSlidesWindow window(ThreeSlides);
    if (!window.folder.supportsAttributes())
        GTEST_SKIP() << "the test folder keeps no extended attributes";
    SlidesWindowController& controller = *window.controller;
    Presentation& presentation = *controller.presentation();
    QAction* wide = controller.windowMenus()->aspectRatio16By9;
    QAction* standard = controller.windowMenus()->aspectRatio4By3;
    ASSERT_TRUE(wide && standard);
    EXPECT_TRUE(wide->isChecked());
    EXPECT_FALSE(standard->isChecked());

    QSignalSpy changes(&presentation, &Presentation::aspectRatioChanged);
    standard->trigger();
    // Set on the next turn of the event loop.
    EXPECT_EQ(presentation.aspectRatioValue(), 0);
    ASSERT_TRUE(waitUntil([&] { return presentation.aspectRatioValue() == 1; }));
    EXPECT_TRUE(standard->isChecked());
    EXPECT_FALSE(wide->isChecked());
    EXPECT_EQ(SlidemillAttributes::slidemillAspectRatio(window.folder.url()), 1);

    // Chosen again while checked: the ratio is set again, which changes
    // nothing and writes nothing.
    const QString path = window.folder.path();
    const QString attribute = SlidemillAttributes::fileSystemName(SlidemillAttributes::AspectRatioName);
    // Drawing a thumbnail writes back attributes the file lacks; wait until
    // none is on its way, so that only the menu item could write one.
    ASSERT_TRUE(waitUntil([&] {
        ExtendedAttributes::remove(path, attribute); // absent already is as good
        spinEventLoop(50);
        return !ExtendedAttributes::read(path, attribute).has_value();
    }));
    standard->trigger();
    spinEventLoop(20);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(standard->isChecked());
    EXPECT_FALSE(ExtendedAttributes::read(path, attribute));

    // A change made elsewhere moves the check.
    presentation.setAspectRatio(AspectRatio::Ratio16x9);
    EXPECT_TRUE(wide->isChecked());
    EXPECT_FALSE(standard->isChecked());
}

// The attribute's value as the file system holds it; nothing when absent.
std::optional<QByteArray> fileAttribute(const QString& path, const QString& name)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray key = "user." + name.toUtf8();
    char value[256];
    const ssize_t size = ::getxattr(file.constData(), key.constData(), value, sizeof value);
    return size < 0 ? std::nullopt : std::optional<QByteArray>(QByteArray(value, int(size)));
}

TEST(SlidesWindowCommandsTest, ASaveWithTheSameTextAsANewFileKeepsWhatTheWindowRemembersInTheFile)
{
    OpenSlidesWindow window(ThreeSlides);
    if (!window.folder.supportsAttributes())
        GTEST_SKIP() << "the test folder keeps no extended attributes";
    window.document->followFile();
    Presentation& presentation = *window.controller->presentation();
    presentation.setTheme(Services::current().themeManager().themeWithDescriptor(ThemeDescriptor(QStringLiteral("huerta"), QStringLiteral("scheme2"))));
    presentation.setAspectRatio(AspectRatio::Ratio4x3);
    const QString path = window.folder.path();
    const std::optional<QByteArray> identifier = fileAttribute(path, SlidemillAttributes::IdentifierName);
    ASSERT_TRUE(identifier);
    // The grid renders the first slide's thumbnail anew for the new theme and
    // ratio and stores it under the identifier: that is over before the
    // save, so that nothing else writes to the file after it.
    QFile::remove(SlidemillAttributes::thumbnailCachePath(QString::fromLatin1(*identifier)));
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(SlidemillAttributes::thumbnailCachePath(QString::fromLatin1(*identifier))); }));
    ASSERT_EQ(fileAttribute(path, SlidemillAttributes::ThemeName), QByteArray("huerta"));

    // As "sed -i" or an editor that saves by rename: the same bytes in a new
    // file, renamed over the talk. The new file has no attributes.
    const QString saved = window.folder.path(QStringLiteral("talk.md.new"));
    {
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(window.folder.read());
    }
    const std::uint64_t reads = window.document->readCount();
    ASSERT_EQ(std::rename(QFile::encodeName(saved).constData(), QFile::encodeName(path).constData()), 0);
    ASSERT_TRUE(waitUntil([&] { return window.document->readCount() > reads; }));
    EXPECT_TRUE(waitUntil([&] { return fileAttribute(path, SlidemillAttributes::ThemeName).has_value(); }));

    EXPECT_EQ(fileAttribute(path, SlidemillAttributes::ThemeName), QByteArray("huerta"));
    EXPECT_EQ(fileAttribute(path, SlidemillAttributes::ColorSchemeName), QByteArray("scheme2"));
    EXPECT_EQ(fileAttribute(path, SlidemillAttributes::AspectRatioName), QByteArray("1"));
    EXPECT_EQ(fileAttribute(path, SlidemillAttributes::IdentifierName), identifier);
}

TEST(SlidesWindowCommandsTest, ScriptsReadAndMoveTheSelectionAndSeeEverySlide)
{
    OpenSlidesWindow window(ThreeSlides);
    SlidesWindowController& controller = *window.controller;
    controller.setSlideIndex(std::size_t(3));
    EXPECT_EQ(controller.slideIndex(), 3u);
    EXPECT_EQ(controller.presentationState()->selectedSlideIndex(), 3u);
    // Past the end and "no slide" leave the selection alone.
    controller.setSlideIndex(std::size_t(9));
    controller.setSlideIndex(std::nullopt);
    EXPECT_EQ(controller.slideIndex(), 3u);

    const std::vector<ScriptSlide> slides = controller.scriptSlides();
    ASSERT_EQ(slides.size(), 4u);
    for (std::size_t i = 0; i < slides.size(); ++i) {
        EXPECT_EQ(slides[i].slideIndex(), i);
        EXPECT_TRUE(slides[i].pdfData().startsWith("%PDF")) << i;
    }
}

// Takes the URLs the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void openUrl(const QUrl& url) { urls << url; }
};

// A file manager on the bus that writes down what it was asked to show.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList shown;
    QString startupId;
public slots:
    void ShowItems(const QStringList& uris, const QString& id)
    {
        shown << uris;
        startupId = id;
    }
};

class FileManagerRevealTest : public ::testing::Test {
protected:
    void SetUp() override { QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "openUrl"); }
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    PresentationFolder folder;
    UrlCatcher catcher;
};

TEST_F(FileManagerRevealTest, WithoutABusTheFolderIsOpened)
{
    const QDBusConnection none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("no-bus"));
    ASSERT_FALSE(none.isConnected());
    FileManagerReveal::activateFileViewerSelectingURL(folder.url(), none);
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.front(), QUrl::fromLocalFile(QFileInfo(folder.path()).absolutePath()));
}

TEST_F(FileManagerRevealTest, TheFileManagerOnTheSessionBusShowsTheFile)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus (the ctest entry FileManagerRevealOnSessionBus runs this with one)";

    // No file manager yet: the folder is opened instead.
    FileManagerReveal::activateFileViewerSelectingURL(folder.url());
    ASSERT_TRUE(waitUntil([&] { return !catcher.urls.isEmpty(); }));

    FakeFileManager fileManager;
    QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-file-manager"));
    ASSERT_TRUE(other.registerObject(FileManagerReveal::objectPath, &fileManager, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(other.registerService(FileManagerReveal::serviceName));
    catcher.urls.clear();
    FileManagerReveal::activateFileViewerSelectingURL(folder.url());
    ASSERT_TRUE(waitUntil([&] { return !fileManager.shown.isEmpty(); }));
    EXPECT_EQ(fileManager.shown, QStringList{folder.url().toString(QUrl::FullyEncoded)});
    EXPECT_EQ(fileManager.startupId, QString());
    spinEventLoop(20);
    EXPECT_TRUE(catcher.urls.isEmpty());
    other.unregisterService(FileManagerReveal::serviceName);
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-file-manager"));
}

} // namespace

#include "SlidesWindowCommandsTest.moc"
