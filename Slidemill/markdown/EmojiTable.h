#pragma once
// The generated rows of the emoji shortcode table (EmojiTable.cpp, written by
// tools/emoji/generate-emoji-table.mjs). Use emojiAliases() to look names up.

#include <array>

namespace sm {

struct EmojiTableEntry {
    const char* name;
    const char32_t* text;
};

extern const std::array<EmojiTableEntry, 869> emojiTableEntries;

} // namespace sm
