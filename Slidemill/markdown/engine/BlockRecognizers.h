#pragma once
// Line recognisers of block parsing. Each looks at the text from `data`
// (`size` bytes, possibly without a final line feed) and answers how many
// bytes its construct takes there, or 0 when the construct is not there.

#include <cstddef>
#include <cstdint>

namespace sm {

struct sd_markdown;

// The end of the line at `data`: the offset after its line feed, or `size`.
size_t line_end(const uint8_t* data, size_t size);

// An empty line (only spaces up to a line feed or the end): its length with
// its line feed; 0 when not empty (or when size is 0).
size_t is_empty(const uint8_t* data, size_t size);
// A horizontal rule: at most three spaces, then at least three of "*", "-"
// or "_" with only spaces between them. 1 or 0.
int is_hrule(const uint8_t* data, size_t size);
// An ATX header start ("#..."); with EXT_SPACE_HEADERS the hashes need a space.
int is_atxheader(const sd_markdown* md, const uint8_t* data, size_t size);
// A setext underline: 1 for a run of "=", 2 for a run of "-", else 0.
int is_headerline(const uint8_t* data, size_t size);
// Whether the line after the current one is a setext underline.
int is_next_headerline(const uint8_t* data, size_t size);
// A quote prefix (up to three spaces, ">", all following spaces): its length.
size_t prefix_quote(const uint8_t* data, size_t size);
// An indented-code prefix (four spaces): 4 or 0.
size_t prefix_code(const uint8_t* data, size_t size);
// Item starts are no item starts when a run of "=" underlines them (the line
// is then a header). A run of "-" never underlines an item: it is a rule,
// which separates slides.
// An ordered item start ("12. "): its length, marker and one space included.
size_t prefix_oli(const uint8_t* data, size_t size);
// An unordered item start ("* ", "+ ", "- "): its length.
size_t prefix_uli(const uint8_t* data, size_t size);

// A code-fence line. Returns its length with its line feed, or 0. The info
// string is returned through info_begin/info_size when those are given.
size_t is_codefence(const uint8_t* data, size_t size, bool whole_info, size_t* info_begin, size_t* info_size);

} // namespace sm
