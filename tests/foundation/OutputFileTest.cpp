// Files the program writes for the person (OutputFile) and files it reads
// because someone named them (RegularFile): a link at an output is replaced,
// never written through; nothing shows before the commit and nothing is left
// after a failure; a FIFO, a device, a folder or an oversized file is refused
// at once, with the reason, and never waited on.
#include "foundation/OutputFile.h"
#include "foundation/RegularFile.h"
#include "foundation/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace sm;

namespace {

// The fallback text keeps a file that cannot be opened from comparing equal to an empty one.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A failed ASSERT here returns from this helper alone: the test is marked as failed, but the
// calling code runs on.
void writeOutputTestFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Hidden brings in dot files such as the temporary ones, and System brings in broken links and
// FIFOs, so leftovers of these kinds appear in the list too. Sorting by name gives a fixed order
// to compare with.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class OutputFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_folder.filePath(name); }
    QTemporaryDir m_folder;
};

TEST_F(OutputFileTest, ALinkAtTheDestinationIsReplacedAndItsTargetKept)
{
    // The target holds other bytes than the ones written below, so writing through the link would
    // show up in the last comparison of its contents.
    writeOutputTestFile(path(QStringLiteral("private.txt")), "someone else's");
    ::chmod(QFile::encodeName(path(QStringLiteral("private.txt"))).constData(), 0600);
    ASSERT_TRUE(QFile::link(path(QStringLiteral("private.txt")), path(QStringLiteral("talk.pdf"))));
    // A link that leads nowhere is replaced too, and nothing is made where it points.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("nowhere/file")), path(QStringLiteral("dangling.pdf"))));

    for (const QString& name : {QStringLiteral("talk.pdf"), QStringLiteral("dangling.pdf")}) {
        SCOPED_TRACE(name.toStdString());
        OutputFile file(path(name));
        ASSERT_TRUE(file.open()) << file.errorString().toStdString();
        EXPECT_EQ(file.device().write("%PDF-1.4"), 8);
        ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
        // isSymLink() looks at the entry itself. Reading the contents alone would not tell a new
        // file from a link whose target had been overwritten.
        EXPECT_FALSE(QFileInfo(path(name)).isSymLink());
        EXPECT_EQ(contentsOf(path(name)), QByteArray("%PDF-1.4"));
    }
    EXPECT_EQ(contentsOf(path(QStringLiteral("private.txt"))), QByteArray("someone else's"));
    // Writing through the dangling link would have needed this folder, so its absence shows that
    // the link was not followed.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("nowhere"))));
}

TEST_F(OutputFileTest, NothingShowsBeforeTheCommitAndNothingStaysAfterADiscard)
{
    // An earlier file at the destination makes both moments visible: it must read "earlier" while
    // the new bytes are being written, and again after the discard.
    writeOutputTestFile(path(QStringLiteral("out.png")), "earlier");
    {
        OutputFile file(path(QStringLiteral("out.png")));
        ASSERT_TRUE(file.open());
        file.device().write(QByteArray(200 * 1024, 'x')); // more than the buffer holds
        // Without the flush, part of the 204800 bytes could still sit in memory, and the size
        // check on the temporary file below would fail.
        ASSERT_TRUE(file.flush());
        EXPECT_EQ(contentsOf(path(QStringLiteral("out.png"))), QByteArray("earlier"));
        EXPECT_EQ(QFileInfo(file.temporaryPath()).size(), 200 * 1024);
        // The temporary name is a dot, the final name, another dot and a further part. The leading
        // dot hides it from plain listings, and the final name tells whose it is.
        EXPECT_TRUE(QFileInfo(file.temporaryPath()).fileName().startsWith(QLatin1String(".out.png.")));
        // Dropped without a commit.
    }
    EXPECT_EQ(contentsOf(path(QStringLiteral("out.png"))), QByteArray("earlier"));
    // The destructor at the end of the block has to remove the temporary file. entriesOf() lists
    // hidden names, so one left behind would make a second entry.
    EXPECT_EQ(entriesOf(m_folder.path()), QStringList{QStringLiteral("out.png")});
}

TEST_F(OutputFileTest, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask)
{
    writeOutputTestFile(path(QStringLiteral("kept")), "old");
    ::chmod(QFile::encodeName(path(QStringLiteral("kept"))).constData(), 0640);
    // umask belongs to the whole process, so the old value is kept and put back after the loop.
    // With 022, a new file made with 0666 ends up as 0644. The replaced file has 0640, which
    // differs from that, so the two rules cannot be mistaken for each other.
    const mode_t mask = ::umask(022);
    for (const QString& name : {QStringLiteral("kept"), QStringLiteral("new")}) {
        OutputFile file(path(name));
        ASSERT_TRUE(file.open());
        file.device().write("new");
        ASSERT_TRUE(file.commit());
    }
    ::umask(mask);
    struct stat kept { };
    struct stat made { };
    ASSERT_EQ(::stat(QFile::encodeName(path(QStringLiteral("kept"))).constData(), &kept), 0);
    ASSERT_EQ(::stat(QFile::encodeName(path(QStringLiteral("new"))).constData(), &made), 0);
    // st_mode also holds the file type; the mask 07777 leaves the permission bits and the set-id
    // and sticky bits.
    EXPECT_EQ(kept.st_mode & 07777, 0640u);
    EXPECT_EQ(made.st_mode & 07777, 0644u);
}

TEST_F(OutputFileTest, FailuresSayWhatTheSystemSaidAndLeaveTheDestination)
{
    // A folder in the way of the rename.
    QDir().mkpath(path(QStringLiteral("folder.pdf/inside")));
    OutputFile intoFolder(path(QStringLiteral("folder.pdf")));
    // Opening succeeds because the new bytes go to a temporary name first. The folder gets in the
    // way when commit() renames that file over it, which the system answers with EISDIR.
    ASSERT_TRUE(intoFolder.open());
    intoFolder.device().write("x");
    EXPECT_FALSE(intoFolder.commit());
    EXPECT_EQ(intoFolder.errorString(), systemErrorText(EISDIR));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder.pdf/inside"))).isDir());

    // A folder that does not exist.
    OutputFile nowhere(path(QStringLiteral("missing/out.pdf")));
    // Here the failure comes already at open(), since the temporary file has no folder to be made
    // in.
    EXPECT_FALSE(nowhere.open());
    EXPECT_EQ(nowhere.errorString(), QStringLiteral("no such file or directory"));

    // intoFolder is still in scope, so its temporary file must have been removed by the failed
    // commit() and not by the destructor.
    EXPECT_EQ(entriesOf(m_folder.path()), QStringList{QStringLiteral("folder.pdf")});
    EXPECT_EQ(systemErrorText(EFBIG), QStringLiteral("file too large"));
    EXPECT_EQ(systemErrorText(ENOSPC), QStringLiteral("no space left on device"));
}

TEST_F(OutputFileTest, SameFileIsTheSameDeviceAndInodeThroughAnyName)
{
    writeOutputTestFile(path(QStringLiteral("talk.md")), "# Talk");
    // The bytes equal those of talk.md, so a comparison by content would wrongly call the two
    // files the same.
    writeOutputTestFile(path(QStringLiteral("other.md")), "# Talk");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("talk.md")), path(QStringLiteral("link.md"))));
    // A hard link is a second name for the same inode, while link.md above is a file of its own
    // that has to be followed to reach it.
    ASSERT_EQ(::link(QFile::encodeName(path(QStringLiteral("talk.md"))).constData(), QFile::encodeName(path(QStringLiteral("hard.md"))).constData()), 0);
    EXPECT_TRUE(isSameFile(path(QStringLiteral("talk.md")), path(QStringLiteral("talk.md"))));
    EXPECT_TRUE(isSameFile(path(QStringLiteral("talk.md")), path(QStringLiteral("link.md"))));
    EXPECT_TRUE(isSameFile(path(QStringLiteral("hard.md")), path(QStringLiteral("talk.md"))));
    // The path leaves the temporary folder and comes back by its name, for example
    // /tmp/abc/./../abc/talk.md, so comparing the path strings would not be enough.
    EXPECT_TRUE(isSameFile(path(QStringLiteral("talk.md")), QDir(m_folder.path()).filePath(QStringLiteral("./../") + QFileInfo(m_folder.path()).fileName() + QStringLiteral("/talk.md"))));
    EXPECT_FALSE(isSameFile(path(QStringLiteral("talk.md")), path(QStringLiteral("other.md"))));
    // A path that cannot be looked up is the same as nothing, so the answer is false and not an
    // error.
    EXPECT_FALSE(isSameFile(path(QStringLiteral("talk.md")), path(QStringLiteral("absent.md"))));
}

TEST(RegularFile, ReadsOnlyRegularFilesUpToTheLimitAndNeverWaits)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("pipe"));
    // Nobody writes to this FIFO, so an ordinary blocking open for reading would hang the test
    // here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = folder.filePath(QStringLiteral("zero"));
    // The link is followed and its target judged: /dev/zero is a device that never reaches an end,
    // so reading it until the end would not stop.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString small = folder.filePath(QStringLiteral("small"));
    writeOutputTestFile(small, "12345");
    const QString large = folder.filePath(QStringLiteral("large"));
    writeOutputTestFile(large, QByteArray(2048, 'x'));

    // The limit is inclusive: 5 bytes pass a limit of 5 and are refused at 4. The refusal names
    // the limit and not the file's size, so the 2048-byte file says "larger than 1 KiB" for 1024.
    // Failing rows expect std::nullopt, which keeps a refusal apart from an empty file.
    const struct {
        QString path;
        qint64 limit;
        std::optional<QByteArray> read;
        QString problem;
    } rows[] = {
        {small, 5, QByteArray("12345"), {}},
        {small, 4, std::nullopt, QStringLiteral("larger than 4 bytes")},
        {large, 1024, std::nullopt, QStringLiteral("larger than 1 KiB")},
        {fifo, 1024, std::nullopt, QStringLiteral("not a regular file")},
        {zero, 1024, std::nullopt, QStringLiteral("not a regular file")},
        {folder.path(), 1024, std::nullopt, QStringLiteral("not a regular file")},
        {folder.filePath(QStringLiteral("absent")), 1024, std::nullopt, QStringLiteral("no such file or directory")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        // Declared inside the loop so that it starts empty: the row that succeeds expects no text,
        // and one left from another row would spoil that.
        QString problem;
        EXPECT_EQ(readRegularFile(row.path, row.limit, &problem), row.read);
        EXPECT_EQ(problem, row.problem);
    }
    EXPECT_EQ(largerThanText(16 * 1024 * 1024), QStringLiteral("larger than 16 MiB"));

    // openRegularFile() applies the same limit but leaves the file open for the caller to read;
    // the reason is not asked for here.
    QFile opened;
    ASSERT_TRUE(openRegularFile(opened, small, 5));
    EXPECT_EQ(opened.readAll(), QByteArray("12345"));
}

} // namespace
