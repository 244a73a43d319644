/*
 * Manages the life of an engine object, from creation through repeated renderings to release,
 * together with the buffer pools and reference table that the parsing phases use. A rendering
 * clears what the last one left in the tables, turns line ends into LF, has preprocess_document
 * fill one text buffer, then hands that text to parse_block between the document_start and
 * document_end callbacks. The pools outlive a rendering, so later ones reuse their buffers, while
 * references and footnote renderings are dropped at its end. This state sits in one sd_markdown,
 * so an object serves one rendering at a time.
 */
#include "markdown/engine/Engine.h"

#include "markdown/engine/Assert.h"

#include <new>
#include <string>

namespace sm {

namespace {

// Work-buffer growth units: block contents are larger than span contents.
constexpr size_t kWorkBufferUnits[2] = {256, 64};

// Bytes of expansion a rendering allows besides a multiple of its text: the
// floor keeps ordinary decks that cite one long footnote on every slide
// unaffected (150 citations of a 2 KB footnote are 300 KB).
constexpr size_t kExpansionBudgetFactor = 8;
constexpr size_t kExpansionBudgetFloor = 1024 * 1024;

// The code span, line break and math handlers call their callback without testing it, so their
// bytes are activated only when it is set. A byte without an entry stays MD_CHAR_NONE.
void fill_active_chars(sd_markdown* md)
{
    const sd_callbacks& cb = md->callbacks;
    auto set = [md](char c, markdown_char_t handler) { md->active_chars[static_cast<uint8_t>(c)] = handler; };
    if (cb.emphasis || cb.strong || cb.strong_emphasis) {
        set('*', MD_CHAR_EMPHASIS);
        set('_', MD_CHAR_EMPHASIS);
        if (md->extensions & EXT_STRIKETHROUGH)
            set('~', MD_CHAR_EMPHASIS);
    }
    if ((md->extensions & EXT_MATH) && cb.math)
        set('$', MD_CHAR_MATH);
    if (cb.emoji)
        set(':', MD_CHAR_EMOJI);
    if (cb.code_span)
        set('`', MD_CHAR_CODESPAN);
    if (cb.line_break)
        set('\n', MD_CHAR_LINEBREAK);
    if (cb.image || cb.link)
        set('[', MD_CHAR_LINK);
    set('<', MD_CHAR_LANGLE);
    set('\\', MD_CHAR_ESCAPE);
    set('&', MD_CHAR_ENTITITY);
    if (md->extensions & EXT_AUTOLINK) {
        set(':', MD_CHAR_AUTOLINK_URL);
        set('@', MD_CHAR_AUTOLINK_EMAIL);
        set('w', MD_CHAR_AUTOLINK_WWW);
    }
    if (md->extensions & EXT_SUPERSCRIPT)
        set('^', MD_CHAR_SUPERSCRIPT);
}

// CR LF and lone CR become LF. Returns false when the document has no CR
// (then nothing was copied).
bool normalize_line_ends(const uint8_t* document, size_t size, std::string& normalized, sd_source_map& map)
{
    size_t first = 0;
    while (first < size && document[first] != '\r')
        ++first;
    if (first == size)
        return false;
    normalized.reserve(size);
    normalized.assign(reinterpret_cast<const char*>(document), first);
    for (size_t i = first; i < size; ++i) {
        if (document[i] != '\r') {
            normalized += static_cast<char>(document[i]);
            continue;
        }
        // The map gets the offset of the LF about to be appended: "a\r\nb" records 1 and becomes
        // "a\nb". A lone CR keeps the length, so it needs no entry.
        if (i + 1 < size && document[i + 1] == '\n') {
            map.add_collapsed_line_end(normalized.size());
            ++i;
        }
        normalized += '\n';
    }
    return true;
}

// An exception skips the pending rndr_popbuf calls, so the pools are marked as fully returned
// here; the buffers stay in their slots for reuse.
void reset_work_buffers(sd_markdown* md)
{
    md->work_bufs[BUFFER_BLOCK].size = 0;
    md->work_bufs[BUFFER_SPAN].size = 0;
    md->in_link_text = 0;
}

} // namespace

// Slots below size are borrowed; those from size up hold returned buffers or null, so a new buffer
// is allocated only when the next slot has none.
buf* rndr_newbuf(sd_markdown* md, int type)
{
    buf_stack* pool = &md->work_bufs[type];
    if (pool->size < pool->capacity && pool->items[pool->size]) {
        buf* work = static_cast<buf*>(pool->items[pool->size++]);
        work->size = 0;
        return work;
    }
    buf* work = bufnew(kWorkBufferUnits[type]);
    if (!work)
        throw std::bad_alloc();
    if (stack_push(pool, work) < 0) {
        bufrelease(work);
        throw std::bad_alloc();
    }
    return work;
}

void rndr_popbuf(sd_markdown* md, int type)
{
    SM_ENGINE_ASSERT("rndr_popbuf", md->work_bufs[type].size > 0);
    // The buffer keeps its slot and bytes until the next borrow empties it, so its contents must
    // be used before this call.
    md->work_bufs[type].size--;
}

// Arithmetic wraps at 32 bits and an empty name gives 0. "ab" and "AB" both give 97, then 98 + 97
// * 65599 = 6363201.
uint32_t hash_link_ref(const uint8_t* name, size_t size)
{
    uint32_t hash = 0;
    for (size_t i = 0; i < size; ++i)
        hash = hash_link_ref_step(hash, name[i]);
    return hash;
}

// The pointer leads into the table: it survives later insertions but not free_link_refs, and a
// redefinition of the same hash changes what it shows.
const link_reference* find_link_ref(const sd_markdown* md, uint32_t hash)
{
    auto found = md->references.find(hash);
    return found == md->references.end() ? nullptr : &found->second;
}

void add_link_ref(sd_markdown* md, uint32_t hash, buf* link, buf* title)
{
    link_reference& entry = md->references[hash];
    bufrelease(entry.link);
    bufrelease(entry.title);
    entry = {hash, link, title};
}

void free_link_refs(sd_markdown* md)
{
    for (auto& [hash, entry] : md->references) {
        bufrelease(entry.link);
        bufrelease(entry.title);
    }
    md->references.clear();
    for (auto& [key, rendering] : md->footnote_renderings)
        bufrelease(rendering.content);
    md->footnote_renderings.clear();
    md->footnotes_in_progress.clear();
}

sd_markdown* sd_markdown_new(uint32_t extensions, size_t max_nesting, const sd_callbacks* callbacks, void* context)
{
    SM_ENGINE_ASSERT("sd_markdown_new", max_nesting > 0 && callbacks);
    auto* md = new (std::nothrow) sd_markdown;
    if (!md)
        return nullptr;
    md->callbacks = *callbacks;
    // If the first stack_init fails, the second is not run; its stack is still zeroed from
    // construction when stack_free gets it.
    if (stack_init(&md->work_bufs[BUFFER_BLOCK], 4) < 0 || stack_init(&md->work_bufs[BUFFER_SPAN], 8) < 0) {
        stack_free(&md->work_bufs[BUFFER_BLOCK]);
        stack_free(&md->work_bufs[BUFFER_SPAN]);
        delete md;
        return nullptr;
    }
    md->extensions = extensions;
    md->context = context;
    md->max_nesting = max_nesting;
    md->in_link_text = 0;
    // Reads callbacks and extensions, so both must be set by now.
    fill_active_chars(md);
    return md;
}

void sd_markdown_render(buf* ob, const uint8_t* document, size_t size, sd_markdown* md)
{
    buf* text = bufnew(64);
    if (!text)
        return;
    bufgrow(text, size); // a document over the cap loses its tail, line by line

    free_link_refs(md);
    size_t skipped = 0;
    if (size >= 3 && document[0] == 0xEF && document[1] == 0xBB && document[2] == 0xBF)
        skipped = 3;
    // A document of 2000 bytes gets 8 * 2000 + 1048576 = 1064576 bytes.
    md->expansion_budget = kExpansionBudgetFactor * size + kExpansionBudgetFloor;
    md->source_map.reset(skipped);

    try {
        std::string normalized;
        const uint8_t* body = document + skipped;
        size_t body_size = size - skipped;
        if (normalize_line_ends(body, body_size, normalized, md->source_map)) {
            body = reinterpret_cast<const uint8_t*>(normalized.data());
            body_size = normalized.size();
        }
        preprocess_document(ob, md, body, body_size, text);
        // Taken before a missing final LF is added below, so the text size given to the map leaves
        // that byte out.
        md->source_map.set_sizes(text->size, size);

        bufgrow(ob, text->size + text->size / 2);
        if (md->callbacks.document_start)
            md->callbacks.document_start(ob, md->context);
        if (text->size) {
            if (text->data[text->size - 1] != '\n')
                bufputc(text, '\n');
            parse_block(ob, md, text->data, text->size);
        }
        if (md->callbacks.document_end)
            md->callbacks.document_end(ob, md->context);
    } catch (const std::bad_alloc&) {
        // Memory ran out: the rendering ends with what it has written.
        reset_work_buffers(md);
    }

    bufrelease(text);
    free_link_refs(md);

    SM_ENGINE_ASSERT("sd_markdown_render", md->work_bufs[BUFFER_SPAN].size == 0);
    SM_ENGINE_ASSERT("sd_markdown_render", md->work_bufs[BUFFER_BLOCK].size == 0);
}

bool sd_markdown_in_table_cell(const sd_markdown* md) { return md->in_table_cell > 0; }

// The map stays readable after a rendering, until the next one resets it.
const sd_source_map& sd_markdown_source_map(const sd_markdown* md)
{
    return md->source_map;
}

void sd_markdown_free(sd_markdown* md)
{
    if (!md)
        return;
    for (int type : {BUFFER_BLOCK, BUFFER_SPAN}) {
        buf_stack* pool = &md->work_bufs[type];
        // Runs to capacity because returned buffers lie at or above size, which is 0 between
        // renderings.
        for (size_t i = 0; i < pool->capacity; ++i)
            bufrelease(static_cast<buf*>(pool->items[i]));
        stack_free(pool);
    }
    free_link_refs(md);
    delete md;
}

} // namespace sm
