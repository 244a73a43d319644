/*
 * Tests the way from a package folder on disk to a custom theme in the registry. A
 * StylesheetDocument reads and parses the source in its package, keeps the resulting objects and
 * reloads when the file is saved, then tells its delegate. The ThemeManager turns documents that
 * have both a stylesheet and a colour scheme into themes, records the failures and posts a change
 * notification. The saving tests run the event loop, since changes arrive only some time after the
 * write.
 */
#include "CustomThemeTestSupport.h"
#include "StubTheme.h"

#include "platform/NotificationCenter.h"
#include "themes/CustomThemePackages.h"
#include "themes/ThemeManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace sm;
using namespace sm::test;

namespace {

const QString kData = QStringLiteral(SLIDEMILL_TEST_DATA_DIR "/custom");

// Holds both objects, so it loads as a document and is also enough to make a theme.
const char* const kGoodSource = "colorScheme { name = \"Good\", backgroundColor = #FFFFFF }\n"
                                "stylesheet { header1 = { size = 40 } }\n";

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure, so a test does not go on with half a source. Truncating
    // keeps the tail of a longer earlier source from staying behind.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A package in a temporary folder.
class TemporaryPackage {
public:
    explicit TemporaryPackage(const QString& name = QStringLiteral("Mine.smtheme"))
    {
        m_path = m_root.filePath(name);
        QDir().mkpath(m_path);
    }
    const QString& path() const { return m_path; }
    QString root() const { return m_root.path(); }
    QString sourcePath() const { return QDir(m_path).filePath(StylesheetDocument::stylesheetFileName); }
    // An editor that writes over the file.
    bool saveInPlace(const QByteArray& bytes) const { return writeFile(sourcePath(), bytes); }
    // An editor that writes a new file and renames it over the old one.
    bool saveByRename(const QByteArray& bytes) const
    {
        // The new file is in the same folder, so the rename stays within one file system and
        // replaces the source in a single step. The path then leads to a different file, which a
        // watch on the old file alone would miss.
        const QString temporary = QDir(m_path).filePath(QStringLiteral(".stylesheet.smstyle.swp"));
        // The system call is used because QFile::rename refuses to replace a file that exists.
        return writeFile(temporary, bytes) && ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(sourcePath()).constData()) == 0;
    }

private:
    QTemporaryDir m_root;
    QString m_path;
};

class RecordingDelegate : public StylesheetDocumentDelegate {
public:
    void themeChanged(StylesheetDocument&) override { ++calls; }
    int calls = 0;
};

} // namespace

TEST(StylesheetDocument, BrokenPackagesGiveTheirErrors)
{
    // Code 100 covers sources that are absent, empty or do not parse. Code 101 is for a source
    // that parses but has no stylesheet object.
    const struct {
        const char* package;
        int code;
        const char* description;
    } rows[] = {
        {"Missing.smtheme", 100, "Empty or no stylesheet file"},
        {"Empty.smtheme", 100, "Empty or no stylesheet file"},
        {"NoSuchPackage.smtheme", 100, "Empty or no stylesheet file"},
        {"Typo.smtheme", 100, "Couldn't parse stylesheet: Couldn't recognize token at location Line 3, column 5"},
        {"Broken.smtheme", 101, "Broken stylesheet file"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.package);
        // Creating a document succeeds even for a folder that does not exist; the failure shows
        // only in reload.
        const auto document = StylesheetDocument::create(QDir(kData).filePath(QString::fromUtf8(row.package)));
        StylesheetDocumentError error;
        EXPECT_FALSE(document->reload(&error));
        EXPECT_EQ(error.code, row.code);
        EXPECT_EQ(error.localizedDescription, QString::fromUtf8(row.description));
        EXPECT_EQ(StylesheetDocumentError::domain, QStringLiteral("zid.ozodoreduzod"));
        EXPECT_FALSE(document->stylesheet());
        // Without a place for the error it fails just the same, quietly.
        EXPECT_FALSE(document->reload());
    }

    // A source with only a colour scheme keeps that scheme.
    const auto broken = StylesheetDocument::create(QDir(kData).filePath(QStringLiteral("Broken.smtheme")));
    // The result is ignored because this reload fails with code 101. What matters is the scheme it
    // leaves behind.
    broken->reload();
    ASSERT_TRUE(broken->colorScheme());
    // The scheme names no name of its own, so the name of the object is used.
    EXPECT_EQ(broken->colorScheme()->name(), QStringLiteral("colorScheme"));
}

TEST(StylesheetDocument, UnreadableSourcesAreRefusedWithoutBlocking)
{
    const struct {
        const char* name;
        // Each row builds its own bad source in a fresh package. The function returns nothing,
        // which the ASSERT macros in the last row need, as they leave by a plain return.
        std::function<void(const TemporaryPackage&)> make;
        const char* reason;
    } rows[] = {
        {"not UTF-8", [](const TemporaryPackage& p) { p.saveInPlace(QByteArray("stylesheet { v = \"\xff\xfe\" }")); }, "not UTF-8 text"},
        {"a folder", [](const TemporaryPackage& p) { QDir().mkpath(p.sourcePath()); }, "not a regular file"},
        {"a named pipe", [](const TemporaryPackage& p) { ::mkfifo(QFile::encodeName(p.sourcePath()).constData(), 0600); }, "not a regular file"},
        {"a link to a device", [](const TemporaryPackage& p) { QFile::link(QStringLiteral("/dev/zero"), p.sourcePath()); }, "not a regular file"},
        {"too large", [](const TemporaryPackage& p) {
             QFile file(p.sourcePath());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // Resizing gives a file one byte over the limit without having to write 4 MiB of
             // text.
             ASSERT_TRUE(file.resize(StylesheetDocument::kMaxSourceBytes + 1));
         },
         "larger than 4 MiB"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TemporaryPackage package;
        row.make(package);
        const auto document = StylesheetDocument::create(package.path());
        StylesheetDocumentError error;
        EXPECT_FALSE(document->reload(&error));
        // The specific reason is added in brackets to the general message, while a file that is
        // merely absent or empty gives the message alone.
        EXPECT_EQ(error.localizedDescription, QStringLiteral("Empty or no stylesheet file (%1)").arg(QLatin1String(row.reason)));
    }
}

TEST(StylesheetDocument, UsesTheFirstObjectOfEachName)
{
    TemporaryPackage package(QStringLiteral("Twice.smtheme"));
    // The unrelated object in between is skipped. Only the first stylesheet has a and only the
    // first scheme has n, so finding both shows that the later ones did not replace them.
    ASSERT_TRUE(package.saveInPlace("stylesheet { a = 1 } other { } colorScheme { n = 1 } stylesheet { b = 2 } colorScheme { m = 2 }"));
    const auto document = StylesheetDocument::create(package.path());
    ASSERT_TRUE(document->reload());
    EXPECT_TRUE(document->stylesheet()->functionWithName(QStringLiteral("a")));
    EXPECT_TRUE(document->colorScheme()->functionWithName(QStringLiteral("n")));
    // The theme name comes from the folder name without its suffix, not from the source.
    EXPECT_EQ(document->themeName(), QStringLiteral("Twice"));
}

TEST(StylesheetDocument, FailedReloadKeepsTheLastGoodObjectsExceptWithoutAStylesheet)
{
    TemporaryPackage package;
    ASSERT_TRUE(package.saveInPlace(kGoodSource));
    const auto document = StylesheetDocument::create(package.path());
    ASSERT_TRUE(document->reload());
    // Held so that the checks below compare identity: a failed reload must leave the very same
    // objects in place, not equal copies.
    const auto stylesheet = document->stylesheet();
    const auto scheme = document->colorScheme();

    // One source is a syntax error and the other is empty; neither gives a parsed result to
    // replace the old objects with.
    for (const QByteArray& bad : {QByteArray("stylesheet { v = 1 | 2 }"), QByteArray()}) {
        ASSERT_TRUE(package.saveInPlace(bad));
        EXPECT_FALSE(document->reload());
        EXPECT_EQ(document->stylesheet(), stylesheet);
        EXPECT_EQ(document->colorScheme(), scheme);
    }
    // This source parses, so its result is taken over even though the reload fails. The old
    // stylesheet is dropped instead of being paired with a newer scheme.
    ASSERT_TRUE(package.saveInPlace("colorScheme { }"));
    EXPECT_FALSE(document->reload());
    EXPECT_FALSE(document->stylesheet());
    EXPECT_TRUE(document->colorScheme());
}

TEST(StylesheetDocument, EachSaveReloadsOnceAndTellsTheDelegate)
{
    const struct {
        const char* name;
        bool byRename;
    } rows[] = {{"in place", false}, {"by rename", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TemporaryPackage package;
        ASSERT_TRUE(package.saveInPlace(kGoodSource));
        const auto document = StylesheetDocument::create(package.path());
        RecordingDelegate delegate;
        // Set before the first reload, so the count of 1 further down also shows that a direct
        // call to reload does not notify the delegate.
        document->setDelegate(&delegate);
        ASSERT_TRUE(document->reload());
        const auto good = document->stylesheet();

        // Started after the good load, so it collects only what the saves below cause.
        LogCapture log;
        const QByteArray broken = "stylesheet { v = 1 | 2 }";
        ASSERT_TRUE(row.byRename ? package.saveByRename(broken) : package.saveInPlace(broken));
        ASSERT_TRUE(waitUntil([&] { return delegate.calls > 0; }));
        // One save can raise several file events. Waiting three settling periods after the first
        // call gives a second reload time to show up before the exact count is checked.
        spinEventLoop(3 * StylesheetDocument::kChangeSettlingMilliseconds);
        EXPECT_EQ(delegate.calls, 1);
        EXPECT_EQ(document->stylesheet(), good) << "a syntax error keeps the last good objects";
        EXPECT_EQ(log.linesStartingWith(QStringLiteral("Error: Error Domain=zid.ozodoreduzod Code=100")).size(), 1)
            << log.lines().join('\n').toStdString();

        // The watching goes on after a failed reload, and after a rename.
        const QByteArray fixed = "colorScheme { } stylesheet { header2 = { size = 12 } }";
        ASSERT_TRUE(row.byRename ? package.saveByRename(fixed) : package.saveInPlace(fixed));
        ASSERT_TRUE(waitUntil([&] { return delegate.calls > 1; }));
        spinEventLoop(3 * StylesheetDocument::kChangeSettlingMilliseconds);
        EXPECT_EQ(delegate.calls, 2);
        ASSERT_TRUE(document->stylesheet());
        EXPECT_TRUE(document->stylesheet()->functionWithName(QStringLiteral("header2")));
        // The delegate is declared after the document and so is destroyed first. Detaching it
        // keeps the document from holding a pointer to a dead object.
        document->setDelegate(nullptr);
    }
}

namespace {

// The registry has one built-in theme with two schemes, which accounts for the 2 entries expected
// when no custom theme is loaded.
std::unique_ptr<ThemeManager> stubRegistry()
{
    return std::make_unique<ThemeManager>(std::make_shared<RezovadorIdeConfiguration>(),
                                          ThemeRegistrationList{stubRegistration(QStringLiteral("Stub"), 2)});
}

// The callback captures this object's address, so a counter must stay where it was created. The
// count is declared first so that it is ready before the observer is registered.
struct NotificationCounter {
    explicit NotificationCounter(const ThemeManager& registry)
        : observation(NotificationCenter::defaultCenter().addObserver(ThemeManager::ThemesChangedNotification, &registry,
                                                                      [this](const Notification&) { ++count; }))
    {
    }
    int count = 0;
    Observation observation;
};

} // namespace

TEST(ThemeManagerCustomThemes, NoDocumentsGiveNoCustomThemesAndStillNotify)
{
    const auto registry = stubRegistry();
    NotificationCounter notifications(*registry);
    // No document list has been set yet, which is a separate state from an empty list. Loading
    // must cope with it.
    EXPECT_FALSE(registry->stylesheetDocuments());
    registry->loadCustomThemes();
    EXPECT_EQ(notifications.count, 1);
    EXPECT_TRUE(registry->customThemes().empty());
    EXPECT_EQ(registry->allThemesWithAllVariants().size(), 2u);
    EXPECT_EQ(ThemeManager::ThemesChangedNotification, QStringLiteral("vov.brackenworks.slidemill.ThemesChanged"));
}

TEST(ThemeManagerCustomThemes, OnlyPackagesWithBothObjectsBecomeThemes)
{
    TemporaryPackage good(QStringLiteral("Good Theme.smtheme"));
    ASSERT_TRUE(good.saveInPlace(kGoodSource));
    const auto registry = stubRegistry();
    LogCapture log;
    // The good package stands between two bad ones, so a failure before or after it must not stop
    // it from loading. The failures are expected in this same order.
    registry->setStylesheetDocuments({
        StylesheetDocument::create(QDir(kData).filePath(QStringLiteral("NoScheme.smtheme"))),
        StylesheetDocument::create(good.path()),
        StylesheetDocument::create(QDir(kData).filePath(QStringLiteral("Typo.smtheme"))),
    });
    registry->loadCustomThemes();
    ASSERT_EQ(registry->customThemes().size(), 1u);
    const auto theme = std::dynamic_pointer_cast<CustomTheme>(registry->customThemes().front());
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->name(), QStringLiteral("Good Theme"));
    // Custom themes come before the built-in ones in the full list.
    EXPECT_EQ(registry->allThemesWithAllVariants().front(), registry->customThemes().front());
    // Each package that made no theme is logged with its path and reason,
    // and listed for the theme picker.
    const QStringList logged = log.linesStartingWith(QStringLiteral("Theme package "));
    ASSERT_EQ(logged.size(), 2) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(logged[0].contains(QLatin1String("NoScheme.smtheme not loaded: it needs both"))) << logged[0].toStdString();
    // The log carries the full error with its domain, while the reason kept for the picker below
    // starts directly with the readable description.
    EXPECT_TRUE(logged[1].contains(QLatin1String("Typo.smtheme not loaded: Error Domain="))) << logged[1].toStdString();
    const std::vector<ThemePackageFailure>& failed = registry->failedCustomThemePackages();
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_TRUE(failed[0].packagePath.endsWith(QLatin1String("NoScheme.smtheme")));
    EXPECT_EQ(failed[0].reason, QStringLiteral("it needs both a \"stylesheet\" and a \"colorScheme\" object"));
    EXPECT_TRUE(failed[1].packagePath.endsWith(QLatin1String("Typo.smtheme")));
    EXPECT_TRUE(failed[1].reason.startsWith(QLatin1String("Couldn't parse stylesheet"))) << failed[1].reason.toStdString();

    // Custom themes are not found by name: a descriptor naming one falls back.
    const auto resolved = registry->themeWithDescriptor(ThemeDescriptor(QStringLiteral("good theme"), std::nullopt));
    ASSERT_TRUE(resolved);
    // The fallback is the registry's built-in theme. Its identifier is the lower-case form of its
    // name, Stub.
    EXPECT_EQ(resolved->identifier(), QStringLiteral("stub"));
}

TEST(ThemeManagerCustomThemes, SavingAPackagePostsOneChangeAndKeepsTheLastGoodTheme)
{
    TemporaryPackage package;
    ASSERT_TRUE(package.saveInPlace(kGoodSource));
    const auto registry = stubRegistry();
    registry->setStylesheetDocuments(CustomThemePackages::stylesheetDocumentsInFolder(package.root()));
    registry->loadCustomThemes();
    ASSERT_EQ(registry->customThemes().size(), 1u);
    // Keeps the theme alive for comparison by value, so the checks hold even if the registry
    // builds a new theme object after a save.
    const auto before = registry->customThemes().front();

    NotificationCounter notifications(*registry);
    // The source breaks off inside a definition, so it cannot be parsed. The change is still
    // announced once, although the theme stays equal.
    ASSERT_TRUE(package.saveByRename("stylesheet { header1 = "));
    ASSERT_TRUE(waitUntil([&] { return notifications.count > 0; }));
    spinEventLoop(3 * StylesheetDocument::kChangeSettlingMilliseconds);
    EXPECT_EQ(notifications.count, 1);
    ASSERT_EQ(registry->customThemes().size(), 1u);
    EXPECT_TRUE(*registry->customThemes().front() == *before) << "the failed reload keeps the last good objects";

    // Writing in place after the rename shows that the new file is being watched too. The new size
    // and the empty scheme both make the theme differ from the first one.
    ASSERT_TRUE(package.saveInPlace("colorScheme { } stylesheet { header1 = { size = 99 } }"));
    ASSERT_TRUE(waitUntil([&] { return notifications.count > 1; }));
    spinEventLoop(3 * StylesheetDocument::kChangeSettlingMilliseconds);
    EXPECT_EQ(notifications.count, 2);
    ASSERT_EQ(registry->customThemes().size(), 1u);
    EXPECT_FALSE(*registry->customThemes().front() == *before);
}

TEST(CustomThemePackages, PackagesAreTheThemeFoldersInNameOrder)
{
    QTemporaryDir root;
    // The folders are made with b before a, so the expected order comes from sorting. The last
    // name has the suffix in the middle and must be left out, as must the folder with no suffix.
    for (const char* name : {"b.smtheme", "a.smtheme", "notes", "c.smtheme.txt"})
        QDir(root.path()).mkpath(QString::fromUtf8(name));
    const auto documents = CustomThemePackages::stylesheetDocumentsInFolder(root.path());
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0]->themeName(), QStringLiteral("a"));
    EXPECT_EQ(documents[1]->themeName(), QStringLiteral("b"));
    // A folder that does not exist gives an empty list, so a user without custom themes needs no
    // special handling.
    EXPECT_TRUE(CustomThemePackages::stylesheetDocumentsInFolder(root.filePath(QStringLiteral("none"))).empty());
    EXPECT_TRUE(CustomThemePackages::packagesFolder().endsWith(QStringLiteral("/Slidemill/Themes")));
}
