// The example presentations: copied once per version, refreshed copies
// moved aside, themes by file name, menu titles.
#include "desktop/ExamplePresentationManager.h"
#include "app/ExamplePresentationsMenuController.h"

#include "foundation/PresentationFileAttributes.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sm;

namespace {

// Creates missing folders and replaces an existing file's content, so it serves both for the
// resources and for a user's edits. It returns nothing because ASSERT_TRUE needs a void function,
// and a failure there leaves this helper but not its caller.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing file reads as empty, so comparing with non-empty text also proves that the file
// exists.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExamplePresentationManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // Three folders cover the cases: a single talk, a talk with a picture beside it, and a
        // talk whose name has no theme.
        writeFile(resource(QStringLiteral("Tables/tables.md")), "# Tables\n");
        writeFile(resource(QStringLiteral("Working With Images/working with images.md")), "# Images\n");
        writeFile(resource(QStringLiteral("Working With Images/hills.png")), "not really a picture");
        writeFile(resource(QStringLiteral("Other/notes about it.md")), "# Other\n");
    }
    QString resource(const QString& relative) const { return root.filePath(QStringLiteral("resources/") + relative); }
    QString copy(const QString& relative) const { return root.filePath(QStringLiteral("examples/") + relative); }
    // Building a second manager with another version plays the part of an updated program, since
    // the folders and the settings stay the same.
    ExamplePresentationManager::Places places(const QString& version) { return {root.filePath(QStringLiteral("resources")), root.filePath(QStringLiteral("examples")), version, &defaults}; }

    // Must stay above the settings: members are initialised in the order of declaration, and the
    // settings file's path is taken from this folder.
    QTemporaryDir root;
    UserDefaults defaults{root.filePath(QStringLiteral("settings.conf"))};
};

TEST_F(ExamplePresentationManagerTest, FirstLaunchCopiesEverythingAndSetsTheThemes)
{
    // The constructor does the copying, so the files, the stored version and the attributes can be
    // checked straight away.
    const ExamplePresentationManager manager(places(QStringLiteral("1.0")));
    EXPECT_EQ(readFile(copy(QStringLiteral("Tables/tables.md"))), "# Tables\n");
    EXPECT_TRUE(QFile::exists(copy(QStringLiteral("Working With Images/hills.png"))));
    EXPECT_EQ(defaults.stringForKey(ExamplePresentationManager::VersionKey), QStringLiteral("1.0"));

    const QUrl tables = QUrl::fromLocalFile(copy(QStringLiteral("Tables/tables.md")));
    EXPECT_EQ(SlidemillAttributes::slidemillTheme(tables), QStringLiteral("titillium"));
    EXPECT_EQ(SlidemillAttributes::slidemillVariant(tables), QStringLiteral("scheme4"));
    EXPECT_GT(SlidemillAttributes::slidemillDate(tables).toSecsSinceEpoch(), 0);
    const QUrl images = QUrl::fromLocalFile(copy(QStringLiteral("Working With Images/working with images.md")));
    EXPECT_EQ(SlidemillAttributes::slidemillTheme(images), QStringLiteral("zurich"));
    // No prefix matches: no theme.
    EXPECT_EQ(SlidemillAttributes::slidemillTheme(QUrl::fromLocalFile(copy(QStringLiteral("Other/notes about it.md")))), std::nullopt);

    // Sorted by folder name; the picture is no presentation.
    const QList<QUrl> urls = manager.examplePresentationURLs();
    // Four files were copied but three are listed, because hills.png is left out.
    ASSERT_EQ(urls.size(), 3);
    EXPECT_EQ(urls[0].fileName(), QStringLiteral("notes about it.md"));
    EXPECT_EQ(urls[1], tables);
    EXPECT_EQ(urls[2], images);
}

TEST_F(ExamplePresentationManagerTest, SameVersionCopiesOnlyADeletedFolder)
{
    {
        // The inner block ends this manager before the files are changed, so the second one starts
        // as a new launch would, from the disk and the settings.
        ExamplePresentationManager first(places(QStringLiteral("1.0")));
    }
    // One folder is edited and another deleted, to tell the two cases apart: the edited one must
    // be left alone and the deleted one copied again.
    writeFile(copy(QStringLiteral("Tables/tables.md")), "# My own tables\n");
    ASSERT_TRUE(QDir(copy(QStringLiteral("Other"))).removeRecursively());
    {
        ExamplePresentationManager second(places(QStringLiteral("1.0")));
    }
    EXPECT_EQ(readFile(copy(QStringLiteral("Tables/tables.md"))), "# My own tables\n");
    EXPECT_TRUE(QFile::exists(copy(QStringLiteral("Other/notes about it.md"))));
    // Nothing is moved aside while the version stays the same, not even a folder whose talk was
    // edited.
    EXPECT_FALSE(QFile::exists(copy(QStringLiteral("Tables (modified 0)"))));
}

TEST_F(ExamplePresentationManagerTest, ANewVersionMovesTheOldCopiesAside)
{
    {
        ExamplePresentationManager first(places(QStringLiteral("1.0")));
    }
    writeFile(copy(QStringLiteral("Tables/tables.md")), "# My own tables\n");
    {
        ExamplePresentationManager second(places(QStringLiteral("1.1")));
    }
    // The whole folder is renamed with the first free number and a fresh copy takes its place, so
    // the user's edits survive the update.
    EXPECT_EQ(readFile(copy(QStringLiteral("Tables (modified 0)/tables.md"))), "# My own tables\n");
    EXPECT_EQ(readFile(copy(QStringLiteral("Tables/tables.md"))), "# Tables\n");
    const ExamplePresentationManager third(places(QStringLiteral("1.2")));
    // Number 0 was taken by the update to 1.1, so the update to 1.2 uses 1 and doesn't overwrite
    // the earlier copy.
    EXPECT_TRUE(QFile::exists(copy(QStringLiteral("Tables (modified 1)/tables.md"))));
    // Moved-aside copies are no examples.
    EXPECT_FALSE(third.isExamplePresentation(QUrl::fromLocalFile(copy(QStringLiteral("Tables (modified 0)/tables.md")))));
    EXPECT_TRUE(third.isExamplePresentation(QUrl::fromLocalFile(copy(QStringLiteral("Tables/tables.md")))));
    // The original under resources is no example either; being one depends on lying in the
    // examples folder.
    EXPECT_FALSE(third.isExamplePresentation(QUrl::fromLocalFile(resource(QStringLiteral("Tables/tables.md")))));
    // Still one for each resource folder: the folders moved aside by two updates don't add to the
    // list.
    EXPECT_EQ(third.examplePresentationURLs().size(), 3);
}

TEST_F(ExamplePresentationManagerTest, ExamplesAreTheTalksInsideTheExamplesFolder)
{
    const ExamplePresentationManager manager(places(QStringLiteral("1.0")));
    const struct {
        QString path;
        bool example;
    } cases[] = {
        {copy(QStringLiteral("Tables/tables.md")), true},
        {copy(QStringLiteral("notes.txt")), true},
        {copy(QStringLiteral("Working With Images/hills.png")), false},
        // Folders whose names only begin with the examples folder's.
        {root.filePath(QStringLiteral("examples-old/Tables/tables.md")), false},
        {root.filePath(QStringLiteral("examples.md")), false},
        {root.filePath(QStringLiteral("examples")), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(manager.isExamplePresentation(QUrl::fromLocalFile(c.path)), c.example) << c.path.toStdString();
}

TEST_F(ExamplePresentationManagerTest, MenuItemsFollowTheParentWithCapitalisedTitles)
{
    // The title comes from the file name without its extension, each word capitalised. The path
    // needn't exist.
    EXPECT_EQ(ExamplePresentationManager::titleForExampleURL(QUrl::fromLocalFile(QStringLiteral("/x/working with images.md"))),
              QStringLiteral("Working With Images"));
    const ExamplePresentationsMenuController controller(places(QStringLiteral("1.0")));
    QMenu menu;
    menu.addAction(QStringLiteral("Help"));
    // About is added after this item, so the test can tell items inserted right behind the parent
    // from items appended at the end of the menu.
    QAction* parent = menu.addAction(QStringLiteral("Examples"));
    menu.addAction(QStringLiteral("About"));
    QUrl opened;
    controller.setupMenuItems(menu, *parent, [&](const QUrl& url) { opened = url; });
    QStringList titles;
    for (QAction* item : menu.actions())
        titles << item->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Help"), QStringLiteral("Examples"), QStringLiteral("Notes About It"), QStringLiteral("Tables"),
                                   QStringLiteral("Working With Images"), QStringLiteral("About")}));
    // Counting from 0, Help is 0, Examples 1, Notes About It 2 and Tables 3. The callback must
    // receive the URL of the item triggered, not that of the first or last one added.
    menu.actions()[3]->trigger();
    EXPECT_EQ(opened.fileName(), QStringLiteral("tables.md"));
}

} // namespace
