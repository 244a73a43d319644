/*
 * Plain index arithmetic without state: a width gives the tiles per page, that number gives the
 * page starts, and the starts locate a range of groups.
 */
#include "windows/themepicker/ThemePaging.h"

#include <algorithm>
#include <cmath>

namespace sm::ThemePaging {

std::size_t maximumNumberOfThumbnailsForWidth(double width)
{
    // Converting a negative or non-finite value to an unsigned integer is undefined, so such
    // widths leave early.
    if (!std::isfinite(width) || width <= 0)
        return 1;
    // The last tile's gap counts too: 609 gives 3 tiles, 608 gives 2.
    return std::max<std::size_t>(1, std::size_t(width / (TileWidth + TileSpacing)));
}

std::vector<std::size_t> pageStarts(std::size_t groupCount, std::size_t thumbnailsPerPage)
{
    std::vector<std::size_t> starts;
    const std::size_t step = std::max<std::size_t>(1, thumbnailsPerPage);
    for (std::size_t start = 0; start < groupCount; start += step)
        starts.push_back(start);
    return starts;
}

std::size_t indexOfPageMaximallyOverlappingRange(const std::vector<std::size_t>& pageStarts, std::size_t thumbnailsPerPage,
                                                 std::size_t location, std::size_t length)
{
    std::size_t best = 0;
    std::size_t bestCount = 0;
    for (std::size_t page = 0; page < pageStarts.size(); ++page) {
        const std::size_t start = std::max(pageStarts[page], location);
        const std::size_t end = std::min(pageStarts[page] + thumbnailsPerPage, location + length);
        // With starts 0, 3, 6 and three per page, the range 2 to 4 shares one index with page 0
        // and two with page 1, so 1 is returned. Unsigned subtraction would wrap for a page
        // outside the range, hence the test.
        const std::size_t count = end > start ? end - start : 0;
        if (count > bestCount) {
            best = page;
            bestCount = count;
        }
    }
    return best;
}

} // namespace sm::ThemePaging
