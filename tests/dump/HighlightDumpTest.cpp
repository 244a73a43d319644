// slidemill-dump highlight: every code block with its language, warnings and
// runs.
#include "HighlightDump.h"
#include "DeckDump.h"

#include "document/SourceFile.h"

#include "rendering/scripting/HighlighterCodeHighlighting.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <set>

#include <gtest/gtest.h>

namespace sm::dump {
namespace {

// Compares the whole listing with an exact text, so the order of blocks, the numbering and the
// escaping are all held fixed.
TEST(HighlightDumpTest, ListsEachCodeBlocksRunsWithTheirBuckets)
{
    // Registered before the dump runs, so that the code blocks have a highlighter to go through.
    HighlighterCodeHighlighting::registerSharedHighlighter();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("talk.md"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Three cases in one talk: a known language, an unknown one and none at all. The last two
    // share a slide.
    file.write("# Code\n\n```ruby\ndef x\nend\n```\n\n---\n\n```foo\na \"b\"\n```\n\n```\nplain\n```\n");
    file.close();

    QString error;
    // Block numbers start again at 1 on each slide. Keywords such as "def" get bucket 4 and the
    // name "x" gets 0, while 255 marks text without a bucket, such as the spaces between them. An
    // unknown language gives a warning and leaves the code as one run of 255. Quotes and line
    // feeds are escaped, so each run stays on one line, and the line feed that ends a block is not
    // listed.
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
    // A talk that cannot be read gives no listing, only the error.
    EXPECT_FALSE(highlightDump(folder.filePath(QStringLiteral("missing.md")), &error));
    // In the program's own words, as every command that reads a talk says it.
    EXPECT_EQ(error, sourceFileMissingMessage(folder.filePath(QStringLiteral("missing.md"))));
}

// A dark theme's styled code: the highlighter's buckets reach the theme's
// own syntax colours through its rendering context.
TEST(HighlightDumpTest, ARubyBlockShowsSeveralSyntaxColoursOfADarkTheme)
{
    HighlighterCodeHighlighting::registerSharedHighlighter();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("ruby.md"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The code holds a comment, keywords, a string with an inserted value and a number, so that
    // several buckets are used.
    file.write("# Ruby\n\n```ruby\n# Greets\ndef greet(name)\n  puts \"Hi #{name}\" if name.size > 3\nend\n```\n");
    file.close();

    const auto request = parseDeckDumpArguments({path, QStringLiteral("--styles"), QStringLiteral("--theme"), QStringLiteral("work")});
    ASSERT_TRUE(request);
    QString error;
    const auto dump = deckDump(*request, &error);
    ASSERT_TRUE(dump) << error.toStdString();
    const QJsonArray children = (*dump)[QStringLiteral("slides")][0][QStringLiteral("children")].toArray();
    // A set keeps each colour once, so its size is the number of different colours and not the
    // number of runs.
    std::set<QString> colours;
    QString text;
    for (const QJsonValue& child : children)
        if (child[QStringLiteral("kind")].toString() == QStringLiteral("CodeBlock")) {
            // The header is a child of the slide too, so only code blocks are looked at; otherwise
            // the header's colour would be counted as well.
            text = child[QStringLiteral("attributed")][QStringLiteral("string")].toString();
            for (const QJsonValue& run : child[QStringLiteral("attributed")][QStringLiteral("runs")].toArray())
                colours.insert(run[QStringLiteral("color")].toString());
        }
    // Shows that a code block was really found and that its text is still whole after being cut
    // into runs.
    EXPECT_TRUE(text.contains(QStringLiteral("def greet(name)")));
    // The code style's own colour and at least three syntax colours.
    EXPECT_GE(colours.size(), 4u);
}

} // namespace
} // namespace sm::dump
