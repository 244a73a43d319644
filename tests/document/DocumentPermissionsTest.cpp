// Media files the program may not read, the texts that ask for their
// folders, and the scripting accessors.
#include "document/Document.h"

#include "DocumentTestSupport.h"
#include "DocumentWindowRecorder.h"

#include "foundation/SandboxURLAccess.h"
#include "platform/UserDefaults.h"

#include <QDir>

using namespace sm;
using namespace sm::test;

namespace {

TEST(MissingPermissionsTitles, NameTheKindsOfFiles)
{
    struct Case {
        QStringList files;
        const char* noun;
        const char* title;
    };
    const Case cases[] = {
        {{"/a/x.png", "/a/y.jpg"}, "images", "To display your images"},
        {{"/a/x.png"}, "image", "To display your image"},
        {{"/a/x.mov"}, "movie", "To display your movie"},
        {{"/a/x.mov", "/a/y.mp4"}, "movies", "To display your movies"},
        {{"/a/x.png", "/a/y.mov"}, "media", "To display your media"},
        {{"/a/x.mov", "/a/y.zip"}, "files", "To open your files"},
        {{"/a/notes.txt"}, "file", "To open your file"},
        {{"/a/x.png", "/a/x.png"}, "images", "To display your images"}, // duplicates count
    };
    const MissingPermissionsNotificationTitleFactory factory;
    for (const Case& c : cases) {
        QList<QUrl> urls;
        for (const QString& file : c.files)
            urls << QUrl::fromLocalFile(file);
        EXPECT_EQ(factory.fileTypeFromURLs(urls), QString::fromLatin1(c.noun)) << c.files.join(' ').toStdString();
        EXPECT_EQ(factory.notificationTitleForURLsWithoutPermissions(urls),
                  QString::fromLatin1(c.title) + " Slidemill needs permission to access the folder where they are located");
    }
    EXPECT_EQ(factory.permissionsExtendedExplanationWithURLs({QUrl::fromLocalFile("/a/x.mov")}),
              QStringLiteral("Slidemill does not have permission to read the movie in this folder. To allow Slidemill to "
                             "display the images in this folder, simply click \u201CAllow Access\u201D. This permission "
                             "will be remembered for this folder, and Slidemill will not need to ask for it again."));
}

class DocumentPermissionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        defaults = std::make_unique<UserDefaults>(folder.path(QStringLiteral("settings.ini")));
        // The files in "locked" exist but cannot be read; granting changes
        // nothing on this system until the probe says so.
        access = std::make_unique<SandboxURLAccess>(*defaults, NotificationCenter::defaultCenter(), [this](const QString& path) {
            return PathStatus{QFileInfo::exists(path), unlocked || !path.contains(QStringLiteral("/locked/"))};
        });
        QDir(folder.path(QString())).mkpath(QStringLiteral("locked"));
        QDir(folder.path(QString())).mkpath(QStringLiteral("open"));
        for (const char* file : {"locked/a.png", "locked/c.mov", "open/d.png"})
            folder.write("x", QString::fromLatin1(file));
        folder.write("![](locked/a.png)\n\n---\n\n![](open/d.png)\n\n---\n\n![](locked/a.png)\n\n![](locked/c.mov)\n\n"
                     "---\n\n![](https://example.com/x.png)\n\n![](locked/missing.png)\n\n---\n\n![](locked/a.png)\n\n"
                     "---\n\nNo media\n");
        document = std::make_unique<Document>(folder.url(), access.get());
        DocumentWindowRecorder::show(*document, window);
        document->read();
        ASSERT_TRUE(waitUntil([&] { return window->reloads.size() == 1; }));
    }

    PresentationFolder folder;
    std::unique_ptr<UserDefaults> defaults;
    bool unlocked = false;
    std::unique_ptr<SandboxURLAccess> access;
    std::shared_ptr<DocumentWindowRecorder> window = std::make_shared<DocumentWindowRecorder>();
    std::unique_ptr<Document> document;
};

TEST_F(DocumentPermissionsTest, FindsUnreadableLocalFilesOnly)
{
    const QUrl a = folder.url(QStringLiteral("locked/a.png"));
    const QUrl c = folder.url(QStringLiteral("locked/c.mov"));
    EXPECT_EQ(document->URLsWithoutPermission(), (QList<QUrl>{a, c}));
    EXPECT_EQ(document->slideIndexesOfSlidesWithoutPermission(), (std::vector<std::size_t>{0, 2, 4}));
    std::vector<std::pair<QList<QUrl>, std::size_t>> perSlide;
    document->enumerateURLsWithoutPermission([&](const QList<QUrl>& urls, std::size_t index) { perSlide.emplace_back(urls, index); });
    ASSERT_EQ(perSlide.size(), 3u);
    EXPECT_EQ(perSlide[1].first, (QList<QUrl>{a, c}));
    EXPECT_EQ(perSlide[1].second, 2u);
    EXPECT_EQ(document->missingPermissionsNotificationTitle(),
              QStringLiteral("To display your media Slidemill needs permission to access the folder where they are located"));
    EXPECT_EQ(window->askStates, std::vector<bool>{true});
    EXPECT_EQ(document->slideIndexesOfSlidesWithoutPermissionBeforeAskingPermission(), (std::vector<std::size_t>{0, 2, 4}));
}

TEST_F(DocumentPermissionsTest, AGrantReloadsTheSlidesThatLackedPermission)
{
    unlocked = true;
    NotificationCenter::defaultCenter().post(QString::fromLatin1(SandboxURLAccessChangedNotification));
    EXPECT_EQ(window->askStates, (std::vector<bool>{true, false}));
    ASSERT_EQ(window->reloads.size(), 2u);
    const SlideDeckDiff& diff = window->reloads[1].diff;
    EXPECT_EQ(diff.insertedIndexes(), (std::vector<std::size_t>{0, 2, 4}));
    EXPECT_EQ(diff.deletedIndexes(), std::vector<std::size_t>{});
    EXPECT_FALSE(diff.slideDeckOptionsChanged());
    EXPECT_FALSE(diff.defaultThemeChanged());
    EXPECT_EQ(window->reloads[1].deck, document->appliedSlideDeck()) << "the file is not read again";

    // The stored set stays until a read finds unreadable files again.
    NotificationCenter::defaultCenter().post(QString::fromLatin1(SandboxURLAccessChangedNotification));
    ASSERT_EQ(window->reloads.size(), 3u);
    EXPECT_EQ(window->reloads[2].diff.insertedIndexes(), (std::vector<std::size_t>{0, 2, 4}));
}

TEST_F(DocumentPermissionsTest, ScriptingGoesThroughTheWindow)
{
    const QString text = document->contents();
    const qsizetype position = text.indexOf(QStringLiteral("No media"));
    document->setPosition(std::uint64_t(position));
    EXPECT_EQ(window->selectedIndex, 5u);
    EXPECT_EQ(document->slideIndex(), 5u);
    document->setPosition(std::uint64_t(text.size() + 10)); // no slide there: nothing selected
    EXPECT_EQ(window->selectedIndex, 5u);
    document->setSlideIndex(1);
    EXPECT_EQ(window->selectedIndex, 1u);
    document->scriptPresentCommand();
    document->scriptRehearseCommand();
    EXPECT_EQ(window->presented, 1);
    EXPECT_EQ(window->rehearsed, 1);

    EXPECT_EQ(document->sourceTextForRange(0, 17), QStringLiteral("![](locked/a.png)"));
    EXPECT_EQ(document->sourceTextForRange(std::uint64_t(text.size()) - 1, 2), QStringLiteral(""));
    EXPECT_EQ(document->sourceTextForRange(std::uint64_t(text.size()), 0), QStringLiteral(""));
}

} // namespace
