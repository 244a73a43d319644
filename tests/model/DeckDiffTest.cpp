#include "model/SlideDeckDiff.h"
#include "model/SlideDeckParser.h"
#include "model/SlideDeckReading.h"

#include <gtest/gtest.h>

using namespace sm;

namespace {
SlideDeckPtr deck(const QString& text)
{
    SlideDeckParser parser(std::make_shared<DefaultConfigurationKeysProvider>([] { return true; }), MarkdownExtensionSwitches{});
    return slideDeckFromText(text, QUrl::fromLocalFile("/talk/"), &parser);
}
using Indexes = std::vector<std::size_t>;
} // namespace

TEST(DeckDiff, SlideChangesAndOptionFlags)
{
    struct Row {
        const char* name;
        const char* oldText;
        const char* newText;
        Indexes deleted, inserted;
        bool optionsChanged, themeChanged;
    };
    const Row rows[] = {
        {"identical", "A\n\n---\nB", "A\n\n---\nB", {}, {}, false, false},
        {"one changed", "A\n\n---\nB\n\n---\nC", "A\n\n---\nX\n\n---\nC", {1}, {1}, false, false},
        {"reordered", "A\n\n---\nB", "B\n\n---\nA", {0}, {1}, false, false},
        {"inserted", "A\n\n---\nC", "A\n\n---\nB\n\n---\nC", {}, {1}, false, false},
        {"deleted", "A\n\n---\nB\n\n---\nC", "A\n\n---\nC", {1}, {}, false, false},
        {"notes only", "A\n\n^ one", "A\n\n^ two", {}, {}, false, false},
        {"range only", "A\n\n---\nB", "A\n\n\n\n---\nB", {}, {}, false, false},
        {"footnote text", "A[^1]\n\n[^1]: one", "A[^1]\n\n[^1]: two", {0}, {0}, false, false},
        {"slide numbers in the header", "A\n\n---\nB", "slidenumbers: true\n\nA\n\n---\nB", {0, 1}, {0, 1}, true, false},
        {"theme line", "A", "theme: next\n\nA", {}, {}, true, true},
        {"footer line", "A", "footer: f\n\nA", {0}, {0}, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto oldDeck = deck(QString::fromUtf8(row.oldText));
        const auto newDeck = deck(QString::fromUtf8(row.newText));
        const auto diff = SlideDeckDiffer::diffBetweenFirstSlideDeck(oldDeck.get(), *newDeck);
        EXPECT_EQ(diff.deletedIndexes(), row.deleted);
        EXPECT_EQ(diff.insertedIndexes(), row.inserted);
        EXPECT_EQ(diff.slideDeckOptionsChanged(), row.optionsChanged);
        EXPECT_EQ(diff.defaultThemeChanged(), row.themeChanged);
    }
}

TEST(DeckDiff, FirstReadHasNoSlideChanges)
{
    const auto plain = SlideDeckDiffer::diffBetweenFirstSlideDeck(nullptr, *deck("A"));
    EXPECT_FALSE(plain.insertedIndexes());
    EXPECT_FALSE(plain.deletedIndexes());
    EXPECT_TRUE(plain.slideDeckOptionsChanged());
    EXPECT_FALSE(plain.defaultThemeChanged());
    EXPECT_TRUE(SlideDeckDiffer::diffBetweenFirstSlideDeck(nullptr, *deck("theme: x\n\nA")).defaultThemeChanged());
}

TEST(ListDiff, CombinedSequenceAndTies)
{
    const auto eq = [](char a, char b) { return a == b; };
    const auto r = qvut_diffWithArray(std::vector<char>{'A', 'B'}, std::vector<char>{'B', 'A'}, eq);
    EXPECT_EQ(r.deletedIndexes, Indexes{0});
    EXPECT_EQ(r.insertedIndexes, Indexes{1});
    EXPECT_EQ(r.combinedArray, (std::vector<char>{'A', 'B', 'A'}));
    EXPECT_EQ(r.combinedDeletedIndexes, Indexes{0});
    EXPECT_EQ(r.combinedInsertedIndexes, Indexes{2});
    EXPECT_EQ(r.lcsArray, std::vector<char>{'B'});

    const auto s = qvut_diffWithArray(std::vector<char>{'x', 'A', 'B', 'C', 'y'}, std::vector<char>{'x', 'C', 'B', 'D', 'y'}, eq);
    // Ties delete first: A and B go, C is common, B and D come.
    EXPECT_EQ(s.lcsArray, (std::vector<char>{'x', 'C', 'y'}));
    EXPECT_EQ(s.deletedIndexes, (Indexes{1, 2}));
    EXPECT_EQ(s.insertedIndexes, (Indexes{2, 3}));
    EXPECT_EQ(s.combinedArray.size(), 7u);
}

TEST(ListDiff, HugeChangesAreBoundedNotAllocated)
{
    // 50,000 items each side with a changed middle would need a 20 GB table.
    std::vector<int> oldList(50000), newList(50000);
    for (int i = 0; i < 50000; ++i) {
        oldList[std::size_t(i)] = i;
        newList[std::size_t(i)] = (i == 0 || i == 49999) ? i : -i;
    }
    const auto r = qvut_diffWithArray(oldList, newList, [](int a, int b) { return a == b; });
    EXPECT_EQ(r.deletedIndexes.size(), 49998u);
    EXPECT_EQ(r.insertedIndexes.size(), 49998u);
    EXPECT_EQ(r.deletedIndexes.front(), 1u);
    EXPECT_EQ(r.lcsArray, (std::vector<int>{0, 49999}));
    EXPECT_EQ(r.combinedArray.size(), 2u + 2 * 49998u);
}
