/*
 * Checks how folder grants are stored, looked up, refreshed and converted from an older form, and
 * how a panel is used to ask for new ones. A grant is a bookmark record kept in UserDefaults under
 * the clean path of its folder. A lookup finds a key that covers the asked path, then resolves
 * that record against the file system through a probe that tests can replace. The fixtures give
 * each test its own settings file and folders, and new keepers over the same defaults play the
 * part of a restart. Announcements are posted later on the main queue, so tests turn it before
 * counting them.
 */
#include "foundation/SandboxURLAccess.h"

#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

using namespace sm;

namespace {

// Qt's message handler is a plain function pointer with no room for context, so the captured lines
// have to live outside LogCapture.
QStringList capturedLog;
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message) { capturedLog << message; }

// Clearing at the start makes later counts cover this capture alone. While one exists, messages go
// to the list and not to the usual log; the destructor puts the former handler back, also when an
// ASSERT leaves the test early.
struct LogCapture {
    LogCapture() { capturedLog.clear(); previous = qInstallMessageHandler(captureMessage); }
    ~LogCapture() { qInstallMessageHandler(previous); }
    QtMessageHandler previous;
};

// Work that runs in one round can queue more, so several rounds are made.
void turnMainQueue()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class SandboxURLAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        settingsPath = dir.filePath(QStringLiteral("settings.conf"));
        defaults = std::make_unique<UserDefaults>(settingsPath);
        // Talks and Talks2 are siblings where one name begins with the other, so a lookup by bare
        // string prefix would wrongly cover the second.
        talks = makeFolder(QStringLiteral("Talks"));
        makeFolder(QStringLiteral("Talks/img"));
        talks2 = makeFolder(QStringLiteral("Talks2"));
    }

    QString makeFolder(const QString& name)
    {
        QDir(dir.path()).mkpath(name);
        // The clean form is what the keeper uses as a key, so tests can compare these paths with
        // dictionary keys directly.
        return QDir::cleanPath(dir.filePath(name));
    }

    // Each call builds a new keeper over the same defaults and center, so two calls in a test
    // share what is stored but no state held in the keeper itself.
    std::unique_ptr<SandboxURLAccess> keeper(PathProbe probe = {})
    {
        return std::make_unique<SandboxURLAccess>(*defaults, center, std::move(probe));
    }

    static QUrl file(const QString& path) { return QUrl::fromLocalFile(path); }

    // Declared first and therefore destroyed last: the folder goes after the defaults that keep
    // their file in it.
    QTemporaryDir dir;
    QString settingsPath;
    std::unique_ptr<UserDefaults> defaults;
    NotificationCenter center;
    QString talks;
    QString talks2;
};

} // namespace

TEST(SandboxKeyCovers, WholeComponentsAndCaseKept)
{
    // A key covers itself and whatever follows it after a slash. In "/talks/img/a.png" the
    // character after "/talks" is a slash, in "/talks2" it is a 2, so the second is not covered.
    // The root covers everything below it although no further slash follows it, and an empty key
    // covers nothing.
    struct Row {
        const char* key;
        const char* path;
        bool covers;
    } rows[] = {
        {"/talks", "/talks", true},
        {"/talks", "/talks/img/a.png", true},
        {"/talks", "/talks2", false},
        {"/talks", "/talks2/a.png", false},
        {"/talks", "/talk", false},
        {"/Talks", "/talks/a.png", false},
        {"/talks", "/Talks/a.png", false},
        {"/", "/anything/below", true},
        {"", "/talks", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " over " + row.path);
        EXPECT_EQ(sandboxKeyCoversPath(QString::fromLatin1(row.key), QString::fromLatin1(row.path)), row.covers);
    }
}

TEST(SandboxKeyCovers, KeyIsTheCleanPathOfAFileURL)
{
    EXPECT_EQ(sandboxKeyForURL(QUrl::fromLocalFile(QStringLiteral("/a/Talks/../Talks/"))), QStringLiteral("/a/Talks"));
    // Without a local file there is no key, and the empty string returned here covers no path by
    // the table above.
    EXPECT_EQ(sandboxKeyForURL(QUrl(QStringLiteral("https://example.org/a"))), QString());
}

TEST_F(SandboxURLAccessTest, GrantCoversItsFolderOnlyAfterStandardizing)
{
    auto access = keeper();
    access->storeBookmarkDataForURL(file(talks));

    // The path steps out of Talks and back in, so it matches only once it is cleaned. What comes
    // back is the granted folder, not the file that was asked for.
    const auto inside = access->bookmarkedURLForURL(file(talks + QStringLiteral("/../Talks/img/a.png")));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->toLocalFile(), talks);

    EXPECT_FALSE(access->bookmarkedURLForURL(file(talks2 + QStringLiteral("/a.png"))));
    EXPECT_FALSE(access->bookmarkedURLForURL(file(dir.path() + QStringLiteral("/talks/img/a.png"))))
        << "paths keep their case";
    // The path part alone would match the grant; the scheme has to be looked at as well.
    EXPECT_FALSE(access->bookmarkedURLForURL(QUrl(QStringLiteral("https://example.org") + talks)));
}

TEST_F(SandboxURLAccessTest, StoringInsideAGrantedFolderAddsNothing)
{
    auto access = keeper();
    access->storeBookmarkForURL(file(talks));
    const QVariantMap before = access->bookmarkDataDictionary();
    ASSERT_EQ(before.keys(), QStringList{talks});

    access->storeBookmarkForURL(file(talks + QStringLiteral("/img")));
    // The whole maps are compared, records included, so the existing grant must not have been
    // rewritten either.
    EXPECT_EQ(access->bookmarkDataDictionary(), before);

    access->storeBookmarkForURL(file(talks2));
    // A QVariantMap keeps its keys sorted, so Talks comes before Talks2 whatever the order of
    // storing.
    EXPECT_EQ(access->bookmarkDataDictionary().keys(), (QStringList{talks, talks2}));
}

TEST_F(SandboxURLAccessTest, GrantSurvivesARestart)
{
    // The keeper is a temporary that is gone at the end of the statement, so the grant lives on in
    // the defaults alone.
    keeper()->storeBookmarkForURL(file(talks));
    defaults->synchronize();

    // The new object is built before the old one is destroyed, so the settings must be on disk by
    // now; synchronize() sees to that.
    defaults = std::make_unique<UserDefaults>(settingsPath);
    const auto resolved = keeper()->bookmarkedURLForURL(file(talks + QStringLiteral("/img/a.png")));
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->toLocalFile(), talks);
}

TEST_F(SandboxURLAccessTest, AccessNeedsAnExistingReadablePathWhateverTheGrants)
{
    // CI runs as root, which reads everything: the file system is simulated.
    const QString missing = talks + QStringLiteral("/missing.png");
    const QString locked = talks + QStringLiteral("/locked.png");
    const QString open = talks + QStringLiteral("/open.png");
    // The two flags say whether the path exists and whether it can be read. The lambda refers to
    // the strings above, which are declared earlier and so outlive the keeper.
    auto access = keeper([&](const QString& path) -> PathStatus {
        if (path == locked)
            return {true, false};
        // The granted folder has to answer too, since resolving its record asks the probe about
        // it.
        if (path == open || path == talks)
            return {true, true};
        return {};
    });
    access->storeBookmarkForURL(file(talks));
    // Proves that the grant does cover the locked file, so the refusal below can come from its
    // readability alone.
    ASSERT_TRUE(access->bookmarkedURLForURL(file(locked)));

    EXPECT_TRUE(access->canAccessURL(file(open)));
    EXPECT_FALSE(access->canAccessURL(file(locked))) << "a grant cannot make an unreadable file readable";
    EXPECT_FALSE(access->canAccessURL(file(missing)));
    EXPECT_FALSE(access->canAccessURL(QUrl(QStringLiteral("https://example.org/open.png"))));
}

TEST_F(SandboxURLAccessTest, GrantOfAMissingFolderNoLongerResolves)
{
    auto access = keeper();
    access->storeBookmarkForURL(file(talks2));
    // Removed after storing, so that a record exists whose folder does not.
    ASSERT_TRUE(QDir(talks2).removeRecursively());

    // Starts after the grant is stored, so the single message must come from the lookup.
    LogCapture log;
    EXPECT_FALSE(access->bookmarkedURLForURL(file(talks2 + QStringLiteral("/a.png"))));
    ASSERT_EQ(capturedLog.size(), 1);
    EXPECT_TRUE(capturedLog.first().startsWith(QStringLiteral("Error resolving bookmark data: ")));
}

TEST_F(SandboxURLAccessTest, RecordThatCannotBeMadeRemovesTheEntry)
{
    auto access = keeper();
    access->storeBookmarkForURL(file(talks2));
    ASSERT_TRUE(QDir(talks2).removeRecursively());

    LogCapture log;
    // Storing again for the vanished folder fails, and the older entry under the same key must go
    // with it instead of staying as a grant that leads nowhere.
    access->storeBookmarkDataForURL(file(talks2));
    EXPECT_TRUE(access->bookmarkDataDictionary().isEmpty());
    ASSERT_EQ(capturedLog.size(), 1);
    EXPECT_TRUE(capturedLog.first().startsWith(QStringLiteral("Error creating bookmark data for URL ")));
}

TEST_F(SandboxURLAccessTest, StaleRecordIsReplacedOnTheLookupThatResolvesIt)
{
    auto access = keeper();
    access->storeBookmarkForURL(file(talks));
    QJsonObject record = QJsonDocument::fromJson(access->bookmarkDataDictionary().value(talks).toByteArray()).object();
    const QJsonValue realInode = record.value(QStringLiteral("inode"));
    // toInteger() keeps the full 64 bits of the inode. With 100 in the record, for example, 101 is
    // written: the path still exists but no longer matches, which is what makes the record stale.
    record.insert(QStringLiteral("inode"), realInode.toInteger() + 1); // the folder was replaced since
    access->setBookmarkDataDictionary({{talks, QJsonDocument(record).toJson(QJsonDocument::Compact)}});

    // The lookup of a path inside the folder still succeeds, and as a side effect it writes a new
    // record under the folder's key.
    ASSERT_TRUE(access->bookmarkedURLForURL(file(talks + QStringLiteral("/img"))));
    const QJsonObject fresh = QJsonDocument::fromJson(access->bookmarkDataDictionary().value(talks).toByteArray()).object();
    EXPECT_EQ(fresh.value(QStringLiteral("inode")), realInode);
}

TEST_F(SandboxURLAccessTest, LateResolutionIsDroppedWithoutTouchingTheCaller)
{
    // Atomic because the probe sets it on a pool thread while the test reads it. It is declared
    // before the keeper, whose probe refers to it.
    std::atomic<bool> finished{false};
    auto access = keeper([&](const QString& path) -> PathStatus {
        // The probe takes 600 ms and the caller must be back within 500 ms, so the keeper has to
        // give up waiting and not be rescued by a quick answer.
        QThread::msleep(600);
        finished = true;
        return {true, true};
    });
    const QByteArray record = *SandboxURLAccess::makeBookmarkData(talks);
    QJsonObject stale = QJsonDocument::fromJson(record).object();
    // An inode that cannot match makes the record stale, so a late success would have a reason to
    // store a new one. The empty dictionary at the end would mean little with a matching record.
    stale.insert(QStringLiteral("inode"), -1);

    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(access->URLByResolvingBookmarkData(QJsonDocument(stale).toJson()));
    EXPECT_LT(timer.elapsed(), 500);
    EXPECT_FALSE(finished);

    // The task still uses variables on this stack, so it has to end before the test returns.
    // Waiting also gives a late answer its chance to store something before the dictionary is
    // checked.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(access->bookmarkDataDictionary().isEmpty()) << "a late answer stores nothing";
}

TEST_F(SandboxURLAccessTest, NoDataResolvesToNothing)
{
    EXPECT_FALSE(keeper()->URLByResolvingBookmarkData({}));
}

TEST_F(SandboxURLAccessTest, OlderArrayReplacesTheDictionaryOnce)
{
    const QString gone = makeFolder(QStringLiteral("Gone"));
    // The record has to be made while the folder exists; for a missing one there is none to take
    // out of the optional.
    const QByteArray goneRecord = *SandboxURLAccess::makeBookmarkData(gone);
    QDir(gone).removeRecursively();
    const QByteArray talksRecord = *SandboxURLAccess::makeBookmarkData(talks);

    // Talks2 exists and would resolve, so its absence afterwards shows that the older array
    // replaces the dictionary and is not merged into it.
    defaults->setValue(QString::fromLatin1(SandboxURLAccess::bookmarksDictionaryKey),
                       QVariantMap{{talks2, *SandboxURLAccess::makeBookmarkData(talks2)}});
    defaults->setValue(QString::fromLatin1(SandboxURLAccess::bookmarksArrayKey), QVariantList{goneRecord, talksRecord});
    defaults->synchronize();
    defaults = std::make_unique<UserDefaults>(settingsPath); // as stored on disk

    auto access = keeper();
    // Of the two records in the array, the one for Gone does not resolve and is dropped. The other
    // is taken over byte for byte under its folder's path, not made anew.
    EXPECT_EQ(access->bookmarkDataDictionary(), (QVariantMap{{talks, talksRecord}}));
    EXPECT_FALSE(defaults->hasStoredValue(QString::fromLatin1(SandboxURLAccess::bookmarksArrayKey)));

    // A second reader of the same file shows that the conversion reached the disk without the test
    // calling synchronize() after it.
    UserDefaults onDisk(settingsPath);
    EXPECT_FALSE(onDisk.hasStoredValue(QString::fromLatin1(SandboxURLAccess::bookmarksArrayKey)));
    EXPECT_EQ(onDisk.dictionaryForKey(QString::fromLatin1(SandboxURLAccess::bookmarksDictionaryKey)).keys(), QStringList{talks});
}

TEST_F(SandboxURLAccessTest, OlderArrayOfOneRecordIsConvertedToo)
{
    const QByteArray talksRecord = *SandboxURLAccess::makeBookmarkData(talks);
    // A list with a single record goes through the settings file and back before the keeper sees
    // it, and must still be taken for a list then.
    defaults->setValue(QString::fromLatin1(SandboxURLAccess::bookmarksArrayKey), QVariantList{talksRecord});
    defaults->synchronize();
    defaults = std::make_unique<UserDefaults>(settingsPath);

    EXPECT_EQ(keeper()->bookmarkDataDictionary(), (QVariantMap{{talks, talksRecord}}));
    EXPECT_FALSE(defaults->hasStoredValue(QString::fromLatin1(SandboxURLAccess::bookmarksArrayKey)));
}

TEST_F(SandboxURLAccessTest, WithoutOlderArrayTheDictionaryStays)
{
    keeper()->storeBookmarkForURL(file(talks));
    // This second keeper finds no older array when it is created, and must not empty the
    // dictionary because of that.
    EXPECT_EQ(keeper()->bookmarkDataDictionary().keys(), QStringList{talks});
}

// The keeper's side of asking: what it hands the panel, and what it does
// with the answer. The panel itself is the toolkit's.
class SandboxPanelTest : public SandboxURLAccessTest {
protected:
    void SetUp() override
    {
        SandboxURLAccessTest::SetUp();
        observation = center.addObserver(QString::fromLatin1(SandboxURLAccessChangedNotification), nullptr,
                                         [this](const Notification& n) {
                                             ++posted;
                                             // The notification carries neither sender nor
                                             // details, so whoever hears it has to look up the
                                             // grants again.
                                             EXPECT_EQ(n.object, nullptr);
                                             EXPECT_TRUE(n.userInfo.isEmpty());
                                         });
        lastRootKey = QString::fromLatin1(SandboxURLAccess::lastRootDirectoryKey);
    }

    // The completion queues work on the keeper: let it run while the keeper
    // of this test still exists.
    void TearDown() override { turnMainQueue(); }

    // The panel function only notes the request and keeps the completion, then returns. The panel
    // thus counts as open until the test calls answer, which lets a test look at the state in
    // between.
    std::unique_ptr<SandboxURLAccess> keeperWithPanel()
    {
        return std::make_unique<SandboxURLAccess>(*defaults, center, PathProbe{},
                                                  [this](const FolderAccessRequest& request, FolderAccessCompletion completion) {
                                                      requests.push_back(request);
                                                      answer = std::move(completion);
                                                  });
    }

    // The files lie in Talks/img and in Talks, so the deepest folder that holds both is Talks.
    void ask(SandboxURLAccess& access)
    {
        access.askForPermissionToAccessPaths({file(talks + QStringLiteral("/img/a.png")), file(talks + QStringLiteral("/b.png"))},
                                             QStringLiteral("The slides show images from this folder."), &window);
    }

    QObject window;
    std::vector<FolderAccessRequest> requests;
    // Takes std::nullopt for a cancelled panel, a path for a confirmed one, and an empty string
    // for a confirmation without a selection.
    FolderAccessCompletion answer;
    // A member of the derived class, so it is destroyed before the center it was made from.
    Observation observation;
    int posted = 0;
    QString lastRootKey;
};

TEST_F(SandboxPanelTest, PanelIsAskedForTheCommonFolderWithTheMessageOnTheWindow)
{
    auto access = keeperWithPanel();
    // Set to a path that differs from the common folder, so that borrowing the key and putting it
    // back can be told apart.
    defaults->setValue(lastRootKey, QStringLiteral("/remembered"));
    ask(*access);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].startFolder, talks);
    EXPECT_EQ(requests[0].message, QStringLiteral("The slides show images from this folder."));
    EXPECT_EQ(requests[0].window, &window);
    EXPECT_EQ(defaults->stringForKey(lastRootKey), talks) << "borrowed while the panel is open";
    // Ends the request and runs what it queued while the keeper, a local of this test, still
    // exists.
    answer(std::nullopt);
    turnMainQueue();
}

TEST_F(SandboxPanelTest, ConfirmedPanelStoresTheGrantAndPostsAfterwards)
{
    auto access = keeperWithPanel();
    defaults->setValue(lastRootKey, QStringLiteral("/remembered"));
    ask(*access);
    ASSERT_TRUE(answer);
    answer(talks);

    EXPECT_EQ(access->bookmarkDataDictionary().keys(), QStringList{talks});
    EXPECT_EQ(posted, 0) << "posted on the main queue, not inside the panel's completion";
    turnMainQueue();
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(defaults->stringForKey(lastRootKey), QStringLiteral("/remembered"));

    // A folder already covered adds nothing, and the panel still announces
    // itself; so does a confirmation without a selection.
    for (const QString& chosen : {talks + QStringLiteral("/img"), QString()}) {
        ask(*access);
        answer(chosen);
        turnMainQueue();
    }
    EXPECT_EQ(access->bookmarkDataDictionary().keys(), QStringList{talks});
    // One post from the first answer and one from each of the two in the loop make three, although
    // the dictionary changed just once.
    EXPECT_EQ(posted, 3);
}

TEST_F(SandboxPanelTest, CancelledPanelStoresAndPostsNothingAndRestoresTheFolder)
{
    auto access = keeperWithPanel();
    defaults->setValue(lastRootKey, QStringLiteral("/remembered"));
    ask(*access);
    ASSERT_TRUE(answer);
    answer(std::nullopt);
    turnMainQueue();

    EXPECT_TRUE(access->bookmarkDataDictionary().isEmpty());
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(defaults->stringForKey(lastRootKey), QStringLiteral("/remembered"));
}

TEST_F(SandboxPanelTest, WithoutARememberedFolderTheKeyKeepsTheCommonFolder)
{
    auto access = keeperWithPanel();
    ask(*access);
    ASSERT_TRUE(answer);
    answer(std::nullopt);
    turnMainQueue();
    // There was no earlier value to put back, so the key stays at the folder written when the
    // panel opened.
    EXPECT_EQ(defaults->stringForKey(lastRootKey), talks);
}

TEST_F(SandboxPanelTest, EmptyListAsksNothing)
{
    auto access = keeperWithPanel();
    access->askForPermissionToAccessPaths({}, QStringLiteral("message"), &window);
    EXPECT_TRUE(requests.empty());
    // The empty list is turned away before the remembered folder is borrowed, not just before the
    // panel is shown.
    EXPECT_FALSE(defaults->hasStoredValue(lastRootKey));
}

TEST_F(SandboxPanelTest, WithoutAPanelTheRequestIsLoggedAndNothingChanges)
{
    // Made by keeper(), which passes no panel function at all.
    auto access = keeper();
    LogCapture log;
    ask(*access);
    ASSERT_EQ(capturedLog.size(), 1);
    // The 2 counts the files given by ask(), not the folders that hold them.
    EXPECT_TRUE(capturedLog.first().startsWith(QStringLiteral("Error asking for access to 2 path(s)")));
    // With no panel there is no completion to restore the key later, so it must not be touched in
    // the first place.
    EXPECT_FALSE(defaults->hasStoredValue(lastRootKey));
    EXPECT_EQ(posted, 0);
}
