/*
 * Turns two optional index lists and two counts into one plan. The lists become sorted sets, the
 * shared indexes are split from the rest, and the batch is checked against both counts before it
 * is returned. A check that fails gives up the finished batch for a full reload.
 */
#include "windows/slides/SlidesGridUpdates.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace sm {

SlidesGridUpdates slidesGridUpdatesForDiff(const std::optional<std::vector<std::size_t>>& insertedIndexes,
                                           const std::optional<std::vector<std::size_t>>& deletedIndexes, bool styleChanged,
                                           std::size_t itemCount, std::size_t numberOfSlides)
{
    if (!insertedIndexes && !deletedIndexes)
        return SlidesGridUpdates::reloadAll();
    // If only one list is absent, it counts as empty. The sets also drop duplicates and sort,
    // which the set algorithms and the rbegin() maximum below rely on.
    const std::set<std::size_t> inserted = insertedIndexes ? std::set<std::size_t>(insertedIndexes->begin(), insertedIndexes->end())
                                                           : std::set<std::size_t>();
    const std::set<std::size_t> deleted = deletedIndexes ? std::set<std::size_t>(deletedIndexes->begin(), deletedIndexes->end())
                                                         : std::set<std::size_t>();
    if (inserted.empty() && deleted.empty()) {
        if (styleChanged || itemCount != numberOfSlides)
            return SlidesGridUpdates::reloadAll();
        return SlidesGridUpdates::nothing();
    }

    SlidesGridUpdates updates;
    updates.kind = SlidesGridUpdates::Kind::Batch;
    // With inserted {1, 3} and deleted {1}, reloaded is {1}, inserted {3} and deleted empty; 3 old
    // items then need 3 - 0 + 1 = 4 slides.
    std::set_intersection(inserted.begin(), inserted.end(), deleted.begin(), deleted.end(), std::back_inserter(updates.reloaded));
    std::set_difference(inserted.begin(), inserted.end(), updates.reloaded.begin(), updates.reloaded.end(), std::back_inserter(updates.inserted));
    std::set_difference(deleted.begin(), deleted.end(), updates.reloaded.begin(), updates.reloaded.end(), std::back_inserter(updates.deleted));

    const bool fitsOld = deleted.empty() || *deleted.rbegin() < itemCount;
    const bool fitsNew = inserted.empty() || *inserted.rbegin() < numberOfSlides;
    // The first test keeps the unsigned subtraction from wrapping.
    const bool addsUp = itemCount >= updates.deleted.size()
                        && itemCount - updates.deleted.size() + updates.inserted.size() == numberOfSlides;
    if (!fitsOld || !fitsNew || !addsUp)
        return SlidesGridUpdates::reloadAll();
    return updates;
}

} // namespace sm
