// Bare autolinks (EXT_AUTOLINK): URLs on ":", e-mail addresses on "@" and
// www names on "w". The program does not switch them on.

#include "markdown/engine/Inline.h"

#include <cstring>

namespace sm {

namespace {

// Trims what usually ends a sentence rather than a link. Returns the new
// length (0: nothing is left).
size_t autolink_delim(const uint8_t* data, size_t link_end)
{
    for (size_t i = 0; i < link_end; ++i) {
        if (data[i] == '<') {
            link_end = i;
            break;
        }
    }
    while (link_end > 0) {
        uint8_t last = data[link_end - 1];
        if (std::strchr("?!.,:", last) && last) {
            --link_end;
        } else if (last == ';') {
            // Drop "&amp;" with its ";", or the ";" alone.
            size_t entity = link_end - 1;
            while (entity > 0 && is_ascii_alpha(data[entity - 1]))
                --entity;
            if (entity > 0 && entity < link_end - 1 && data[entity - 1] == '&')
                link_end = entity - 1;
            else
                --link_end;
        } else {
            break;
        }
    }
    if (link_end == 0)
        return 0;

    uint8_t closing = data[link_end - 1];
    uint8_t opening = 0;
    switch (closing) {
    case '"':
    case '\'':
        return link_end - 1; // every quote counts as opening: always unbalanced
    case ')': opening = '('; break;
    case ']': opening = '['; break;
    case '}': opening = '{'; break;
    default: return link_end;
    }
    size_t opened = 0, closed = 0;
    for (size_t i = 0; i < link_end; ++i) {
        if (data[i] == opening)
            ++opened;
        else if (data[i] == closing)
            ++closed;
    }
    return opened != closed ? link_end - 1 : link_end;
}

// A domain: a letter or digit, then letters, digits, "-" and ".", with at
// least one ".". Returns its length or 0.
size_t check_domain(const uint8_t* data, size_t size)
{
    if (size == 0 || !is_ascii_alnum(data[0]))
        return 0;
    size_t dots = 0, i = 1;
    for (; i < size; ++i) {
        if (data[i] == '.')
            ++dots;
        else if (!is_ascii_alnum(data[i]) && data[i] != '-')
            break;
    }
    return dots ? i : 0;
}

bool starts_with_ci(const uint8_t* data, size_t size, const char* prefix)
{
    size_t n = std::strlen(prefix);
    if (size < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (ascii_lower(data[i]) != static_cast<uint8_t>(prefix[i]))
            return false;
    }
    return true;
}

bool is_safe_link(const uint8_t* data, size_t size)
{
    static const char* const kSchemes[] = {"/", "http://", "https://", "ftp://", "mailto:"};
    for (const char* scheme : kSchemes) {
        size_t n = std::strlen(scheme);
        if (starts_with_ci(data, size, scheme) && size > n && is_ascii_alnum(data[n]))
            return true;
    }
    return false;
}

// The scheme or local part was already emitted as plain text; take it back
// when it stands unchanged at the end of `ob` (a plain_text callback may
// have written something else, which is then left alone).
void rewind_plain(buf* ob, const uint8_t* start, size_t rewind)
{
    if (rewind && ob->size >= rewind && std::memcmp(ob->data + ob->size - rewind, start, rewind) == 0)
        ob->size -= rewind;
}

// Trims the link found from the active byte at `data` (with the `rewind`
// bytes before it) and hands it to autolink. Returns the bytes consumed
// from the active byte; the callback's answer does not matter.
size_t emit_autolink(buf* ob, sd_markdown* md, const uint8_t* data, size_t rewind, size_t link_end, int kind)
{
    link_end = autolink_delim(data, link_end);
    if (!link_end)
        return 0;
    rewind_plain(ob, data - rewind, rewind);
    buf link = buffer_view(data - rewind, link_end + rewind);
    md->callbacks.autolink(ob, &link, kind, md->context);
    return link_end;
}

} // namespace

size_t char_autolink_url(buf* ob, sd_markdown* md, inline_text& text, size_t offset)
{
    if (!md->callbacks.autolink || md->in_link_text)
        return 0;
    const uint8_t* data = text.data + offset;
    size_t size = text.size - offset;
    if (size < 4 || data[1] != '/' || data[2] != '/')
        return 0;
    size_t rewind = 0;
    while (rewind < offset && is_ascii_alpha(data[-1 - static_cast<long>(rewind)]))
        ++rewind;
    if (!is_safe_link(data - rewind, size + rewind))
        return 0;
    size_t domain = check_domain(data + 3, size - 3);
    if (!domain)
        return 0;
    size_t link_end = 3 + domain;
    while (link_end < size && !is_ascii_space(data[link_end]))
        ++link_end;
    return emit_autolink(ob, md, data, rewind, link_end, AUTOLINK_NORMAL);
}

size_t char_autolink_email(buf* ob, sd_markdown* md, inline_text& text, size_t offset)
{
    if (!md->callbacks.autolink || md->in_link_text)
        return 0;
    const uint8_t* data = text.data + offset;
    size_t size = text.size - offset;
    size_t rewind = 0;
    while (rewind < offset) {
        uint8_t c = data[-1 - static_cast<long>(rewind)];
        if (!is_ascii_alnum(c) && !std::strchr(".+-_", c))
            break;
        ++rewind;
    }
    if (rewind == 0)
        return 0;
    size_t link_end = 0, at_signs = 0, dots = 0;
    for (; link_end < size; ++link_end) {
        uint8_t c = data[link_end];
        if (is_ascii_alnum(c))
            continue;
        if (c == '@') {
            if (++at_signs > 1)
                return 0; // more than one "@": no address, however far it runs
        } else if (c == '.' && link_end < size - 1) {
            ++dots;
        } else if (c != '-' && c != '_') {
            break;
        }
    }
    if (link_end < 2 || at_signs != 1 || dots == 0 || !is_ascii_alpha(data[link_end - 1]))
        return 0;
    return emit_autolink(ob, md, data, rewind, link_end, AUTOLINK_EMAIL);
}

size_t char_autolink_www(buf* ob, sd_markdown* md, inline_text& text, size_t offset)
{
    if (!md->callbacks.link || md->in_link_text)
        return 0;
    const uint8_t* data = text.data + offset;
    size_t size = text.size - offset;
    if (offset > 0 && !is_ascii_punct(data[-1]) && !is_ascii_space(data[-1]))
        return 0;
    if (size < 4 || std::memcmp(data, "www.", 4) != 0)
        return 0;
    size_t link_end = check_domain(data, size);
    if (!link_end)
        return 0;
    while (link_end < size && !is_ascii_space(data[link_end]))
        ++link_end;
    link_end = autolink_delim(data, link_end);
    if (!link_end)
        return 0;

    buf* url = rndr_newbuf(md, BUFFER_SPAN);
    bufputs(url, "http://");
    bufput(url, data, link_end);
    buf* content = rndr_newbuf(md, BUFFER_SPAN);
    emit_plain(content, md, data, link_end);
    md->callbacks.link(ob, url, nullptr, content, md->context);
    rndr_popbuf(md, BUFFER_SPAN);
    rndr_popbuf(md, BUFFER_SPAN);
    return link_end;
}

} // namespace sm
