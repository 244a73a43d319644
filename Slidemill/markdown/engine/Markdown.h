#pragma once
// The Markdown engine: reads the UTF-8 bytes of one document and reports
// every block and inline construct through a table of callbacks. It has no
// output format of its own. Each callback receives the output buffer `ob` it
// should write into; what inner callbacks wrote is handed on, as opaque
// bytes, to the callback of the enclosing construct (the text of an
// emphasis, the content of a paragraph...).
//
// Use:
//     sd_callbacks callbacks = {};        // every slot may stay null
//     callbacks.paragraph = &myParagraph;
//     sd_markdown* md = sd_markdown_new(EXT_FENCED_CODE | EXT_TABLES, 10, &callbacks, this);
//     buf* ob = bufnew(1024);
//     sd_markdown_render(ob, bytes, length, md);
//     size_t where = sd_markdown_source_map(md).source_offset(paragraphOffset);
//     sd_markdown_free(md);
//
// Rules every callback can rely on:
// - Text arguments are engine buffers, valid only during the call; copy what
//   you keep. They are read-only: some are views into the engine's own text,
//   so never write into or grow them. A null text means "absent" (an image
//   without title...). Only `ob` is yours to write.
// - Callbacks returning int: 0 refuses the construct (the engine then treats
//   its bytes as if it had not been recognised), non-zero accepts it. The
//   text of a refused emphasis or link is parsed again as part of the text
//   around it; once the refused ones in a paragraph (or header, cell...) add
//   up to about twice its size, its further emphasis and links stay plain.
// - A slot left null changes how the engine parses: see each slot below. This
//   is why the table is plain function pointers and not an interface.
// - Line ends: the engine turns CR LF and lone CR into LF before anything
//   else, so every text a callback sees ends its lines with LF only.
// - Offsets handed to `paragraph` and `horizontal_rule` count bytes in the
//   text being block-parsed: the processed text for top-level blocks (see
//   sd_source_map to get back to the caller's bytes), the inner text of a
//   quote or list item for blocks inside them, 0 for a footnote's paragraph.
// - Nothing is ever rejected: whatever is not recognised is plain text.
// - When memory runs out the rendering ends silently with what it wrote.
// - Output stays proportional to the input. A footnote is rendered afresh
//   for each of its references (so every rendering gets fresh callbacks),
//   and a reference link hands out its definition's link and title at each
//   use; both draw on one budget per rendering (a multiple of the document's
//   size). Once it is spent, further references stay plain text. Ordinary
//   documents never come near it.
//
// An engine object is used by one thread at a time; separate objects may
// render on separate threads.

#include "markdown/engine/Buffer.h"
#include "markdown/engine/SourceMap.h"

#include <cstddef>
#include <cstdint>

namespace sm {

// Extension flags (the `extensions` word of sd_markdown_new). 0x20 is unused.
enum : uint32_t {
    EXT_NO_INTRA_EMPHASIS = 0x1,  // emphasis delimiters and emoji colons may not stand inside a word
    EXT_TABLES = 0x2,             // pipe tables
    EXT_FENCED_CODE = 0x4,        // ``` and ~~~ code fences
    EXT_AUTOLINK = 0x8,           // bare URLs, e-mail addresses and www names (turns emoji off)
    EXT_STRIKETHROUGH = 0x10,     // ~~text~~
    EXT_SPACE_HEADERS = 0x40,     // "#" headers need a space after the hashes
    EXT_SUPERSCRIPT = 0x80,       // ^word and ^(text)
    EXT_LAX_SPACING = 0x100,      // lists, HTML blocks and fences may interrupt a paragraph
    EXT_METADATA = 0x200,         // "key: value" lines at the top of the document
    EXT_FOOTNOTES = 0x400,        // [^name]: definitions and [^name] references
    EXT_MATH = 0x800,             // $$formula$$
    EXT_SLIDE_COMMANDS = 0x1000,  // [.key] and [.key: value] lines
    EXT_WHOLE_FENCE_INFO = 0x2000 // a fence's info is the whole rest of its opening line
};

// Flags of `list` and `list_item`. They accumulate over a list: a bit set by
// one item stays set for the following items and for the list.
enum : int {
    LIST_ORDERED = 1,    // "1." items
    LIST_ITEM_BLOCK = 2, // the item's content was parsed as blocks (paragraphs...)
    LIST_ITEM_END = 8    // the list ended after this item
};

// Flags of `table_cell`: the alignment in the two low bits, plus TABLE_HEADER.
enum : int {
    TABLE_ALIGN_LEFT = 1,
    TABLE_ALIGN_RIGHT = 2,
    TABLE_ALIGN_CENTER = 3,
    TABLE_ALIGNMASK = 3,
    TABLE_HEADER = 4
};

// Kinds of `autolink`.
enum : int {
    AUTOLINK_NORMAL = 1, // a URL
    AUTOLINK_EMAIL = 2   // an e-mail address (without "mailto:")
};

// The callback table, in slot order. `context` is the pointer given to
// sd_markdown_new. "Null:" says what the engine does when the slot is empty.
struct sd_callbacks {
    // --- block callbacks ------------------------------------------------
    // 0. Fenced or indented code; `text` ends with a line feed; `info` is the
    //    fence's info string, null when empty or indented.
    //    Null: the block is still recognised and consumed, nothing written.
    void (*code_block)(buf* ob, const buf* text, const buf* info, void* context);
    // 1. Block quote; `text` is the rendered inner blocks.
    //    Null: the quote is parsed, nothing written.
    void (*quote_block)(buf* ob, const buf* text, void* context);
    // 2. HTML block; `text` is its raw bytes. Null: HTML blocks are not recognised.
    void (*html_block)(buf* ob, const buf* text, void* context);
    // 3. Header of `level` 1 to 6; `text` is the rendered inline content.
    void (*header)(buf* ob, const buf* text, int level, void* context);
    // 4. Horizontal rule at `offset` (see the offsets rule above).
    void (*horizontal_rule)(buf* ob, void* context, size_t offset);
    // 5. List; `text` holds the rendered items; `flags` LIST_*.
    void (*list)(buf* ob, const buf* text, int flags, void* context);
    // 6. List item; `text` is its rendered content. Written into the list's buffer.
    void (*list_item)(buf* ob, const buf* text, int flags, void* context);
    // 7. Paragraph at `offset`; `text` is the rendered inline content.
    void (*paragraph)(buf* ob, const buf* text, void* context, size_t offset);
    // 8. Table; `header` holds the rendered header row, `body` the other rows.
    void (*table)(buf* ob, const buf* header, const buf* body, void* context);
    // 9. Table row; `text` holds its rendered cells. Rows and cells are only
    //    rendered when both table_row and table_cell are set.
    void (*table_row)(buf* ob, const buf* text, void* context);
    // 10. Table cell; `flags` is its column's TABLE_ALIGN_* bits, plus TABLE_HEADER.
    void (*table_cell)(buf* ob, const buf* text, int flags, void* context);

    // --- span callbacks (0 refuses: the bytes stay plain text) ----------
    // 11. <http://x> or <a@b.c>; `link` without the brackets.
    //     Null: angle-bracket links go to raw_tag as tags; bare autolinks are off.
    int (*autolink)(buf* ob, const buf* link, int kind, void* context);
    // 12. `code`; `text` null when the span is empty. Null: "`" is a plain byte.
    int (*code_span)(buf* ob, const buf* text, void* context);
    // 13. **text** (or __text__). Null: doubled delimiters are not recognised.
    int (*strong)(buf* ob, const buf* text, void* context);
    // 14. *text* (or _text_). Null: single delimiters are not recognised.
    int (*emphasis)(buf* ob, const buf* text, void* context);
    // 15. :name: Null: ":" is a plain byte.
    int (*emoji)(buf* ob, const buf* name, void* context);
    // 16. ![alt](link "title"); absent parts null. The "!" may still be the
    //     last byte of `ob`; the engine removes it only when it is. Null: no images.
    int (*image)(buf* ob, const buf* link, const buf* title, const buf* alt, void* context);
    // 17. Two spaces before a line feed. Null: line feeds are plain bytes.
    int (*line_break)(buf* ob, void* context);
    // 18. [content](link "title") and reference links. Null: no links.
    int (*link)(buf* ob, const buf* link, const buf* title, const buf* content, void* context);
    // 19. [^name]; `content` is the footnote's text rendered as one
    //     paragraph, rendered afresh for every reference; `name` is without
    //     "^". Null: footnote references are not recognised.
    int (*footnote_reference)(buf* ob, const buf* content, const buf* name, void* context);
    // 20. An inline tag such as <b> or </b>. Set *parse_content to 1 to have
    //     the engine look for the matching closing tag and call
    //     tag_with_content instead of going on. Null: inline tags are plain text.
    int (*raw_tag)(buf* ob, const buf* tag, int* parse_content, void* context);
    // 21. <tag>content</tag> after raw_tag asked for it; `content` is raw bytes.
    int (*tag_with_content)(buf* ob, const buf* tag, const buf* content, void* context);
    // 22. ***text***. Null: tripled delimiters go to strong and emphasis.
    int (*strong_emphasis)(buf* ob, const buf* text, void* context);
    // 23. ~~text~~ (EXT_STRIKETHROUGH). Null: not recognised.
    int (*strikethrough)(buf* ob, const buf* text, void* context);
    // 24. ^text (EXT_SUPERSCRIPT); the result is ignored. Null: not recognised.
    int (*superscript)(buf* ob, const buf* text, void* context);
    // 25. $$formula$$ (EXT_MATH); `text` raw, null when empty. Null: "$$" is plain text.
    int (*math)(buf* ob, const buf* text, void* context);

    // --- low-level callbacks ---------------------------------------------
    // 26. &name; or &#123; as written (not decoded). Null: copied to ob.
    void (*entity)(buf* ob, const buf* text, void* context);
    // 27. A run of plain bytes, possibly empty. Null: copied to ob.
    void (*plain_text)(buf* ob, const buf* text, void* context);

    // --- document callbacks ----------------------------------------------
    // 28, 29. Around block parsing (after the metadata header was read).
    void (*document_start)(buf* ob, void* context);
    void (*document_end)(buf* ob, void* context);

    // --- presentation extensions: block level ------------------------------
    // 30. One "key: value" line of the metadata header (EXT_METADATA), key
    //     and value untrimmed, before document_start. 0 ends the header at
    //     this line, which becomes body text. Null: header lines are dropped.
    int (*metadata)(buf* ob, const buf* key, const buf* value, void* context);
    // 31. A line "[.key: value]" (EXT_SLIDE_COMMANDS), key and value
    //     untrimmed. 0: the line becomes a paragraph. Null: such lines are
    //     consumed without a call.
    int (*command_with_value)(buf* ob, const buf* key, const buf* value, void* context);
    // 32. A line "[.key]". 0: the key is offered to command_with_value with
    //     an empty value. Null: consumed without a call.
    int (*command)(buf* ob, const buf* key, void* context);
};

// The engine object; its contents are private to the engine.
struct sd_markdown;

// A new engine, or null without memory. `callbacks` is copied. A null table
// or a max_nesting of 0 is a programming error and stops the program.
// `max_nesting` bounds how deep blocks and spans nest (the program uses 10);
// deeper content is dropped silently.
sd_markdown* sd_markdown_new(uint32_t extensions, size_t max_nesting, const sd_callbacks* callbacks, void* context);

// Renders `size` bytes at `document` into `ob` (which must have a non-zero
// unit) through the callbacks. Metadata callbacks come first, then
// document_start, the blocks in order, document_end.
void sd_markdown_render(buf* ob, const uint8_t* document, size_t size, sd_markdown* md);

// How the offsets of the latest rendering's top-level blocks map back to the
// bytes given to sd_markdown_render. Valid until the next rendering or
// sd_markdown_free; copy it to keep it.
const sd_source_map& sd_markdown_source_map(const sd_markdown* md);
// Whether the callbacks run now for the inline text of a table cell.
bool sd_markdown_in_table_cell(const sd_markdown* md);

void sd_markdown_free(sd_markdown* md);

} // namespace sm
