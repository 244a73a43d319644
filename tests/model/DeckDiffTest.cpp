/*
 * Checks the comparison of two readings of a deck: which slides went, which came, and whether the
 * deck's options or its theme changed. Both texts go through the real parser, so the rows also fix
 * which edits count as a change to a slide at all. Deleted indexes count in the old deck and
 * inserted ones in the new.
 */
#include "model/SlideDeckDiff.h"
#include "model/SlideDeckParser.h"
#include "model/SlideDeckReading.h"

#include <gtest/gtest.h>

using namespace sm;

namespace {
// Theme overrides are switched on, and the parser is needed only while the deck is built.
SlideDeckPtr parsedDeck(const QString& text)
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
    // In "reordered", B is matched and kept, so A counts as deleted at old index 0 and inserted at
    // new index 1. Edits to presenter notes or blank lines leave a slide equal, while footnote
    // text, footers and slide numbers are part of what it shows.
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
        // Repeated slides: the walk keeps the first B that matches, not the last.
        {"repeated slide kept first", "X\n\n---\nB\n\n---\nA\n\n---\nB", "B", {0, 2, 3}, {}, false, false},
        {"repeated slide at the end", "A\n\n---\nB\n\n---\nA", "B\n\n---\nA", {0}, {}, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto oldDeck = parsedDeck(QString::fromUtf8(row.oldText));
        const auto newDeck = parsedDeck(QString::fromUtf8(row.newText));
        // The old deck goes in as a pointer because there may be none; the new one must exist.
        const auto diff = SlideDeckDiffer::diffBetweenFirstSlideDeck(oldDeck.get(), *newDeck);
        EXPECT_EQ(diff.deletedIndexes(), row.deleted);
        EXPECT_EQ(diff.insertedIndexes(), row.inserted);
        EXPECT_EQ(diff.slideDeckOptionsChanged(), row.optionsChanged);
        EXPECT_EQ(diff.defaultThemeChanged(), row.themeChanged);
    }
}

TEST(DeckDiff, FirstReadHasNoSlideChanges)
{
    const auto plain = SlideDeckDiffer::diffBetweenFirstSlideDeck(nullptr, *parsedDeck("A"));
    // With no old deck the index lists are absent, not empty. An unchanged deck in the table above
    // gives lists that are present and empty, so callers can tell a first read from a read without
    // changes.
    EXPECT_FALSE(plain.insertedIndexes());
    EXPECT_FALSE(plain.deletedIndexes());
    EXPECT_TRUE(plain.slideDeckOptionsChanged());
    // The options count as changed on a first read in any case, the theme only when the new text
    // names one.
    EXPECT_FALSE(plain.defaultThemeChanged());
    EXPECT_TRUE(SlideDeckDiffer::diffBetweenFirstSlideDeck(nullptr, *parsedDeck("theme: x\n\nA")).defaultThemeChanged());
}
