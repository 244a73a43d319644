#pragma once
// The arithmetic of the theme picker's pages, apart from any widget: how
// many theme tiles fit a width, where each page starts, and which page a
// range of theme groups falls on most.

#include <cstddef>
#include <vector>

namespace sm::ThemePaging {

// A tile and the gap after it.
constexpr double TileWidth = 187;
constexpr double TileSpacing = 16;

// Whole tiles that fit the width (width / 203, truncated); at least one,
// so that a narrow picker shows one clipped tile per page and the pages
// never step by zero.
std::size_t maximumNumberOfThumbnailsForWidth(double width);

// The first group index of every page: 0, n, 2n, ... below the count.
std::vector<std::size_t> pageStarts(std::size_t groupCount, std::size_t thumbnailsPerPage);

// The first page with the strictly greatest number of the range's indexes
// among its own (start, thumbnailsPerPage); 0 when no page holds any.
std::size_t indexOfPageMaximallyOverlappingRange(const std::vector<std::size_t>& pageStarts, std::size_t thumbnailsPerPage,
                                                 std::size_t location, std::size_t length);

} // namespace sm::ThemePaging
