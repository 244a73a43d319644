/*
 * Runs FileWatcher against real files in a temporary folder and checks which changes it reports
 * and which it keeps quiet about. The usual order matters: the file exists first, then the
 * watcher, then the spy, then the change, so that no event comes before someone listens. Reports
 * arrive while the event loop runs, which happens inside the spies' wait and inside settle.
 * Expected reports are waited for with a time limit; expected silence is checked by calling settle
 * and then reading the count.
 */
#include "foundation/FileWatcher.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>

#include <memory>
#include <vector>

using namespace sm;

namespace {

// The default mode truncates an existing file before writing, so a single call can cause more than
// one change event. The bytes reach the kernel and the file is closed when f goes out of scope, so
// both have happened on return. A failed assertion leaves only this helper, not the calling test.
void writeWatchedFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile f(path);
    ASSERT_TRUE(f.open(mode));
    f.write(bytes);
}

// Every watcher reads its events in order from one shared descriptor: once a
// write to a sentinel file elsewhere is reported, whatever the steps before
// it caused has been reported too. So a test can say "nothing came" without
// waiting for a fixed time.
void settle()
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString sentinel = elsewhere.filePath(QStringLiteral("sentinel"));
    // The sentinel has to exist before its watcher is made, since a watcher on a missing path
    // stays inert and the wait below would run out.
    writeWatchedFile(sentinel, "0");
    FileWatcher watcher(QUrl::fromLocalFile(sentinel));
    QSignalSpy spy(&watcher, &FileWatcher::didDetectChange);
    writeWatchedFile(sentinel, "1");
    // Waiting spins the event loop, and that is also what delivers the earlier events to the
    // calling test's own watchers.
    ASSERT_TRUE(spy.wait(3000));
}

// Counts this process's inotify instances by reading where each link in /proc/self/fd points. An
// entry that has closed since the listing makes readlink fail and is skipped.
int inotifyDescriptorsOpen()
{
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // These links mostly point at things that are no ordinary files, and QDir lists such entries
    // only with the System filter.
    for (const QString& name : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        // readlink writes no terminating zero. The zeroed array, with one byte held back in the
        // call, keeps the text terminated for strstr.
        char target[256] = {};
        const QByteArray link = QFile::encodeName(fds.filePath(name));
        if (::readlink(link.constData(), target, sizeof target - 1) > 0 && std::strstr(target, "inotify"))
            ++count;
    }
    return count;
}

// Records how often it was called and by which watcher, so a test can compare it with the signal
// count.
struct CountingDelegate : FileWatcherDelegate {
    int calls = 0;
    FileWatcher* last = nullptr;
    void fileWatcherDidDetectChange(FileWatcher& watcher) override
    {
        ++calls;
        last = &watcher;
    }
};

class FileWatcherTest : public ::testing::Test {
protected:
    // Each test starts with an existing image.png holding "one". A failed assertion here makes
    // googletest skip the test body.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("image.png"));
        writeWatchedFile(path, "one");
    }
    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_F(FileWatcherTest, WriteInPlaceCallsTheDelegateOnTheMainThread)
{
    FileWatcher watcher(QUrl::fromLocalFile(path));
    EXPECT_TRUE(watcher.isWatching());
    auto delegate = std::make_shared<CountingDelegate>();
    watcher.setDelegate(delegate);
    QSignalSpy spy(&watcher, &FileWatcher::didDetectChange);
    writeWatchedFile(path, "two");
    ASSERT_TRUE(spy.wait(3000));
    // The truncation and the write may be reported separately. Draining both makes the two counts
    // final before they are compared.
    settle();
    // At least one, not exactly one, because the number of events for one rewrite is not fixed.
    EXPECT_GE(delegate->calls, 1);
    EXPECT_EQ(delegate->last, &watcher);
    EXPECT_EQ(spy.count(), delegate->calls);
    EXPECT_EQ(watcher.url(), QUrl::fromLocalFile(path));
}

TEST_F(FileWatcherTest, DeletionIsReportedThenTheWatcherIsSilent)
{
    FileWatcher watcher(QUrl::fromLocalFile(path));
    QSignalSpy spy(&watcher, &FileWatcher::didDetectChange);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(spy.wait(3000));
    settle();
    EXPECT_FALSE(watcher.isWatching());
    // A new file under the old path is not watched.
    spy.clear();
    // The first write creates a new file under the old name and the second changes it in place, so
    // neither creation nor modification may revive the watcher.
    writeWatchedFile(path, "new");
    writeWatchedFile(path, "newer");
    settle();
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(FileWatcherTest, EditorStyleSaveIsSeenByFileAndFolderWatchers)
{
    FileWatcher fileWatcher(QUrl::fromLocalFile(path));
    FileWatcher folderWatcher(QUrl::fromLocalFile(dir.path()));
    QSignalSpy fileSpy(&fileWatcher, &FileWatcher::didDetectChange);
    QSignalSpy folderSpy(&folderWatcher, &FileWatcher::didDetectChange);
    // Write a new file, rename it over the old one.
    const QString temporary = dir.filePath(QStringLiteral(".image.png.swp"));
    writeWatchedFile(temporary, "saved");
    ASSERT_EQ(::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()), 0);
    // QSignalSpy::wait only returns true for a signal that arrives during the wait. Either wait
    // may already have delivered the other watcher's signal, so the count is looked at first.
    ASSERT_TRUE(folderSpy.count() > 0 || folderSpy.wait(3000));
    ASSERT_TRUE(fileSpy.count() > 0 || fileSpy.wait(3000));
    settle();
    // The old file's watcher is silent from now on.
    fileSpy.clear();
    // After the rename the path leads to a different file, so this write does not touch the one
    // that was being watched.
    writeWatchedFile(path, "again");
    settle();
    EXPECT_EQ(fileSpy.count(), 0);
}

TEST_F(FileWatcherTest, FolderWatcherIgnoresWritesToFilesInside)
{
    FileWatcher folderWatcher(QUrl::fromLocalFile(dir.path()));
    QSignalSpy spy(&folderWatcher, &FileWatcher::didDetectChange);
    // Appending to an existing file leaves the folder's list of entries as it was. Creating
    // new.png below adds an entry, and that is reported.
    writeWatchedFile(path, "changed", QIODevice::Append);
    settle();
    EXPECT_EQ(spy.count(), 0);
    writeWatchedFile(dir.filePath(QStringLiteral("new.png")), "x");
    EXPECT_TRUE(spy.wait(3000));
}

TEST_F(FileWatcherTest, PermissionsAndAttributesGiveNoCall)
{
    FileWatcher watcher(QUrl::fromLocalFile(path));
    QSignalSpy spy(&watcher, &FileWatcher::didDetectChange);
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    // Write permission is given back, so both directions of a permission change are covered.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ::setxattr(QFile::encodeName(path).constData(), "user.test", "1", 1, 0); // may fail: fine
    settle();
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(FileWatcherTest, AMissingPathGivesAnInertSilentWatcher)
{
    const QString missing = dir.filePath(QStringLiteral("missing.png"));
    FileWatcher watcher(QUrl::fromLocalFile(missing));
    EXPECT_FALSE(watcher.isWatching());
    QSignalSpy spy(&watcher, &FileWatcher::didDetectChange);
    // Creating the file afterwards must not wake the watcher: the path is tried at construction
    // only.
    writeWatchedFile(missing, "now it exists");
    settle();
    EXPECT_EQ(spy.count(), 0);
    // Not a file URL at all: inert too.
    FileWatcher web(QUrl(QStringLiteral("https://example.com/a.png")));
    EXPECT_FALSE(web.isWatching());
}

TEST_F(FileWatcherTest, DestroyingEndsTheWatchAtOnce)
{
    auto delegate = std::make_shared<CountingDelegate>();
    auto watcher = std::make_unique<FileWatcher>(QUrl::fromLocalFile(path));
    watcher->setDelegate(delegate);
    // Within one inotify instance, two watches on the same file share one kernel watch, so ending
    // the first watcher must not remove it.
    FileWatcher survivor(QUrl::fromLocalFile(path)); // the same file, another watcher
    QSignalSpy spy(&survivor, &FileWatcher::didDetectChange);
    writeWatchedFile(path, "queued");
    // No event loop has run since the write, so the event is still unread when its first watcher
    // goes away.
    watcher.reset(); // the event is already queued in the kernel
    ASSERT_TRUE(spy.wait(3000));
    settle();
    EXPECT_EQ(delegate->calls, 0);
    // The shared watch lives on for the other watcher.
    spy.clear();
    writeWatchedFile(path, "more");
    EXPECT_TRUE(spy.wait(3000));
}

TEST_F(FileWatcherTest, AGoneDelegateIsNotCalled)
{
    FileWatcher watcher(QUrl::fromLocalFile(path));
    auto delegate = std::make_shared<CountingDelegate>();
    watcher.setDelegate(delegate);
    std::weak_ptr<CountingDelegate> weak = delegate;
    // This drops the last strong reference. Had the watcher kept one too, the weak pointer would
    // not expire below.
    delegate.reset();
    QSignalSpy spy(&watcher, &FileWatcher::didDetectChange);
    writeWatchedFile(path, "x");
    // The signal comes with or without a delegate.
    ASSERT_TRUE(spy.wait(3000));
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(watcher.delegate(), nullptr);
}

TEST_F(FileWatcherTest, TwoHundredWatchersShareOneDescriptor)
{
    FileWatcher first(QUrl::fromLocalFile(path));
    const int descriptor = FileWatcher::sharedDescriptor();
    ASSERT_GE(descriptor, 0);
    // Counted after the first watcher exists, so the shared descriptor is already part of the
    // baseline and any further one would show.
    const int before = inotifyDescriptorsOpen();

    std::vector<std::unique_ptr<FileWatcher>> watchers;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int i = 0; i < 200; ++i) {
        const QString file = dir.filePath(QStringLiteral("asset-%1.png").arg(i));
        writeWatchedFile(file, "0");
        watchers.push_back(std::make_unique<FileWatcher>(QUrl::fromLocalFile(file)));
        ASSERT_TRUE(watchers.back()->isWatching()) << i;
        spies.push_back(std::make_unique<QSignalSpy>(watchers.back().get(), &FileWatcher::didDetectChange));
    }
    EXPECT_EQ(FileWatcher::sharedDescriptor(), descriptor);
    EXPECT_EQ(inotifyDescriptorsOpen(), before);

    for (int i = 0; i < 200; ++i)
        writeWatchedFile(dir.filePath(QStringLiteral("asset-%1.png").arg(i)), "1");
    // One deadline covers all the spies. Waiting on them in turn would fail for a spy whose signal
    // came during an earlier wait.
    const bool all = QTest::qWaitFor([&] {
        for (const auto& spy : spies)
            if (spy->isEmpty())
                return false;
        return true;
    },
                                     5000);
    EXPECT_TRUE(all);
}

// Whoever reads a file as soon as its writer is done needs the close after
// writing and the rename into the folder, and nothing while the file is
// still open.
TEST_F(FileWatcherTest, FinishedWritingIsReportedOnCloseAndRenameOnly)
{
    FileWatcher fileWatcher(QUrl::fromLocalFile(path));
    FileWatcher folderWatcher(QUrl::fromLocalFile(dir.path()));
    QSignalSpy fileSpy(&fileWatcher, &FileWatcher::didFinishWriting);
    QSignalSpy folderSpy(&folderWatcher, &FileWatcher::didFinishWriting);
    QSignalSpy folderChanges(&folderWatcher, &FileWatcher::didDetectChange);
    // Collects the second signal argument of each call: the name of the finished file inside a
    // watched folder, or an empty string when the watched file itself was finished.
    const auto names = [](const QSignalSpy& spy) {
        QStringList list;
        for (const QList<QVariant>& call : spy)
            list << call.at(1).toString();
        return list;
    };

    // Written, still open: nothing is finished yet.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("first part");
        // Without the flush the bytes would stay in QFile's buffer, and the test would not show
        // that a real write to an open file goes unreported.
        ASSERT_TRUE(file.flush());
        settle();
        EXPECT_EQ(fileSpy.count(), 0);
        EXPECT_EQ(folderSpy.count(), 0);
        // This part is still buffered and is written when the scope closes the file. Two writes
        // and one close must give a single report.
        file.write(", second part");
    }
    ASSERT_TRUE(fileSpy.count() > 0 || fileSpy.wait(3000));
    settle();
    EXPECT_EQ(names(fileSpy), QStringList{QString()}) << "the watched file itself";
    EXPECT_EQ(names(folderSpy), QStringList{QStringLiteral("image.png")});
    EXPECT_EQ(folderChanges.count(), 0) << "a write inside the folder is still no change of it";

    // Opened for reading only: nothing.
    fileSpy.clear();
    folderSpy.clear();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        file.readAll();
    }
    settle();
    EXPECT_EQ(fileSpy.count(), 0);
    EXPECT_EQ(folderSpy.count(), 0);

    // A new file renamed over the old: the folder names both the new file
    // closed and the rename's target.
    const QString temporary = dir.filePath(QStringLiteral("image.png.new"));
    writeWatchedFile(temporary, "saved");
    ASSERT_EQ(::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()), 0);
    ASSERT_TRUE(folderChanges.count() > 0 || folderChanges.wait(3000));
    settle();
    // The order counts as well: first the close of the temporary file, then the rename onto
    // image.png.
    EXPECT_EQ(names(folderSpy), (QStringList{QStringLiteral("image.png.new"), QStringLiteral("image.png")}));
    EXPECT_EQ(fileSpy.count(), 0) << "the old file was replaced, not written";
}
