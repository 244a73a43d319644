/*
 * Checks how the info string of a code block is split into a language and highlighted lines, and
 * which lines are dimmed as a result. A range is kept as its first line and a length, so 4-6
 * becomes {4, 3}. Line numbers in the text count from one, while shouldDimLine counts from zero.
 */
#include "markdown/CodeBlockMetadataParser.h"

#include <gtest/gtest.h>

namespace sm {
namespace {

using Ranges = std::vector<CodeLineRange>;

TEST(CodeBlockMetadataParser, LanguageAndHighlightRanges)
{
    struct Case {
        const char* info;
        std::optional<QString> language;
        std::optional<Ranges> ranges;
    };
    // A command whose value cannot be read gives an empty list, which differs from having no
    // command at all. A reversed range such as 6-4 shrinks to its first line, and a broken part at
    // the end leaves the earlier ones standing. The key is case-sensitive.
    const Case cases[] = {
        {"swift", QStringLiteral("swift"), std::nullopt},
        {"swift, [.highlight: 2, 4-6]", QStringLiteral("swift"), Ranges{{2, 1}, {4, 3}}},
        {"[.highlight: 1-3,5] python", QStringLiteral("python"), Ranges{{1, 3}, {5, 1}}},
        {"swift, [.highlight: 6-4]", QStringLiteral("swift"), Ranges{{6, 1}}},
        {"swift, [.highlight: x]", QStringLiteral("swift"), Ranges{}},
        {"swift, [.highlight: 2 4]", QStringLiteral("swift"), Ranges{}},
        {"swift, [.highlight: 1, 2-]", QStringLiteral("swift"), Ranges{{1, 1}}},
        {"[.Highlight: 2]", std::nullopt, std::nullopt},
        {"[.highlight: 3]", std::nullopt, Ranges{{3, 1}}},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info);
        const CodeBlockMetadataParser parser(QString::fromUtf8(c.info));
        EXPECT_EQ(parser.language(), c.language);
        EXPECT_EQ(parser.highlightRanges(), c.ranges);
    }
}

TEST(CodeBlockMetadataParser, DimsLinesOutsideTheHighlightedRanges)
{
    const CodeBlockMetadataParser parser(QStringLiteral("swift, [.highlight: 2, 4-6]"));
    EXPECT_EQ(parser.highlightCommandValue(), QStringLiteral("2, 4-6"));
    for (std::int64_t line : {1, 3, 4, 5})
        EXPECT_FALSE(parser.shouldDimLine(line)) << line;
    for (std::int64_t line : {0, 2, 6, 100})
        EXPECT_TRUE(parser.shouldDimLine(line)) << line;

    // With no range to highlight, whether absent or unreadable, nothing is dimmed.
    for (const char* info : {"swift", "swift, [.highlight: x]"}) {
        SCOPED_TRACE(info);
        EXPECT_FALSE(CodeBlockMetadataParser(QString::fromUtf8(info)).shouldDimLine(0));
    }
}

TEST(CodeBlockMetadataParser, ExtremeLineNumbersDoNotOverflow)
{
    const CodeBlockMetadataParser widest(
        QStringLiteral("c, [.highlight: -9223372036854775808-9223372036854775807]"));
    ASSERT_EQ(widest.highlightRanges()->size(), 1u);
    // This range spans more lines than a 64-bit length can count, so the length stops at the
    // maximum instead of wrapping round.
    EXPECT_EQ(widest.highlightRanges()->front().length, std::numeric_limits<std::int64_t>::max());

    const CodeBlockMetadataParser toTheEnd(QStringLiteral("c, [.highlight: 2-99999999999999999999]"));
    EXPECT_TRUE(toTheEnd.shouldDimLine(0));
    EXPECT_FALSE(toTheEnd.shouldDimLine(1));
    // The end does not fit into 64 bits and is taken as the largest value. Counted from zero, that
    // last line is max - 1; line max lies just behind it, and reaching that answer must not
    // overflow.
    EXPECT_FALSE(toTheEnd.shouldDimLine(std::numeric_limits<std::int64_t>::max() - 1));
    EXPECT_TRUE(toTheEnd.shouldDimLine(std::numeric_limits<std::int64_t>::max()));
}

} // namespace
} // namespace sm
