// "[": inline links, reference links, images and footnote references.

#include "markdown/engine/Inline.h"
#include "markdown/engine/InlineIndexes.h"

namespace sm {

namespace {

// Hashes the reference name [begin, end) of the text, taking its length
// from the text's name budget; false when the budget is spent. With
// `newlines_as_spaces` (a link text used as its own name) each line feed
// counts as a space, or not at all after a space.
bool hash_name(inline_text& text, size_t begin, size_t end, bool newlines_as_spaces, uint32_t& hash)
{
    if (end - begin > text.name_budget)
        return false;
    text.name_budget -= end - begin;
    hash = 0;
    for (size_t i = begin; i < end; ++i) {
        uint8_t c = text.data[i];
        if (newlines_as_spaces && c == '\n') {
            if (i > 0 && text.data[i - 1] == ' ')
                continue;
            c = ' ';
        }
        hash = hash_link_ref_step(hash, c);
    }
    return true;
}

// A reference found for a link or footnote. Handing out its text again is
// charged to the rendering's expansion budget; when that is spent, the
// reference stays plain text.
const link_reference* use_reference(sd_markdown* md, uint32_t hash)
{
    const link_reference* ref = find_link_ref(md, hash);
    if (!ref)
        return nullptr;
    size_t cost = 1 + (ref->link ? ref->link->size : 0) + (ref->title ? ref->title->size : 0);
    return spend_expansion_budget(md, cost) ? ref : nullptr;
}

// "[^name]": the footnote's text as one paragraph. It is rendered once per
// nesting depth and reused by every later citation at that depth, so that
// citing a long footnote on every slide costs the engine one rendering; each
// citation is still charged the expansion it hands to the callbacks. A
// footnote cited inside its own text (directly or through others) stays
// text there: expanding it again would only repeat what is being shown,
// down to the nesting limit, at the cost of a rendering per level.
size_t char_footnote_reference(buf* ob, sd_markdown* md, inline_text& text, size_t offset, size_t txt_e)
{
    if (md->references.empty())
        return 0;
    uint32_t hash;
    if (!hash_name(text, offset + 1, offset + txt_e, false, hash))
        return 0;
    const link_reference* found = find_link_ref(md, hash);
    if (!found || !found->title)
        return 0;
    for (uint32_t open : md->footnotes_in_progress)
        if (open == hash)
            return 0;
    const size_t depth = md->work_bufs[BUFFER_BLOCK].size + md->work_bufs[BUFFER_SPAN].size;
    const uint64_t key = (uint64_t(hash) << 32) | uint64_t(depth);
    const buf* content = nullptr;
    if (const auto it = md->footnote_renderings.find(key); it != md->footnote_renderings.end()) {
        if (!spend_expansion_budget(md, it->second.cost))
            return 0;
        content = it->second.content;
    } else {
        const size_t before = md->expansion_budget;
        const link_reference* ref = use_reference(md, hash);
        if (!ref)
            return 0;
        buf* rendered = bufnew(10);
        if (!rendered)
            return 0;
        // Kept in the table before rendering, so that it is freed with the
        // table even when the rendering runs out of memory.
        md->footnote_renderings[key] = {rendered, 0};
        md->footnotes_in_progress.push_back(hash);
        render_paragraph(rendered, md, ref->title->data, ref->title->size);
        md->footnotes_in_progress.pop_back();
        md->footnote_renderings[key].cost = before - md->expansion_budget;
        content = rendered;
    }
    int accepted = md->callbacks.footnote_reference(ob, content, found->link, md->context);
    return accepted ? txt_e + 1 : 0;
}

// Counts borrowed span buffers so that all are returned on every path.
struct span_buffers {
    sd_markdown* md;
    int count = 0;
    buf* take()
    {
        buf* b = rndr_newbuf(md, BUFFER_SPAN);
        ++count;
        return b;
    }
    ~span_buffers()
    {
        while (count--)
            rndr_popbuf(md, BUFFER_SPAN);
    }
};

} // namespace

void unscape_text(buf* ob, const uint8_t* data, size_t size)
{
    size_t i = 0;
    while (i < size) {
        size_t org = i;
        while (i < size && data[i] != '\\')
            ++i;
        bufput(ob, data + org, i - org);
        if (i + 1 >= size)
            break;
        bufputc(ob, data[i + 1]);
        i += 2;
    }
}

size_t char_link(buf* ob, sd_markdown* md, inline_text& text, size_t offset)
{
    const uint8_t* data = text.data + offset;
    size_t size = text.size - offset;
    bool is_img = offset && data[-1] == '!';
    bool is_footnote = size >= 2 && (md->extensions & EXT_FOOTNOTES) && data[1] == '^';
    if (is_img && !md->callbacks.image)
        return 0;
    if (is_footnote ? !md->callbacks.footnote_reference : (!is_img && !md->callbacks.link))
        return 0;
    if (size < 2)
        return 0;

    size_t match = text.index().bracket_match(offset);
    if (match == kNotFound)
        return 0;
    size_t txt_e = match - offset;
    if (is_footnote)
        return char_footnote_reference(ob, md, text, offset, txt_e);
    // The link text is parsed as a span; checked before a reference is used up.
    const size_t content_size = txt_e > 1 && !is_img ? txt_e - 1 : 0;
    if (!text.affords_span(content_size))
        return 0;

    span_buffers buffers{md};
    const buf* link = nullptr;
    const buf* title = nullptr;
    size_t i = txt_e + 1;
    while (i < size && is_inline_space(data[i]))
        ++i;

    if (i < size && data[i] == '(') {
        // Inline link: (destination "title").
        ++i;
        while (i < size && is_inline_space(data[i]))
            ++i;
        size_t link_b = i;
        size_t stop = text.index().scan(inline_indexes::SCAN_LINK_DESTINATION, offset + i);
        if (stop == kNotFound)
            return 0;
        i = stop - offset;
        size_t link_e = i, title_b = 0, title_e = 0;
        if (data[i] == '\'' || data[i] == '"') {
            auto quote_kind = data[i] == '\'' ? inline_indexes::SCAN_TITLE_APOSTROPHE : inline_indexes::SCAN_TITLE_QUOTE;
            title_b = i + 1;
            size_t quote = text.index().scan(quote_kind, offset + title_b);
            if (quote == kNotFound)
                return 0;
            size_t close = text.index().scan(inline_indexes::SCAN_LINK_TITLE, quote + 1);
            if (close == kNotFound)
                return 0;
            i = close - offset;
            title_e = i - 1;
            while (title_e > title_b && is_inline_space(data[title_e]))
                --title_e;
            if (data[title_e] != '\'' && data[title_e] != '"') {
                title_b = title_e = 0;
                link_e = i;
            }
        }
        while (link_e > link_b && is_inline_space(data[link_e - 1]))
            --link_e;
        if (link_b < link_e && data[link_b] == '<')
            ++link_b;
        if (link_e > link_b && data[link_e - 1] == '>')
            --link_e;
        if (link_e > link_b) {
            buf* b = buffers.take();
            bufput(b, data + link_b, link_e - link_b);
            link = b;
        }
        if (title_e > title_b) {
            buf* b = buffers.take();
            bufput(b, data + title_b, title_e - title_b);
            title = b;
        }
        ++i;
    } else if (i < size && data[i] == '[') {
        // Reference link: [text][name], or [text][] named by its text.
        size_t close = text.index().next_byte(']', offset + i + 1);
        if (close == kNotFound || md->references.empty())
            return 0;
        size_t name_b = i + 1, name_e = close - offset;
        uint32_t hash;
        bool hashed = name_b == name_e ? hash_name(text, offset + 1, offset + txt_e, true, hash)
                                       : hash_name(text, offset + name_b, offset + name_e, false, hash);
        if (!hashed)
            return 0;
        const link_reference* ref = use_reference(md, hash);
        if (!ref)
            return 0;
        link = ref->link;
        title = ref->title;
        i = name_e + 1;
    } else {
        // Shortcut reference: [name].
        if (md->references.empty())
            return 0;
        uint32_t hash;
        if (!hash_name(text, offset + 1, offset + txt_e, true, hash))
            return 0;
        const link_reference* ref = use_reference(md, hash);
        if (!ref)
            return 0;
        link = ref->link;
        title = ref->title;
        i = txt_e + 1;
    }

    buf* content = nullptr;
    if (txt_e > 1) {
        content = buffers.take();
        if (is_img) {
            bufput(content, data + 1, txt_e - 1);
        } else {
            md->in_link_text = 1;
            parse_span(content, md, text, data + 1, content_size);
            md->in_link_text = 0;
        }
    }
    buf* u_link = nullptr;
    if (link) {
        u_link = buffers.take();
        unscape_text(u_link, link->data, link->size);
    }

    int accepted;
    if (is_img) {
        if (ob->size && ob->data[ob->size - 1] == '!')
            ob->size--;
        accepted = md->callbacks.image(ob, u_link, title, content, md->context);
    } else {
        accepted = md->callbacks.link(ob, u_link, title, content, md->context);
    }
    if (!accepted)
        text.span_refused(content_size);
    return accepted ? i : 0;
}

} // namespace sm
