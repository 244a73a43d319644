#pragma once
// The block rules that need more than one line recogniser, and the state
// one block-parsing call keeps about its text. Private to the engine.

#include "markdown/engine/Engine.h"

#include <cstddef>
#include <cstdint>

namespace sm {

inline constexpr size_t kBlockTagCount = 24;

// Remembers where a forward search over the text found its target (or that
// it found none), so that later searches starting between the two positions
// need not scan again.
struct search_memo {
    size_t from = kNotFound;
    size_t found = kNotFound; // kNotFound: nothing from `from` to the end

    bool answers(size_t start) const { return from != kNotFound && start >= from && (found == kNotFound || start <= found); }
    void remember(size_t start, size_t result) { from = start, found = result; }
};

// The text one parse_block call works on. Positions are offsets in it.
struct block_text {
    const uint8_t* data;
    size_t size;

    // HTML blocks: per block tag, the offset from which no closing tag
    // starting a line can end a block (strict search), and from which no
    // closing tag at all can (lax search). They keep a text full of
    // unclosed "<div>" lines from being searched to its end once per line.
    size_t no_line_start_close_from[kBlockTagCount];
    size_t no_close_from[kBlockTagCount];
    search_memo next_gt;       // the next ">" (the "<hr" form)
    search_memo next_comment;  // the next "-->"

    block_text(const uint8_t* d, size_t s) : data(d), size(s)
    {
        for (size_t i = 0; i < kBlockTagCount; ++i)
            no_line_start_close_from[i] = no_close_from[i] = kNotFound;
    }
};

// An HTML block at `beg`: its length, or 0. With `render` false the block is
// only measured (a paragraph asking whether the block interrupts it).
size_t parse_htmlblock(buf* ob, sd_markdown* md, block_text& text, size_t beg, bool render);

// A list (flags 0 or LIST_ORDERED) at `data`: the bytes consumed.
size_t parse_list(buf* ob, sd_markdown* md, const uint8_t* data, size_t size, int flags);

// A table at `data`: the bytes consumed, or 0 when there is no table.
size_t parse_table(buf* ob, sd_markdown* md, const uint8_t* data, size_t size);

// A slide command line at `data`: the bytes consumed, or 0.
size_t parse_command_line(buf* ob, sd_markdown* md, const uint8_t* data, size_t size);

} // namespace sm
