#pragma once
// The position of one item of a collection view: its section and its index
// within that section. Ordered by section, then item.

#include "SlidemillLib/Hash.h"

#include <compare>
#include <cstddef>

namespace sm {

struct CollectionViewIndexPath {
    std::size_t item = 0;
    std::size_t section = 0;

    static CollectionViewIndexPath indexPathForItem(std::size_t item, std::size_t section = 0) { return {item, section}; }

    bool operator==(const CollectionViewIndexPath&) const = default;
    std::strong_ordering operator<=>(const CollectionViewIndexPath& other) const
    {
        if (const auto bySection = section <=> other.section; bySection != 0)
            return bySection;
        return item <=> other.item;
    }
    Hash hash() const { return hashMembers(item, section); }
};

} // namespace sm
