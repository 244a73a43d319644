// slidemill-dump watch: one line per applied deck and per read problem.
#include "WatchDump.h"

#include "common/EventLoop.h"
#include "document/Document.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sm::dump {
namespace {

// Replaces the whole file. The QFile closes when the function returns, so the bytes are written
// out before a test starts to wait. A failed ASSERT here leaves this helper alone, not the test
// that called it.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

bool waitForLines(const std::vector<QJsonObject>& lines, std::size_t count)
{
    // The lambda looks at the caller's vector by reference, because the watcher's callback appends
    // to it during the wait. A later line may already be there, hence at least count.
    return sm::test::waitUntil([&] { return lines.size() >= count; }, 5000);
}

TEST(WatchDumpTest, PrintsEachAppliedDeckAndEachProblem)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("talk.md"));
    write(path, "# A\n\n---\n\n# B\n");
    std::vector<QJsonObject> lines;
    // The callback refers to lines, so the vector is declared first and outlives the document. The
    // document is kept because the end of the test asks it for its read problem.
    const auto document = startWatching(path, [&](const QJsonObject& line) { lines.push_back(line); });

    ASSERT_TRUE(waitForLines(lines, 1));
    EXPECT_EQ(lines[0].value("event").toString(), QStringLiteral("deck"));
    EXPECT_EQ(lines[0].value("slides").toInt(), 2);
    EXPECT_TRUE(lines[0].value("inserted").isNull()) << "the first read compares with no deck";
    EXPECT_TRUE(lines[0].value("optionsChanged").toBool());
    EXPECT_FALSE(lines[0].value("themeChanged").toBool());

    write(path, "# A\n\n---\n\n# B, edited\n");
    ASSERT_TRUE(waitForLines(lines, 2));
    // Slide indexes start at 0, so 1 is the slide "# B". An edited slide is reported as deleted
    // and inserted at the same index, while the unchanged "# A" appears in neither list.
    EXPECT_EQ(lines[1].value("inserted").toArray(), QJsonArray{1});
    EXPECT_EQ(lines[1].value("deleted").toArray(), QJsonArray{1});
    EXPECT_FALSE(lines[1].value("optionsChanged").toBool());
    const double ms = lines[1].value("msSinceSave").toDouble();
    EXPECT_GE(ms, 0.0);
    EXPECT_LT(ms, 5000.0);

    // The byte e9 is an accented e in Latin-1 but an incomplete sequence in UTF-8, so this text
    // cannot be read as UTF-8.
    write(path, "caf\xe9");
    ASSERT_TRUE(waitForLines(lines, 3));
    EXPECT_EQ(lines[2].value("event").toString(), QStringLiteral("problem"));
    EXPECT_EQ(lines[2].value("message").toString(), document->readProblem());
    EXPECT_FALSE(document->readProblem().isEmpty());
}

} // namespace
} // namespace sm::dump
