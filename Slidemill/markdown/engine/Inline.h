#pragma once
// Inline parsing: the text one parse_inline call works on, with the indexes
// that keep its handlers' forward searches linear, and the handlers. Private
// to the engine.

#include "markdown/engine/CharacterClasses.h"
#include "markdown/engine/Engine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sm {

struct inline_indexes;

// The text of one parse_inline call. Handlers get the offset of their
// active byte in it; the byte before exists when the offset is above 0.
struct inline_text {
    const uint8_t* data;
    size_t size;
    // Bytes the delimiter searches of emphasis and emoji may still scan in
    // this text; when spent, those handlers decline (see Emphasis.cpp).
    size_t delimiter_budget;
    // Bytes of reference names that may still be hashed in this text. Nested
    // brackets ("[[[[...]]]]") would otherwise hash ever shorter copies of
    // the whole text; when spent, names are no longer looked up.
    size_t name_budget;
    // Built on first use by the handlers that need them.
    std::unique_ptr<inline_indexes> indexes;

    inline_text(const uint8_t* d, size_t s);
    ~inline_text();
    inline_indexes& index();
};

// A handler consumes bytes from its active byte at `offset` and returns how
// many, or declines with 0 (the active byte then starts the next plain run).
using inline_handler = size_t (*)(buf* ob, sd_markdown* md, inline_text& text, size_t offset);

size_t char_emphasis(buf* ob, sd_markdown* md, inline_text& text, size_t offset);
size_t char_codespan(buf* ob, sd_markdown* md, inline_text& text, size_t offset);
size_t char_linebreak(buf* ob, sd_markdown* md, inline_text& text, size_t offset);
size_t char_link(buf* ob, sd_markdown* md, inline_text& text, size_t offset);
size_t char_langle_tag(buf* ob, sd_markdown* md, inline_text& text, size_t offset);
size_t char_escape(buf* ob, sd_markdown* md, inline_text& text, size_t offset);
size_t char_entity(buf* ob, sd_markdown* md, inline_text& text, size_t offset);
size_t char_autolink_url(buf* ob, sd_markdown* md, inline_text& text, size_t offset);
size_t char_autolink_email(buf* ob, sd_markdown* md, inline_text& text, size_t offset);
size_t char_autolink_www(buf* ob, sd_markdown* md, inline_text& text, size_t offset);
size_t char_superscript(buf* ob, sd_markdown* md, inline_text& text, size_t offset);
size_t char_emoji(buf* ob, sd_markdown* md, inline_text& text, size_t offset);
size_t char_math(buf* ob, sd_markdown* md, inline_text& text, size_t offset);

// The next usable delimiter `c` from position 1 of `data` (skipping escaped
// bytes, code spans and the bracketed parts of links), or 0. Every byte it
// looks at is taken from `budget`; when the budget runs out it answers 0.
size_t find_delimiter(const uint8_t* data, size_t size, uint8_t c, size_t& budget);

// Copies bytes dropping each backslash and taking the byte after it
// literally (a backslash at the very end is dropped): link destinations.
void unscape_text(buf* ob, const uint8_t* data, size_t size);

// Emits bytes as plain text: through plain_text when set, else appended.
void emit_plain(buf* ob, sd_markdown* md, const uint8_t* data, size_t size);

} // namespace sm
