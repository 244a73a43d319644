// "<": autolinks in angle brackets (<http://x>, <a@b.c>) and inline tags,
// optionally with their content up to the closing tag.

#include "markdown/engine/Inline.h"
#include "markdown/engine/InlineIndexes.h"

#include <algorithm>

namespace sm {

namespace {

// The autolink values equal the engine's constants, so a kind goes to the autolink callback
// unchanged. Zero for the plain tag lets tag_length test the kind as a truth value.
enum tag_kind { TAG_NOT_AUTOLINK = 0, TAG_AUTOLINK_NORMAL = AUTOLINK_NORMAL, TAG_AUTOLINK_EMAIL = AUTOLINK_EMAIL };

// From the "@" of "<name@host>": the length up to and including ">" when
// exactly one "@" was seen, else 0.
size_t is_mail_autolink(const uint8_t* data, size_t size)
{
    // For "@b.c>" the count is 1 at the ">" in position 4, so the answer is 5. A byte outside the
    // address characters gives 0.
    size_t at_signs = 0;
    for (size_t i = 0; i < size; ++i) {
        uint8_t c = data[i];
        if (is_ascii_alnum(c) || c == '-' || c == '.' || c == '_')
            continue;
        if (c == '@') {
            if (++at_signs > 1)
                return 0;
            continue;
        }
        if (c == '>')
            return at_signs == 1 ? i + 1 : 0;
        return 0;
    }
    return 0;
}

// The length of the tag starting at `offset` ("<" through ">"), or 0.
size_t tag_length(inline_text& text, size_t offset, tag_kind* kind)
{
    const uint8_t* data = text.data + offset;
    size_t size = text.size - offset;
    *kind = TAG_NOT_AUTOLINK;
    // Three bytes is the shortest tag, "<a>", and makes data[2] readable below when data[1] is
    // "/".
    if (size < 3 || data[0] != '<')
        return 0;
    size_t i = data[1] == '/' ? 2 : 1;
    if (!is_ascii_alnum(data[i]))
        return 0;
    size_t name_b = i;
    while (i < size && (is_ascii_alnum(data[i]) || data[i] == '.' || data[i] == '+' || data[i] == '-'))
        ++i;
    if (i > name_b && i < size && data[i] == '@') {
        size_t j = is_mail_autolink(data + i, size - i);
        if (j) {
            *kind = TAG_AUTOLINK_EMAIL;
            return i + j;
        }
    }
    // A scheme needs two characters or more before its ":"; "<a:b>" goes on as a plain tag.
    if (i > name_b + 1 && i < size && data[i] == ':') {
        *kind = TAG_AUTOLINK_NORMAL;
        ++i;
    }
    if (i >= size) {
        *kind = TAG_NOT_AUTOLINK;
    } else if (*kind) {
        size_t j = i;
        size_t stop = text.index().scan(inline_indexes::SCAN_URL_TAG, offset + i);
        if (stop == kNotFound)
            return 0;
        i = stop - offset;
        // An address needs at least one byte before ">". "<http:>" has none, so it becomes a plain
        // tag and the search below finds its ">".
        if (i > j && data[i] == '>')
            return i + 1;
        *kind = TAG_NOT_AUTOLINK;
    }
    size_t gt = text.index().next_byte('>', offset + i);
    if (gt == kNotFound)
        return 0;
    return gt - offset + 1;
}

} // namespace

// Answers how many bytes were consumed from the "<", with 0 for none. Autolinks are settled first;
// a plain tag goes to raw_tag, which may ask through parse_content for the text up to the closing
// tag.
size_t char_langle_tag(buf* ob, sd_markdown* md, inline_text& text, size_t offset)
{
    const uint8_t* data = text.data + offset;
    size_t size = text.size - offset;
    tag_kind kind;
    size_t end = tag_length(text, offset, &kind);
    if (end <= 2)
        return 0;

    if (kind != TAG_NOT_AUTOLINK && md->callbacks.autolink) {
        // The link is the tag without "<" and ">", hence end - 2 bytes from data + 1. It is
        // unescaped into a pooled buffer that must be popped after the callback, whatever the
        // answer.
        buf* link = rndr_newbuf(md, BUFFER_SPAN);
        unscape_text(link, data + 1, end - 2);
        int accepted = md->callbacks.autolink(ob, link, kind, md->context);
        rndr_popbuf(md, BUFFER_SPAN);
        return accepted ? end : 0;
    }
    if (!md->callbacks.raw_tag)
        return 0;

    int parse_content = 0;
    buf tag = buffer_view(data, end);
    int accepted = md->callbacks.raw_tag(ob, &tag, &parse_content, md->context);
    // The fallback result for a tag whose content isn't wanted or whose closing tag can't be found
    // or matched.
    size_t plain_result = accepted ? end : 0;
    if (!parse_content || !md->callbacks.tag_with_content || end >= size)
        return plain_result;

    size_t close = text.index().next_closing_tag(offset + end);
    if (close == kNotFound)
        return plain_result;
    tag_kind closing_kind;
    size_t closing_size = tag_length(text, close, &closing_kind);
    if (!closing_size)
        return plain_result;
    // The closing tag's bytes after "</" (without its ">") must begin the
    // opening tag after "<": "<span class=a>" is closed by "</span>".
    size_t name_size = closing_size - 3;
    // The length test comes first so that the comparison stays inside the opening tag.
    if (end - 1 < name_size || !std::equal(text.data + close + 2, text.data + close + 2 + name_size, data + 1))
        return plain_result;

    // A view into the source, not a copy. For "<b>hi</b>" the content is 5 - 3 = 2 bytes and the
    // result 5 + 4 = 9. A refusal here gives 0 even when raw_tag accepted the tag.
    buf content = buffer_view(data + end, close - offset - end);
    int with_content = md->callbacks.tag_with_content(ob, &tag, &content, md->context);
    return with_content ? close - offset + closing_size : 0;
}

} // namespace sm
