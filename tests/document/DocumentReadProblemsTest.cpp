// Files that cannot be read never crash the document, never replace a good
// deck, and are never changed by it.
#include "document/Document.h"

#include "DocumentTestSupport.h"
#include "DocumentWindowRecorder.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using namespace sm;
using namespace sm::test;

namespace {

const QByteArray Good = "# A\n\n---\n\n# B\n";
const QByteArray Better = "# A\n\n---\n\n# B\n\n---\n\n# C\n";

struct BadFile {
    const char* name;
    friend void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }
    // Puts something unreadable at the path.
    std::function<void(const PresentationFolder&)> make;
    QString problem;
    // A regular file whose bytes and date must survive the reads.
    bool regularFile = true;
};

QByteArray pngBytes()
{
    return QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
}

std::optional<std::pair<QByteArray, qint64>> bytesAndDate(const QString& path)
{
    struct stat status { };
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return std::make_pair(file.readAll(), qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec);
}

void replaceWith(const PresentationFolder& folder, const std::function<void(const QString&)>& make)
{
    QFile::remove(folder.path());
    make(folder.path());
}

class BadFileTable : public ::testing::TestWithParam<BadFile> { };

TEST_P(BadFileTable, KeepsTheLastDeckAndSaysWhy)
{
    PresentationFolder folder;
    folder.write(Good);
    auto window = std::make_shared<DocumentWindowRecorder>();
    Document document(folder.url());
    DocumentWindowRecorder::show(document, window);
    document.read();
    document.followFile();
    ASSERT_TRUE(waitUntil([&] { return window->reloads.size() == 1; }));
    const SlideDeckPtr good = document.appliedSlideDeck();

    GetParam().make(folder);
    const auto before = bytesAndDate(folder.path());
    ASSERT_TRUE(waitUntil([&] { return !document.readProblem().isEmpty(); }));
    EXPECT_EQ(document.readProblem(), GetParam().problem);
    spinEventLoop(300);
    EXPECT_EQ(window->reloads.size(), 1u);
    EXPECT_EQ(document.slideDeck(), good);
    EXPECT_EQ(document.appliedSlideDeck(), good);
    if (GetParam().regularFile) {
        EXPECT_EQ(bytesAndDate(folder.path()), before) << "the document never writes the file";
    }

    // The next good read clears the message.
    const QFileInfo atPath(folder.path());
    if (atPath.isDir() && !atPath.isSymLink())
        QDir(folder.path()).removeRecursively();
    QFile::remove(folder.path());
    folder.write(Better);
    ASSERT_TRUE(waitUntil([&] { return window->reloads.size() == 2; }));
    EXPECT_TRUE(document.readProblem().isEmpty());
    EXPECT_EQ(window->reloads[1].diff.insertedIndexes(), std::vector<std::size_t>{2});
}

TEST_P(BadFileTable, AFirstReadGivesTheDeckOfAnEmptyFile)
{
    PresentationFolder folder;
    folder.write(Good);
    GetParam().make(folder);
    auto window = std::make_shared<DocumentWindowRecorder>();
    Document document(folder.url());
    DocumentWindowRecorder::show(document, window);
    document.read();
    ASSERT_TRUE(waitUntil([&] { return window->reloads.size() == 1; }));
    // The deck of an empty file.
    EXPECT_TRUE(showsText(*window->reloads[0].deck, QString()));
    EXPECT_EQ(document.readProblem(), GetParam().problem);
}

const QString Talk = QStringLiteral("\u201Ctalk.md\u201D");

INSTANTIATE_TEST_SUITE_P(
    Document, BadFileTable,
    ::testing::Values(
        BadFile{"Png", [](const PresentationFolder& folder) { folder.write(pngBytes()); },
                Talk + QStringLiteral(" is not UTF-8 text (first bad byte at line 1, column 1); save it as UTF-8.")},
        BadFile{"Latin1", [](const PresentationFolder& folder) { folder.write("# A\n\ncaf\xe9\n"); },
                Talk + QStringLiteral(" is not UTF-8 text (first bad byte at line 3, column 4); save it as UTF-8.")},
        BadFile{"SeventeenMebibytes",
                [](const PresentationFolder& folder) { folder.write(QByteArray(17 * 1024 * 1024, 'a')); },
                Talk + QStringLiteral(" is larger than 16 MiB")},
        BadFile{"Folder",
                [](const PresentationFolder& folder) {
                    replaceWith(folder, [](const QString& path) { QDir().mkdir(path); });
                },
                Talk + QStringLiteral(" is not a regular file"), false},
        BadFile{"Fifo",
                [](const PresentationFolder& folder) {
                    replaceWith(folder, [](const QString& path) { ::mkfifo(QFile::encodeName(path).constData(), 0600); });
                },
                Talk + QStringLiteral(" is not a regular file"), false},
        BadFile{"LinkToDevZero",
                [](const PresentationFolder& folder) {
                    replaceWith(folder, [](const QString& path) { QFile::link(QStringLiteral("/dev/zero"), path); });
                },
                Talk + QStringLiteral(" is not a regular file"), false},
        BadFile{"Deleted", [](const PresentationFolder& folder) { QFile::remove(folder.path()); },
                Talk + QStringLiteral(" was deleted or moved; showing the last version read"), false}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

} // namespace
