#pragma once
// What the slides grid does with the slides-changed diff of a new deck,
// worked out without the grid: reload everything, change nothing, or one
// batch of reloaded, inserted and deleted items.
//
// A slide deleted and inserted at the same index changed in place: it is
// reloaded. Deleted and reloaded items are counted in the old deck, inserted
// ones in the new. A batch whose counts do not add up (old count − deleted +
// inserted ≠ new count, or an index past its deck's end) would leave the
// grid showing other items than the deck has, so it becomes a full reload.

#include <cstddef>
#include <optional>
#include <vector>

namespace sm {

struct SlidesGridUpdates {
    enum class Kind { Nothing,
                      ReloadAll,
                      Batch };

    Kind kind = Kind::Nothing;
    // Ascending; only for a batch.
    std::vector<std::size_t> reloaded;
    std::vector<std::size_t> inserted;
    std::vector<std::size_t> deleted;

    bool operator==(const SlidesGridUpdates&) const = default;

    static SlidesGridUpdates nothing() { return {}; }
    static SlidesGridUpdates reloadAll() { return {Kind::ReloadAll, {}, {}, {}}; }
};

// The sets are absent when the diff carries no slide comparison (a first
// read): everything is reloaded. Both empty: a reload of everything when the
// deck options changed (or the counts differ), else nothing.
SlidesGridUpdates slidesGridUpdatesForDiff(const std::optional<std::vector<std::size_t>>& insertedIndexes,
                                           const std::optional<std::vector<std::size_t>>& deletedIndexes, bool styleChanged,
                                           std::size_t itemCount, std::size_t numberOfSlides);

} // namespace sm
