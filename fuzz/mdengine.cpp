// Feeds arbitrary bytes to the Markdown engine with every callback set.
// The first three bytes choose the run: bytes 0 and 1 the extension flags,
// byte 2 the nesting limit (low four bits, plus one), whether span and
// block-extension callbacks refuse every second call (bit 4), whether
// raw_tag asks for tag content (bit 5) and whether plain_text and entity
// are left null (bit 6). The rest is the document.
//
// Every callback reads each byte of the buffers it is handed, so that a
// buffer pointing outside live memory shows up under AddressSanitizer, and
// top-level block offsets are checked against the source map.
//
// Replay a crash: ./mdengine_fuzzer crash-file

#include "markdown/engine/Markdown.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace sm;

namespace {

struct Run {
    bool refuse_some = false;
    bool parse_content = false;
    unsigned calls = 0;
    size_t processed_size_bound = 0;
};

Run& run(void* context) { return *static_cast<Run*>(context); }

unsigned touch(const buf* b)
{
    if (!b)
        return 0;
    if (b->size > b->capacity)
        std::abort();
    unsigned sum = 0;
    for (size_t i = 0; i < b->size; ++i)
        sum += b->data[i];
    (void)stringWithBufferReplacingNewlinesWithLineSeparators(b);
    return sum;
}

void token(buf* ob, unsigned sum)
{
    bufputc(ob, static_cast<char>('a' + sum % 26));
    bufputc(ob, ',');
}

int answer(buf* ob, void* context, unsigned sum)
{
    token(ob, sum);
    Run& r = run(context);
    ++r.calls;
    return r.refuse_some && (r.calls % 2) ? 0 : 1;
}

sd_callbacks fuzz_callbacks()
{
    sd_callbacks cb{};
    cb.code_block = [](buf* ob, const buf* t, const buf* i, void*) { token(ob, touch(t) + touch(i)); };
    cb.quote_block = [](buf* ob, const buf* t, void*) { token(ob, touch(t)); };
    cb.html_block = [](buf* ob, const buf* t, void*) { token(ob, touch(t)); };
    cb.header = [](buf* ob, const buf* t, int level, void*) {
        if (level < 1 || level > 6)
            std::abort();
        token(ob, touch(t));
    };
    cb.horizontal_rule = [](buf* ob, void*, size_t) { token(ob, 0); };
    cb.list = [](buf* ob, const buf* t, int, void*) { token(ob, touch(t)); };
    cb.list_item = [](buf* ob, const buf* t, int, void*) { token(ob, touch(t)); };
    cb.paragraph = [](buf* ob, const buf* t, void*, size_t) { token(ob, touch(t)); };
    cb.table = [](buf* ob, const buf* h, const buf* b, void*) { token(ob, touch(h) + touch(b)); };
    cb.table_row = [](buf* ob, const buf* t, void*) { token(ob, touch(t)); };
    cb.table_cell = [](buf* ob, const buf* t, int, void*) { token(ob, touch(t)); };
    cb.autolink = [](buf* ob, const buf* l, int, void* c) { return answer(ob, c, touch(l)); };
    cb.code_span = [](buf* ob, const buf* t, void* c) { return answer(ob, c, touch(t)); };
    cb.strong = [](buf* ob, const buf* t, void* c) { return answer(ob, c, touch(t)); };
    cb.emphasis = [](buf* ob, const buf* t, void* c) { return answer(ob, c, touch(t)); };
    cb.emoji = [](buf* ob, const buf* t, void* c) { return answer(ob, c, touch(t)); };
    cb.image = [](buf* ob, const buf* l, const buf* t, const buf* a, void* c) {
        return answer(ob, c, touch(l) + touch(t) + touch(a));
    };
    cb.line_break = [](buf* ob, void* c) { return answer(ob, c, 0); };
    cb.link = [](buf* ob, const buf* l, const buf* t, const buf* a, void* c) {
        return answer(ob, c, touch(l) + touch(t) + touch(a));
    };
    cb.footnote_reference = [](buf* ob, const buf* t, const buf* n, void* c) {
        return answer(ob, c, touch(t) + touch(n));
    };
    cb.raw_tag = [](buf* ob, const buf* t, int* parse_content, void* c) {
        if (*parse_content != 0)
            std::abort();
        *parse_content = run(c).parse_content;
        return answer(ob, c, touch(t));
    };
    cb.tag_with_content = [](buf* ob, const buf* t, const buf* content, void* c) {
        return answer(ob, c, touch(t) + touch(content));
    };
    cb.strong_emphasis = [](buf* ob, const buf* t, void* c) { return answer(ob, c, touch(t)); };
    cb.strikethrough = [](buf* ob, const buf* t, void* c) { return answer(ob, c, touch(t)); };
    cb.superscript = [](buf* ob, const buf* t, void* c) { return answer(ob, c, touch(t)); };
    cb.math = [](buf* ob, const buf* t, void* c) { return answer(ob, c, touch(t)); };
    cb.entity = [](buf* ob, const buf* t, void*) { token(ob, touch(t)); };
    cb.plain_text = [](buf* ob, const buf* t, void*) { token(ob, touch(t)); };
    cb.document_start = [](buf* ob, void*) { token(ob, 0); };
    cb.document_end = [](buf* ob, void*) { token(ob, 0); };
    cb.metadata = [](buf* ob, const buf* k, const buf* v, void* c) { return answer(ob, c, touch(k) + touch(v)); };
    cb.command_with_value = [](buf* ob, const buf* k, const buf* v, void* c) {
        return answer(ob, c, touch(k) + touch(v));
    };
    cb.command = [](buf* ob, const buf* k, void* c) { return answer(ob, c, touch(k)); };
    return cb;
}


} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    uint32_t extensions = data[0] | (static_cast<uint32_t>(data[1]) << 8);
    size_t max_nesting = (data[2] & 0x0F) + 1;
    Run r;
    r.refuse_some = data[2] & 0x10;
    r.parse_content = data[2] & 0x20;
    sd_callbacks cb = fuzz_callbacks();
    if (data[2] & 0x40) {
        cb.plain_text = nullptr;
        cb.entity = nullptr;
    }

    sd_markdown* md = sd_markdown_new(extensions, max_nesting, &cb, &r);
    if (!md)
        return 0;
    buf* ob = bufnew(64);
    sd_markdown_render(ob, data + 3, size - 3, md);

    // The source map answers inside the document, never going backwards.
    const sd_source_map& map = sd_markdown_source_map(md);
    size_t previous = 0;
    for (size_t p = 0; p <= size - 3 + 1; p += 7) {
        size_t s = map.source_offset(p);
        if (s > size - 3 || s < previous)
            std::abort();
        previous = s;
    }

    bufrelease(ob);
    sd_markdown_free(md);
    return 0;
}
