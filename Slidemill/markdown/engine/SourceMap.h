#pragma once
// Maps byte offsets in the engine's processed text back to byte offsets in
// the document the caller handed to sd_markdown_render.
//
// Before parsing, the engine changes the text: it skips a byte-order mark,
// turns CR LF and lone CR into LF, drops the metadata header and footnote
// definitions, leaves each link-reference definition as one blank line and
// widens tabs to spaces. Block offsets count bytes of the processed text;
// this map undoes those changes so that a slide's range can be cut from the
// caller's text.

#include <cstddef>
#include <vector>

namespace sm {

class sd_source_map {
public:
    // The caller's offset of processed offset `processed`. Bytes the engine
    // inserted (the spaces of a widened tab) map to the byte they replace;
    // an offset at a place where text was removed maps to the first byte
    // after the removed text. The processed text's size maps to the end of
    // the caller's text.
    size_t source_offset(size_t processed) const;

    // --- building (the engine's preprocessing) ---------------------------
    void reset(size_t skipped_prefix);
    // The LF at normalized offset `at` stands for a CR LF pair.
    void add_collapsed_line_end(size_t normalized_at);
    // From processed offset `processed` on, bytes come one for one from
    // normalized offset `normalized` (identity) or all stand for that one
    // byte (not identity).
    void add_segment(size_t processed, size_t normalized, bool identity);
    void set_sizes(size_t processed_size, size_t source_size);

private:
    struct segment {
        size_t processed;
        size_t normalized;
        bool identity;
    };
    size_t normalized_to_source(size_t normalized) const;

    size_t m_skipped_prefix = 0;
    std::vector<size_t> m_collapsed_line_ends;
    std::vector<segment> m_segments;
    size_t m_processed_size = 0;
    size_t m_source_size = 0;
};

} // namespace sm
