/*
 * Checks how a line is split at commas into plain texts and bracketed commands, which share one
 * list in the order they were written. Commas inside brackets belong to the command's value, so 1,
 * 3-5 stays whole.
 */
#include "markdown/CommandParser.h"

#include <gtest/gtest.h>

namespace sm {
namespace {

using Items = std::vector<CommandListItem>;

CommandListItem plain(const char* s) { return QString::fromUtf8(s); }
CommandListItem command(const char* key, const char* value)
{
    return ParsedCommand(QString::fromUtf8(key), QString::fromUtf8(value));
}

TEST(CommandParser, SplitsLinesIntoItemsAndCommands)
{
    struct Case {
        const char* line;
        Items items;
    };
    // Space after a comma goes, space before it stays. A bracket opens a command only at the start
    // of an item, so x[.a: b] is plain text. Commands with no colon, two colons or no closing
    // bracket are dropped, but an empty value is kept.
    const Case cases[] = {
        {"swift", {plain("swift")}},
        {"swift, [.highlight: 1, 3-5]", {plain("swift"), command("highlight", "1, 3-5")}},
        {"[.highlight: 2] swift", {command("highlight", "2"), plain("swift")}},
        {"swift ,python", {plain("swift "), plain("python")}},
        {"a,,b", {plain("a"), plain("b")}},
        {"[.key] swift", {plain("swift")}},
        {"[.a: b: c]", {}},
        {"[.key: ]", {command("key", "")}},
        {"swift, [.]", {plain("swift")}},
        {"swift, [. ] rest", {plain("swift")}},
        {"swift, [.highlight: 2", {plain("swift")}},
        {"x[.a: b]", {plain("x[.a: b]")}},
        {"  [. Key :  v ] ", {command("Key", "v")}},
        {"", {}},
        {" \t\n", {}},
    };
    const CommandParser parser;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(parser.dataFromString(QString::fromUtf8(c.line)), c.items);
    }
}

TEST(ParsedCommand, EqualityAndHash)
{
    const ParsedCommand a(QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(a, ParsedCommand(QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_FALSE(a == ParsedCommand(QStringLiteral("k"), QStringLiteral("w")));
    // Fixes the order of the mix, key first and then value.
    EXPECT_EQ(a.hash(), combineHash(hashValue(QStringLiteral("k")), hashValue(QStringLiteral("v"))));
}

} // namespace
} // namespace sm
