#pragma once
// The engine object and the services its parsing phases share: work-buffer
// pools, the nesting limit, the reference table and read-only buffer views.
// Private to the engine.

#include "markdown/engine/Markdown.h"
#include "markdown/engine/NotFound.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sm {

// Inline handlers, selected per byte through sd_markdown::active_chars.
enum markdown_char_t : uint8_t {
    MD_CHAR_NONE = 0,
    MD_CHAR_EMPHASIS,
    MD_CHAR_CODESPAN,
    MD_CHAR_LINEBREAK,
    MD_CHAR_LINK,
    MD_CHAR_LANGLE,
    MD_CHAR_ESCAPE,
    MD_CHAR_ENTITITY,
    MD_CHAR_AUTOLINK_URL,
    MD_CHAR_AUTOLINK_EMAIL,
    MD_CHAR_AUTOLINK_WWW,
    MD_CHAR_SUPERSCRIPT,
    MD_CHAR_EMOJI,
    MD_CHAR_MATH,
    MD_CHAR_COUNT
};

enum { BUFFER_BLOCK = 0,
       BUFFER_SPAN = 1 };

// A link-reference definition, or a footnote definition (then `link` holds
// the footnote's name without "^" and `title` its text).
struct link_reference {
    uint32_t id = 0;
    buf* link = nullptr;
    buf* title = nullptr;
};

// A footnote's text rendered once for the citations at one nesting depth
// (the depth decides what the nesting limit cuts), and the expansion it
// cost, charged again at every citation that reuses it.
struct footnote_rendering {
    buf* content = nullptr;
    size_t cost = 0;
};

struct sd_markdown {
    sd_callbacks callbacks{};
    void* context = nullptr;
    // Names are compared by hash only; the most recent definition wins.
    std::unordered_map<uint32_t, link_reference> references;
    uint8_t active_chars[256]{};
    buf_stack work_bufs[2]{};
    uint32_t extensions = 0;
    size_t max_nesting = 0;
    int in_link_text = 0;
    // How deep the inline parse is inside table cells (cells do not nest, but
    // counting keeps a refused row from leaving it set).
    int in_table_cell = 0;

    // Per rendering. Bytes that footnote references and reference links may
    // still hand to callbacks beyond the text's own bytes: each footnote
    // rendering and each reference-link use draws on it, so a short text
    // cannot make the callbacks see (and the caller store) unbounded text.
    size_t expansion_budget = 0;
    // Per rendering: by footnote name hash and nesting depth.
    std::unordered_map<uint64_t, footnote_rendering> footnote_renderings;
    // Per rendering: the footnotes whose texts are being rendered, outermost
    // first. A citation of one of them inside its own text stays text.
    std::vector<uint32_t> footnotes_in_progress;
    sd_source_map source_map;
};

// Borrows an emptied work buffer from a pool (BUFFER_BLOCK or BUFFER_SPAN).
// Throws std::bad_alloc when no buffer can be had; sd_markdown_render ends
// the rendering silently then.
buf* rndr_newbuf(sd_markdown* md, int type);
// Returns the most recently borrowed buffer of that pool.
void rndr_popbuf(sd_markdown* md, int type);

// Whether so many work buffers are borrowed that parsing one level deeper
// must produce nothing.
inline bool nesting_exceeded(const sd_markdown* md)
{
    return md->work_bufs[BUFFER_BLOCK].size + md->work_bufs[BUFFER_SPAN].size > md->max_nesting;
}

// Reference names: a case-insensitive (ASCII) hash; equal hashes are one name.
inline uint8_t ascii_lower(uint8_t c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<uint8_t>(c + ('a' - 'A')) : c;
}
inline uint32_t hash_link_ref_step(uint32_t hash, uint8_t c)
{
    return ascii_lower(c) + hash * 65599u;
}
uint32_t hash_link_ref(const uint8_t* name, size_t size);
const link_reference* find_link_ref(const sd_markdown* md, uint32_t hash);
// Records a definition, replacing an earlier one of the same hash. The
// buffers are owned by the table from then on.
void add_link_ref(sd_markdown* md, uint32_t hash, buf* link, buf* title);
void free_link_refs(sd_markdown* md);

// A read-only buffer over bytes the engine owns, for handing slices of the
// text to callbacks without copying. Callbacks receive it as const buf*.
inline buf buffer_view(const uint8_t* data, size_t size)
{
    buf view;
    view.data = const_cast<uint8_t*>(data);
    view.size = size;
    view.capacity = size;
    view.unit = 1; // so that the read-only buffer operations accept it
    return view;
}

// A buffer outside the pools, freed with its scope.
struct owned_buffer {
    buf b;
    explicit owned_buffer(size_t unit) { b.unit = unit; }
    ~owned_buffer() { bufreset(&b); }
    owned_buffer(const owned_buffer&) = delete;
    owned_buffer& operator=(const owned_buffer&) = delete;
};

// Takes `cost` bytes from the expansion budget; false (and nothing taken)
// when too little is left.
inline bool spend_expansion_budget(sd_markdown* md, size_t cost)
{
    if (cost > md->expansion_budget)
        return false;
    md->expansion_budget -= cost;
    return true;
}

// --- phases ---------------------------------------------------------------

// The preprocessing pass: reads the metadata header, records link-reference
// and footnote definitions, widens tabs, and builds the processed text and
// its source map. `document` has LF line ends only.
void preprocess_document(buf* ob, sd_markdown* md, const uint8_t* document, size_t size, buf* text);

void parse_block(buf* ob, sd_markdown* md, const uint8_t* data, size_t size);
void parse_inline(buf* ob, sd_markdown* md, const uint8_t* data, size_t size);
// The paragraph rule on its own, at offset 0 (footnote texts).
size_t render_paragraph(buf* ob, sd_markdown* md, const uint8_t* data, size_t size);

} // namespace sm
