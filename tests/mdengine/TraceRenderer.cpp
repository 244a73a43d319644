/*
 * Runs the Markdown engine once over an input and returns its output buffer as a string. Each call
 * to trace() builds a fresh callback table, blanks the slots its options name, and passes the
 * options to the engine as the opaque context, which is how callbacks without captures reach them.
 * The callbacks format their buffers with text(), append with put(), and ask result() or
 * key_refused() where a call may be declined. The renderer and the output buffer live inside that
 * single call, so nothing carries over from one trace to the next.
 */
#include "TraceRenderer.h"

namespace sm::test {

namespace {

// The cast holds because trace() hands the engine a pointer to TraceOptions as context. It also
// puts back the const that trace() had to cast away, so callbacks can read the options but not
// change them.
const TraceOptions& options(void* context) { return *static_cast<const TraceOptions*>(context); }

std::string text(const buf* b)
{
    // An absent buffer and an empty one must read differently in a trace: a null title prints as
    // link(u,null){x}, a title of size 0 as link(u,){x}.
    if (!b)
        return "null";
    std::string s;
    // The length comes from size, so the data need not end in a zero byte and zero bytes inside it
    // are carried over.
    for (size_t i = 0; i < b->size; ++i) {
        if (b->data[i] == '\n')
            s += "\\n";
        else
            s += static_cast<char>(b->data[i]);
    }
    return s;
}

// Passes the explicit length, so a zero byte in s does not cut the output short.
void put(buf* ob, const std::string& s) { bufput(ob, s.data(), s.size()); }

// Gives the return value for a callback: 0 when its slot is listed in refused, 1 otherwise. The
// slot string must be spelled as the tests spell it in the set, since a name that matches nothing
// leaves the callback accepting.
int result(void* context, const char* slot)
{
    return options(context).refused.count(slot) ? 0 : 1;
}

// Compares the key in its printed form, with case kept: a null key would match the entry "null",
// and a line feed would have to be listed as a backslash and an n.
bool key_refused(void* context, const buf* key)
{
    return options(context).refusedKeys.count(text(key)) > 0;
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// the table.
sd_callbacks tracing_callbacks()
{
    // Value-initialised, so a slot that is not assigned below stays null instead of holding a
    // stray pointer.
    sd_callbacks cb{};
    // The brackets depend on the info pointer, not on its length: a present but empty info still
    // prints as code[]{...}.
    cb.code_block = [](buf* ob, const buf* t, const buf* info, void*) {
        put(ob, "code" + (info ? "[" + text(info) + "]" : std::string()) + "{" + text(t) + "}");
    };
    cb.quote_block = [](buf* ob, const buf* t, void*) { put(ob, "quote{" + text(t) + "}"); };
    cb.html_block = [](buf* ob, const buf* t, void*) { put(ob, "html{" + text(t) + "}"); };
    cb.header = [](buf* ob, const buf* t, int level, void*) {
        put(ob, "h" + std::to_string(level) + "{" + text(t) + "}");
    };
    cb.horizontal_rule = [](buf* ob, void*, size_t offset) { put(ob, "hr@" + std::to_string(offset)); };
    cb.list = [](buf* ob, const buf* t, int flags, void*) {
        put(ob, "list(" + std::to_string(flags) + "){" + text(t) + "}");
    };
    cb.list_item = [](buf* ob, const buf* t, int flags, void*) {
        put(ob, "li(" + std::to_string(flags) + "){" + text(t) + "}");
    };
    cb.paragraph = [](buf* ob, const buf* t, void*, size_t offset) {
        put(ob, "p@" + std::to_string(offset) + "{" + text(t) + "}");
    };
    cb.table = [](buf* ob, const buf* header, const buf* body, void*) {
        put(ob, "table{" + text(header) + "}{" + text(body) + "}");
    };
    cb.table_row = [](buf* ob, const buf* t, void*) { put(ob, "tr{" + text(t) + "}"); };
    cb.table_cell = [](buf* ob, const buf* t, int flags, void*) {
        put(ob, "td(" + std::to_string(flags) + "){" + text(t) + "}");
    };
    // The call is written before the answer is worked out, so ob already holds the autolink text
    // when a refusal returns 0.
    cb.autolink = [](buf* ob, const buf* link, int kind, void* c) {
        put(ob, "autolink(" + std::to_string(kind) + "," + text(link) + ")");
        return result(c, "autolink");
    };
    cb.code_span = [](buf* ob, const buf* t, void* c) {
        // The refusal is settled before anything is put, so ob is left as it was when 0 goes back.
        // The span callbacks below that begin with this test follow the same order.
        if (!result(c, "code_span"))
            return 0;
        // A missing buffer prints as cs(null) with parentheses, which keeps it apart from a span
        // whose own text is the word null: cs{null}. The math callback does the same.
        put(ob, t ? "cs{" + text(t) + "}" : "cs(null)");
        return 1;
    };
    cb.strong = [](buf* ob, const buf* t, void* c) {
        if (!result(c, "strong"))
            return 0;
        put(ob, "strong{" + text(t) + "}");
        return 1;
    };
    cb.emphasis = [](buf* ob, const buf* t, void* c) {
        if (!result(c, "emphasis"))
            return 0;
        put(ob, "em{" + text(t) + "}");
        return 1;
    };
    cb.emoji = [](buf* ob, const buf* name, void* c) {
        if (!result(c, "emoji"))
            return 0;
        put(ob, "emoji(" + text(name) + ")");
        return 1;
    };
    cb.image = [](buf* ob, const buf* link, const buf* title, const buf* alt, void* c) {
        if (!result(c, "image"))
            return 0;
        put(ob, "img(" + text(link) + "," + text(title) + "," + text(alt) + ")");
        return 1;
    };
    cb.line_break = [](buf* ob, void* c) {
        if (!result(c, "line_break"))
            return 0;
        put(ob, "br");
        return 1;
    };
    cb.link = [](buf* ob, const buf* link, const buf* title, const buf* content, void* c) {
        if (!result(c, "link"))
            return 0;
        put(ob, "link(" + text(link) + "," + text(title) + "){" + text(content) + "}");
        return 1;
    };
    cb.footnote_reference = [](buf* ob, const buf* content, const buf* name, void* c) {
        if (!result(c, "footnote_reference"))
            return 0;
        put(ob, "fn(" + text(name) + "){" + text(content) + "}");
        return 1;
    };
    cb.raw_tag = [](buf* ob, const buf* tag, int* parse_content, void* c) {
        put(ob, "tag(" + text(tag) + ")");
        // The flag is raised but not cleared here: without parseTagContent, *parse_content keeps
        // the value the caller gave it.
        if (options(c).parseTagContent)
            *parse_content = 1;
        return result(c, "raw_tag");
    };
    cb.tag_with_content = [](buf* ob, const buf* tag, const buf* content, void* c) {
        if (!result(c, "tag_with_content"))
            return 0;
        put(ob, "tagc(" + text(tag) + "){" + text(content) + "}");
        return 1;
    };
    cb.strong_emphasis = [](buf* ob, const buf* t, void* c) {
        if (!result(c, "strong_emphasis"))
            return 0;
        put(ob, "strem{" + text(t) + "}");
        return 1;
    };
    cb.strikethrough = [](buf* ob, const buf* t, void* c) {
        if (!result(c, "strikethrough"))
            return 0;
        put(ob, "del{" + text(t) + "}");
        return 1;
    };
    cb.superscript = [](buf* ob, const buf* t, void*) {
        put(ob, "sup{" + text(t) + "}");
        return 1;
    };
    cb.math = [](buf* ob, const buf* t, void* c) {
        if (!result(c, "math"))
            return 0;
        put(ob, t ? "math{" + text(t) + "}" : "math(null)");
        return 1;
    };
    cb.entity = [](buf* ob, const buf* t, void*) { put(ob, "ent(" + text(t) + ")"); };
    // This callback returns nothing, so plain text cannot be refused, and whatever arrives here
    // appears between quotes.
    cb.plain_text = [](buf* ob, const buf* t, void*) { put(ob, "\"" + text(t) + "\""); };
    // Silent by default, so an ordinary trace begins with its first block; tests that look for
    // "p@0{" at the very start depend on that.
    cb.document_start = [](buf* ob, void* c) {
        if (options(c).traceDocument)
            put(ob, "start;");
    };
    cb.document_end = [](buf* ob, void* c) {
        if (options(c).traceDocument)
            put(ob, ";end");
    };
    cb.metadata = [](buf* ob, const buf* key, const buf* value, void* c) {
        // Metadata is refused by key alone. The two command callbacks below can be refused by key
        // or by slot name.
        if (key_refused(c, key))
            return 0;
        put(ob, "meta(" + text(key) + "|" + text(value) + ")");
        return 1;
    };
    cb.command_with_value = [](buf* ob, const buf* key, const buf* value, void* c) {
        if (key_refused(c, key) || !result(c, "command_with_value"))
            return 0;
        put(ob, "cmdv(" + text(key) + "|" + text(value) + ")");
        return 1;
    };
    cb.command = [](buf* ob, const buf* key, void* c) {
        if (key_refused(c, key) || !result(c, "command"))
            return 0;
        put(ob, "cmd(" + text(key) + ")");
        return 1;
    };
    return cb;
}

// Nulls the slots whose names are in the set. The lookup table is built anew on each call because
// it holds addresses inside the given cb.
void disable(sd_callbacks& cb, const std::set<std::string>& names)
{
    struct slot {
        const char* name;
        void** pointer;
    };
    const slot slots[] = {
        {"code_block", reinterpret_cast<void**>(&cb.code_block)},
        {"quote_block", reinterpret_cast<void**>(&cb.quote_block)},
        {"html_block", reinterpret_cast<void**>(&cb.html_block)},
        {"header", reinterpret_cast<void**>(&cb.header)},
        {"horizontal_rule", reinterpret_cast<void**>(&cb.horizontal_rule)},
        {"list", reinterpret_cast<void**>(&cb.list)},
        {"list_item", reinterpret_cast<void**>(&cb.list_item)},
        {"paragraph", reinterpret_cast<void**>(&cb.paragraph)},
        {"table", reinterpret_cast<void**>(&cb.table)},
        {"table_row", reinterpret_cast<void**>(&cb.table_row)},
        {"table_cell", reinterpret_cast<void**>(&cb.table_cell)},
        {"autolink", reinterpret_cast<void**>(&cb.autolink)},
        {"code_span", reinterpret_cast<void**>(&cb.code_span)},
        {"strong", reinterpret_cast<void**>(&cb.strong)},
        {"emphasis", reinterpret_cast<void**>(&cb.emphasis)},
        {"emoji", reinterpret_cast<void**>(&cb.emoji)},
        {"image", reinterpret_cast<void**>(&cb.image)},
        {"line_break", reinterpret_cast<void**>(&cb.line_break)},
        {"link", reinterpret_cast<void**>(&cb.link)},
        {"footnote_reference", reinterpret_cast<void**>(&cb.footnote_reference)},
        {"raw_tag", reinterpret_cast<void**>(&cb.raw_tag)},
        {"tag_with_content", reinterpret_cast<void**>(&cb.tag_with_content)},
        {"strong_emphasis", reinterpret_cast<void**>(&cb.strong_emphasis)},
        {"strikethrough", reinterpret_cast<void**>(&cb.strikethrough)},
        {"superscript", reinterpret_cast<void**>(&cb.superscript)},
        {"math", reinterpret_cast<void**>(&cb.math)},
        {"entity", reinterpret_cast<void**>(&cb.entity)},
        {"plain_text", reinterpret_cast<void**>(&cb.plain_text)},
        {"document_start", reinterpret_cast<void**>(&cb.document_start)},
        {"document_end", reinterpret_cast<void**>(&cb.document_end)},
        {"metadata", reinterpret_cast<void**>(&cb.metadata)},
        {"command_with_value", reinterpret_cast<void**>(&cb.command_with_value)},
        {"command", reinterpret_cast<void**>(&cb.command)},
    };
    // The loop goes over the table and not over the names, so a name that is not in the table is
    // passed over without an error.
    for (const slot& s : slots) {
        if (names.count(s.name))
            *s.pointer = nullptr;
    }
}

} // namespace

std::string trace(std::string_view input, const TraceOptions& opts)
{
    sd_callbacks cb = tracing_callbacks();
    disable(cb, opts.disabled);
    // Applied on top of disable(), so line_break stays null unless lineBreaks is set and the name
    // is absent from disabled.
    if (!opts.lineBreaks)
        cb.line_break = nullptr;
    // The table must be final before this call. The const_cast is needed because the context
    // parameter is a plain void*; opts is a reference parameter and so outlives the rendering that
    // reads it.
    sd_markdown* md = sd_markdown_new(opts.extensions, opts.maxNesting, &cb, const_cast<TraceOptions*>(&opts));
    buf* ob = bufnew(64);
    sd_markdown_render(ob, reinterpret_cast<const uint8_t*>(input.data()), input.size(), md);
    // The characters are copied out first, because bufrelease gives up the memory that ob->data
    // points to.
    std::string out(reinterpret_cast<const char*>(ob->data), ob->size);
    bufrelease(ob);
    sd_markdown_free(md);
    return out;
}

} // namespace sm::test
