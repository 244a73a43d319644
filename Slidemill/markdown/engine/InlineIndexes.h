#pragma once
// Facts about one inline text that its handlers would otherwise find by
// scanning forward from every active byte, which makes texts built from
// many unclosed constructs ("[a](" repeated, long runs of "<a:") take
// quadratic time. Each index is built on first use, in one pass, and
// answers in constant or logarithmic time. The answers are exactly those
// of the forward scans they replace.

#include "markdown/engine/NotFound.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sm {

struct inline_indexes {
    inline_indexes(const uint8_t* data, size_t size);

    // The "]" closing the "[" at `open`, counting nested brackets and not
    // counting brackets preceded by a backslash; kNotFound when none.
    size_t bracket_match(size_t open);
    // The first `c` at or after `from` (c is "]" or ">"); kNotFound when none.
    size_t next_byte(uint8_t c, size_t from);
    // The first "<" followed by "/" and not preceded by a backslash, at or
    // after `from`; kNotFound when none.
    size_t next_closing_tag(size_t from);
    // The start of the first run of at least `n` backticks at or after
    // `from` (a run is cut at `from`); kNotFound when none.
    size_t backtick_run(size_t from, size_t n);
    // The length of the longest run of backticks that starts at or after
    // `from`; 0 when none.
    size_t longest_backtick_run(size_t from);
    // The end of the run of backticks that holds `at` (a backtick): a run
    // tried again from each of its backticks is measured once, not again
    // from each.
    size_t backtick_run_end(size_t at);
    // The first "$$" at or after `from`; kNotFound when none.
    size_t next_double_dollar(size_t from);
    // The first ")" or byte after a backslash, at or after `from` (the end
    // of "^(text)"); kNotFound when none.
    size_t next_superscript_end(size_t from);

    // Forward scans that stop at the first byte of some kind and step over
    // the byte after a backslash. From every position such a scan passes
    // through it reaches the same end, so a scan that ran off the text marks
    // the positions it passed, and a later scan reaching one of them gives
    // up at once. Returns the stopping offset, or kNotFound.
    enum scan_kind {
        SCAN_LINK_DESTINATION, // ")" or a quote after whitespace: an inline link's destination
        SCAN_TITLE_APOSTROPHE, // "'": the end of a link title opened by "'"
        SCAN_TITLE_QUOTE,      // a quotation mark: the end of a link title opened by one
        SCAN_LINK_TITLE,       // ")": the end of an inline link with a title
        SCAN_URL_TAG,          // ">", a quote, a space or a line feed: "<scheme:...>"
        SCAN_KIND_COUNT
    };
    size_t scan(scan_kind kind, size_t from);

private:
    void build_brackets();
    void build_backticks();
    const std::vector<uint32_t>& positions_of(int kind);

    const uint8_t* m_data;
    size_t m_size;

    bool m_brackets_built = false;
    // Offsets fit 32 bits: an inline text is a work buffer or the processed
    // text, both capped at 16 MiB.
    std::vector<uint32_t> m_bracket_open;
    std::vector<uint32_t> m_bracket_match; // per "[", in m_bracket_open order; kNoMatch when none
    size_t m_bracket_cursor = 0;

    bool m_positions_built[5] = {};
    std::vector<uint32_t> m_positions[5]; // "]", ">", closing tags, "$$", superscript ends
    size_t m_position_cursor[5] = {};

    bool m_backticks_built = false;
    std::vector<uint32_t> m_run_start;
    std::vector<uint32_t> m_run_length;
    std::vector<uint32_t> m_run_suffix_max; // the longest run from each run to the end
    size_t m_run_cursor = 0;


    bool stops(scan_kind kind, size_t i) const;
    std::vector<bool> m_dead[SCAN_KIND_COUNT];
};

} // namespace sm
