// slidemill-dump highlight: every code block with its language, warnings and
// runs.
#include "HighlightDump.h"

#include "rendering/HighlighterCodeHighlighting.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sm::dump {
namespace {

TEST(HighlightDumpTest, ListsEachCodeBlocksRunsWithTheirBuckets)
{
    HighlighterCodeHighlighting::registerSharedHighlighter();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("talk.md"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# Code\n\n```ruby\ndef x\nend\n```\n\n---\n\n```foo\na \"b\"\n```\n\n```\nplain\n```\n");
    file.close();

    QString error;
    EXPECT_EQ(highlightDump(path, &error), QStringLiteral("slide 1, code block 1: language \"ruby\"\n"
                                                          "  4 \"def\"\n"
                                                          "  255 \" \"\n"
                                                          "  0 \"x\"\n"
                                                          "  255 \"\\n\"\n"
                                                          "  4 \"end\"\n"
                                                          "slide 2, code block 1: language \"foo\"\n"
                                                          "  warning: Unsupported language: foo\n"
                                                          "  255 \"a \\\"b\\\"\"\n"
                                                          "slide 2, code block 2: no language\n"
                                                          "  255 \"plain\"\n"));
    EXPECT_FALSE(highlightDump(folder.filePath(QStringLiteral("missing.md")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot read")));
}

} // namespace
} // namespace sm::dump
