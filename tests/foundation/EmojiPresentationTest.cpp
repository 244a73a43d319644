// Which character clusters are drawn as colour emoji: Unicode's default
// look, the variation selectors that change it, keycaps, flags and joined
// sequences; and the ranges of a text they take.
#include "foundation/EmojiPresentation.h"

#include <gtest/gtest.h>

using namespace sm;

namespace {

TEST(EmojiPresentation, ClustersDrawnAsEmoji)
{
    const std::pair<const char*, bool> rows[] = {
        {"😀", true},
        {"🎉", true},
        {"⌚", true},
        {"⌚︎", false},
        {"❤", false},
        {"❤️", true},
        {"☺", false},
        {"✔", false},
        {"©", false},
        {"#", false},
        {"#️⃣", true},
        {"👍🏽", true},
        {"🇫🇷", true},
        {"👨‍👩‍👧", true},
        {"a", false},
        {"Ω", false},
        {"日", false},
        {"", false},
    };
    for (const auto& [cluster, emoji] : rows)
        EXPECT_EQ(EmojiPresentation::isEmojiCluster(QString::fromUtf8(cluster)), emoji) << cluster;
}

TEST(EmojiPresentation, RangesFollowClustersAndMergeNeighbours)
{
    const struct {
        const char* text;
        std::vector<TextRange> ranges;
    } rows[] = {
        {"plain text", {}},
        {"Hi 🎉 and ❤️!", {{3, 2}, {10, 2}}},
        {"🎉🎉 ❤", {{0, 4}}},
        {"a flag 🇫🇷 and a family 👨‍👩‍👧", {{7, 4}, {25, 8}}},
        {"text watch ⌚︎", {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(EmojiPresentation::emojiRanges(QString::fromUtf8(row.text)), row.ranges) << row.text;
}

} // namespace
