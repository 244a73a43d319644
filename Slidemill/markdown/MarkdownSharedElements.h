#pragma once
// Equal small elements of one parse, made once and shared. Elements are
// immutable values, so a tree may hold the same one in many places; a large
// table repeats a few short cell texts hundreds of thousands of times, and a
// cell with its text element and its list of one child cost more than the
// text itself many times over. Only short plain texts and cells made of one
// such text are shared, and the tables are bounded, so a parse of all
// different texts pays for a few thousand entries and no more.

#include "markdown/MarkdownElement.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

namespace sm {

class MarkdownSharedElements {
public:
    // The text element for these source bytes: the one already made for the
    // same bytes, or a new one from `makeText` (kept for the next time when
    // the bytes are short and there is room).
    MarkdownElementPtr text(const std::uint8_t* bytes, std::size_t size, const std::function<QString()>& makeText);

    // A table cell with these children: the one already made for the same
    // text element and alignment, or a new one.
    MarkdownElementPtr tableCell(MarkdownElementList children, std::int64_t alignment);

    void clear();

private:
    struct CellKey {
        const MarkdownElement* text;
        std::int64_t alignment;
        bool operator==(const CellKey& other) const { return text == other.text && alignment == other.alignment; }
    };
    struct CellKeyHash {
        std::size_t operator()(const CellKey& key) const
        {
            return std::hash<const void*>()(key.text) ^ (std::size_t(key.alignment) * 0x9E3779B97F4A7C15ull);
        }
    };

    // Short enough to be a key without a heap block of its own.
    static constexpr std::size_t longestSharedText = 15;
    static constexpr std::size_t mostEntries = 4096;

    std::unordered_map<std::string, MarkdownElementPtr> m_texts;
    std::unordered_map<CellKey, MarkdownElementPtr, CellKeyHash> m_cells;
};

} // namespace sm
