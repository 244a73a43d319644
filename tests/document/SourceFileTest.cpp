/*
 * Writes small files into a temporary folder and checks what reading them gives: the outcome, the
 * message for the user, the raw bytes and the decoded text. A read also carries a signature of the
 * file, and further tests check that this signature changes when the file is touched or replaced
 * and stays the same when it is only read. The search for the first bad UTF-8 byte is tested on
 * byte strings alone, without files, since its line and column appear in the messages. The paths,
 * FIFOs, links and times are made with POSIX calls, so the tests need such a system.
 */
#include "document/SourceFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sm;
using Outcome = SourceFileRead::Outcome;

namespace {

class SourceFileTest : public ::testing::Test {
protected:
    // An empty name gives the folder itself, which is used below to make a subfolder.
    QString pathOf(const QString& name) const { return m_folder.filePath(name); }

    // An existing file is emptied and written in place. The QFile closes when it goes out of
    // scope, so the bytes are on disk before the caller uses the path. The check is an EXPECT
    // because a gtest ASSERT cannot be used in a function that returns a value.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = pathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

private:
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(SourceFileTest, ReadsUtf8TextWithoutItsByteOrderMark)
{
    // Starts with the three bytes of the mark, then holds a two-byte and a four-byte character.
    // The bytes returned keep the mark; only the text drops it.
    const QByteArray bytes = "\xEF\xBB\xBF# Caf\xC3\xA9\n\n---\n\n# \xF0\x9F\x8E\x89\n";
    const auto read = readSourceFile(write(QStringLiteral("talk.md"), bytes));
    ASSERT_EQ(read.outcome, Outcome::Read) << read.problem.toStdString();
    EXPECT_TRUE(read.problem.isEmpty());
    EXPECT_EQ(read.bytes, bytes);
    EXPECT_EQ(read.text, QStringLiteral("# Caf\u00E9\n\n---\n\n# \U0001F389\n"));
    // The signature taken with the read equals one taken afterwards from the untouched file, so a
    // later difference means the file has changed.
    EXPECT_EQ(read.signature, sourceFileSignature(pathOf(QStringLiteral("talk.md"))));
}

TEST_F(SourceFileTest, AnEmptyFileIsReadAsNoText)
{
    const auto read = readSourceFile(write(QStringLiteral("talk.md"), {}));
    EXPECT_EQ(read.outcome, Outcome::Read);
    EXPECT_TRUE(read.text.isEmpty());
}

// Puts one file of each kind into the folder, then runs them all through the same checks. A
// refused file must give both its outcome and the exact message.
TEST_F(SourceFileTest, RefusesWhatIsNotATextFileWithAMessage)
{
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
    write(QStringLiteral("png.md"), png);
    write(QStringLiteral("latin1.md"), "caf\xe9");
    // 17 MiB is over the limit, while the next file has exactly the maximum size and must still be
    // read: the limit itself is allowed.
    write(QStringLiteral("large.md"), QByteArray(17 * 1024 * 1024, 'a'));
    write(QStringLiteral("limit.md"), QByteArray(kMaximumSourceFileSize, 'a'));
    QDir(pathOf({})).mkdir(QStringLiteral("folder.md"));
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a reader
    // that did so would hang this test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pathOf(QStringLiteral("fifo.md"))).constData(), 0600), 0);
    // The link leads to a device that never ends and so could not be read whole. The outcome is
    // decided by what the link points to.
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(pathOf(QStringLiteral("zero.md"))).constData()), 0);

    // In "caf\xe9" three good characters come before the bad byte, hence column 4; the PNG's first
    // byte is already bad, hence column 1. The last row lacks the folder as well as the file: it
    // counts as missing too, and its message names only "talk.md".
    const struct {
        const char* name;
        Outcome outcome;
        const char* problem;
    } cases[] = {
        {"png.md", Outcome::NotUtf8,
         "\u201Cpng.md\u201D is not UTF-8 text (first bad byte at line 1, column 1); save it as UTF-8."},
        {"latin1.md", Outcome::NotUtf8,
         "\u201Clatin1.md\u201D is not UTF-8 text (first bad byte at line 1, column 4); save it as UTF-8."},
        {"large.md", Outcome::TooLarge, "\u201Clarge.md\u201D is larger than 16 MiB"},
        {"limit.md", Outcome::Read, ""},
        {"folder.md", Outcome::NotRegularFile, "\u201Cfolder.md\u201D is not a regular file"},
        {"fifo.md", Outcome::NotRegularFile, "\u201Cfifo.md\u201D is not a regular file"},
        {"zero.md", Outcome::NotRegularFile, "\u201Czero.md\u201D is not a regular file"},
        {"gone.md", Outcome::Missing, "\u201Cgone.md\u201D was deleted or moved; showing the last version read"},
        {"gone/talk.md", Outcome::Missing, "\u201Ctalk.md\u201D was deleted or moved; showing the last version read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = readSourceFile(pathOf(QString::fromUtf8(c.name)));
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(read.problem, QString::fromUtf8(c.problem));
        // A refused file hands over no partial content, so a caller cannot show half a talk by
        // mistake.
        if (c.outcome != Outcome::Read) {
            EXPECT_TRUE(read.bytes.isEmpty());
            EXPECT_TRUE(read.text.isEmpty());
        }
    }
}

TEST_F(SourceFileTest, AnUnreadableFileSaysWhy)
{
    // Root is not stopped by permission bits, so the file would be read and the test would fail
    // for no reason.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const QString path = write(QStringLiteral("talk.md"), "# Hello\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    const auto read = readSourceFile(path);
    EXPECT_EQ(read.outcome, Outcome::Unreadable);
    EXPECT_EQ(read.problem, QStringLiteral("\u201Ctalk.md\u201D cannot be read: Permission denied"));
}

// Uses a file that is refused as not UTF-8, so the path that ends in an error is held to the rule
// as well.
TEST_F(SourceFileTest, ReadingNeverChangesTheFile)
{
    const QString path = write(QStringLiteral("talk.md"), "caf\xe9");
    const auto before = sourceFileSignature(path);
    // Two missing signatures would compare equal, so the first must exist for the last check to
    // mean anything.
    ASSERT_TRUE(before);
    readSourceFile(path);
    EXPECT_EQ(sourceFileSignature(path), before);
}

// Lines and columns start at 1, and columns count characters, not bytes: after "é", which takes
// two bytes, a bad byte is at column 2. A sequence that is cut or not allowed is reported at its
// first byte.
TEST(FirstInvalidUtf8Position, CountsLinesAndCharacters)
{
    const struct {
        QByteArray bytes;
        std::optional<TextPosition> position;
    } cases[] = {
        {"", std::nullopt},
        {"plain\nascii", std::nullopt},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\x89", std::nullopt}, // é € 🎉
        {"\xF4\x8F\xBF\xBF", std::nullopt},                     // U+10FFFF
        {"a\nbc\xFF", TextPosition{2, 3}},                      // a byte never in UTF-8
        {"\xC3\xA9\xC3", TextPosition{1, 2}},                   // é, then a cut sequence
        {"x\xC0\xAF", TextPosition{1, 2}},                      // overlong "/"
        {"\xE0\x80\xAF", TextPosition{1, 1}},                   // overlong in three bytes
        {"\xED\xA0\x80", TextPosition{1, 1}},                   // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", TextPosition{1, 1}},               // beyond U+10FFFF
        {"\n\n\x80", TextPosition{3, 1}},                       // a lone continuation byte
        {"\xE2\x82", TextPosition{1, 1}},                       // cut at the end
    };
    for (const auto& c : cases) {
        // The bytes are shown in hex because many of them cannot be printed as text.
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(firstInvalidUtf8Position(c.bytes), c.position);
    }
}

TEST_F(SourceFileTest, SignatureTellsSavesApart)
{
    const QString path = write(QStringLiteral("talk.md"), "one");
    const auto first = sourceFileSignature(path);
    ASSERT_TRUE(first);

    // Same size, written in place a moment later: the time in nanoseconds differs.
    const struct timespec later[2] = {{0, UTIME_OMIT}, {1'000'000'000, 5}};
    // The access time is left alone and the modification time is set to 1,000,000,000 s and 5 ns,
    // which makes 1,000,000,000,000,000,005 ns. The last digit is lost if the signature rounds to
    // seconds or microseconds.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), later, 0), 0);
    const auto touched = sourceFileSignature(path);
    EXPECT_NE(touched, first);
    EXPECT_EQ(touched->modificationTimeNs, 1'000'000'000'000'000'005);

    // Replaced by a rename: another inode, even with the same time and size.
    const QString replacement = write(QStringLiteral("talk.md.tmp"), "two");
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(replacement).constData(), later, 0), 0);
    ASSERT_EQ(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(path).constData()), 0);
    const auto replaced = sourceFileSignature(path);
    ASSERT_TRUE(replaced);
    EXPECT_NE(replaced->inode, touched->inode);
    EXPECT_NE(replaced, touched);

    // A missing file has no signature at all, rather than one filled with zeros.
    EXPECT_FALSE(sourceFileSignature(pathOf(QStringLiteral("gone.md"))));
}
