/*
 * Checks diffLists, which compares two lists by a given equality and reports what was deleted,
 * inserted and kept. Deleted indexes count in the old list and inserted ones in the new list,
 * while the combined indexes count in the merged sequence that holds both. Small inputs fix which
 * of several equally long common sequences is chosen, and a very large one fixes the way out when
 * a full table would not fit.
 */
#include "SlidemillLib/ListDiff.h"

#include <gtest/gtest.h>

#include <string>

using namespace sm;

namespace {
using Indexes = std::vector<std::size_t>;
const auto eq = [](char a, char b) { return a == b; };
} // namespace

TEST(ListDiff, CombinedSequenceAndTies)
{
    // B is kept, so A leaves at old index 0 and returns at new index 1. Merged, that is A, B, A,
    // with the deletion at 0 and the insertion at 2.
    const auto r = diffLists(std::vector<char>{'A', 'B'}, std::vector<char>{'B', 'A'}, eq);
    EXPECT_EQ(r.deletedIndexes, Indexes{0});
    EXPECT_EQ(r.insertedIndexes, Indexes{1});
    EXPECT_EQ(r.combinedArray, (std::vector<char>{'A', 'B', 'A'}));
    EXPECT_EQ(r.combinedDeletedIndexes, Indexes{0});
    EXPECT_EQ(r.combinedInsertedIndexes, Indexes{2});
    EXPECT_EQ(r.lcsArray, std::vector<char>{'B'});

    const auto s = diffLists(std::vector<char>{'x', 'A', 'B', 'C', 'y'}, std::vector<char>{'x', 'C', 'B', 'D', 'y'}, eq);
    // Ties delete first: A and B go, C is common, B and D come.
    EXPECT_EQ(s.lcsArray, (std::vector<char>{'x', 'C', 'y'}));
    EXPECT_EQ(s.deletedIndexes, (Indexes{1, 2}));
    EXPECT_EQ(s.insertedIndexes, (Indexes{2, 3}));
    // Three common items, two deleted and two inserted make 7.
    EXPECT_EQ(s.combinedArray.size(), 7u);
}

TEST(ListDiff, TiesFollowTheWalkWhenEqualItemsRepeat)
{
    // Each row is settled by the walk over the whole table; matching the common end first would keep
    // a different one of the repeated items.
    struct Row {
        const char* oldList;
        const char* newList;
        Indexes deleted;
        Indexes inserted;
        const char* common;
    };
    // In ABAB -> AB the first pair is kept and indexes 2 and 3 go; matching from the end would
    // delete 0 and 1 instead. In XBAB -> B the B at index 1 stays, not the one at 3.
    const Row rows[] = {
        {"XBAB", "B", {0, 2, 3}, {}, "B"},
        {"B", "XBAB", {}, {0, 2, 3}, "B"},
        {"ABA", "BA", {0}, {}, "BA"},
        {"ABAB", "AB", {2, 3}, {}, "AB"},
        {"AXA", "A", {1, 2}, {}, "A"},
        {"XA", "AXA", {}, {0}, "XA"},
        {"ABCB", "ACB", {1}, {}, "ACB"},
        {"", "", {}, {}, ""},
        {"AB", "", {0, 1}, {}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.oldList) + " -> " + row.newList);
        const std::string oldList = row.oldList, newList = row.newList;
        const auto r = diffLists(std::vector<char>(oldList.begin(), oldList.end()),
                                 std::vector<char>(newList.begin(), newList.end()), eq);
        EXPECT_EQ(r.deletedIndexes, row.deleted);
        EXPECT_EQ(r.insertedIndexes, row.inserted);
        EXPECT_EQ(std::string(r.lcsArray.begin(), r.lcsArray.end()), row.common);
        // False means the result came from the table; the oversized lists below expect true.
        EXPECT_FALSE(r.comparedWhole);
    }
}

TEST(ListDiff, HugeChangesAreBoundedNotAllocated)
{
    // 50,000 items each side with a changed middle would need a 20 GB table.
    std::vector<int> oldList(50000), newList(50000);
    for (int i = 0; i < 50000; ++i) {
        oldList[std::size_t(i)] = i;
        // The middle values are negated, so nothing there equals an old item and just the two ends
        // match. That leaves 49998 changes on each side, and 2 + 2 * 49998 merged items.
        newList[std::size_t(i)] = (i == 0 || i == 49999) ? i : -i;
    }
    const auto r = diffLists(oldList, newList, [](int a, int b) { return a == b; });
    EXPECT_EQ(r.deletedIndexes.size(), 49998u);
    EXPECT_EQ(r.insertedIndexes.size(), 49998u);
    EXPECT_EQ(r.deletedIndexes.front(), 1u);
    EXPECT_EQ(r.lcsArray, (std::vector<int>{0, 49999}));
    EXPECT_EQ(r.combinedArray.size(), 2u + 2 * 49998u);
    EXPECT_TRUE(r.comparedWhole);
}
