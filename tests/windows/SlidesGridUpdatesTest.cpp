// From a new deck's diff to what the slides grid does.
#include "windows/slides/SlidesGridUpdates.h"

#include <gtest/gtest.h>

using namespace sm;

namespace {

using Indexes = std::optional<std::vector<std::size_t>>;
using Kind = SlidesGridUpdates::Kind;

// Each row feeds one diff and the slide counts before and after to slidesGridUpdatesForDiff, then
// compares the kind and the three index lists. An index both deleted and inserted is an edit in
// place and comes out as a reload. Missing, contradictory or out-of-range input falls back to
// reloading everything.
TEST(SlidesGridUpdates, FollowTheDiff)
{
    struct Case {
        const char* name;
        Indexes inserted, deleted;
        bool styleChanged;
        std::size_t before, after;
        SlidesGridUpdates expected;
    };
    // Takes the lists as reloaded, inserted, deleted, whereas a row gives its input as inserted,
    // then deleted.
    const auto with = [&](std::vector<std::size_t> reloaded, std::vector<std::size_t> inserted, std::vector<std::size_t> deleted) {
        return SlidesGridUpdates{Kind::Batch, std::move(reloaded), std::move(inserted), std::move(deleted)};
    };
    // In the mixed row, 4 is in both sets and becomes the reload. That leaves 1 and 5 inserted and
    // 2 deleted, and 6 + 2 - 1 gives the 7 slides expected. In the two "past the end" rows the
    // counts do add up, so only the index range can reject them: old indexes end at 5, new ones at
    // 6.
    const Case cases[] = {
        {"a slide edited in place", std::vector<std::size_t>{3}, std::vector<std::size_t>{3}, false, 6, 6, with({3}, {}, {})},
        {"a slide inserted", std::vector<std::size_t>{2}, std::vector<std::size_t>{}, false, 6, 7, with({}, {2}, {})},
        {"a slide deleted", std::vector<std::size_t>{}, std::vector<std::size_t>{0}, true, 6, 5, with({}, {}, {0})},
        {"edited, inserted and deleted", std::vector<std::size_t>{5, 1, 4}, std::vector<std::size_t>{4, 2}, false, 6, 7,
         with({4}, {1, 5}, {2})},
        {"no sets", std::nullopt, std::nullopt, false, 6, 6, SlidesGridUpdates::reloadAll()},
        {"empty sets, options changed", std::vector<std::size_t>{}, std::vector<std::size_t>{}, true, 6, 6, SlidesGridUpdates::reloadAll()},
        {"empty sets, options the same", std::vector<std::size_t>{}, std::vector<std::size_t>{}, false, 6, 6, SlidesGridUpdates::nothing()},
        {"empty sets, other counts", std::vector<std::size_t>{}, std::vector<std::size_t>{}, false, 6, 4, SlidesGridUpdates::reloadAll()},
        // A folder grant marks slides as inserted into the same deck.
        {"counts that do not add up", std::vector<std::size_t>{0, 2}, std::vector<std::size_t>{}, false, 6, 6, SlidesGridUpdates::reloadAll()},
        {"a deletion past the old end", std::vector<std::size_t>{}, std::vector<std::size_t>{6}, false, 6, 5, SlidesGridUpdates::reloadAll()},
        {"an insertion past the new end", std::vector<std::size_t>{7}, std::vector<std::size_t>{}, false, 6, 7, SlidesGridUpdates::reloadAll()},
        {"only inserted indexes", std::vector<std::size_t>{0}, std::nullopt, false, 0, 1, with({}, {0}, {})},
    };
    for (const Case& c : cases) {
        const SlidesGridUpdates updates = slidesGridUpdatesForDiff(c.inserted, c.deleted, c.styleChanged, c.before, c.after);
        EXPECT_EQ(updates.kind, c.expected.kind) << c.name;
        // The vectors are compared in order, so the result has to be ascending even for unsorted
        // input: {5, 1, 4} less the edited 4 must give {1, 5}.
        EXPECT_EQ(updates.reloaded, c.expected.reloaded) << c.name;
        EXPECT_EQ(updates.inserted, c.expected.inserted) << c.name;
        EXPECT_EQ(updates.deleted, c.expected.deleted) << c.name;
    }
}

} // namespace
