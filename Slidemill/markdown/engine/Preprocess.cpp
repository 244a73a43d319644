// The preprocessing pass: walks the document line by line, hands the
// metadata header to its callback, records link-reference and footnote
// definitions, and copies everything else into the processed text with tabs
// widened. Every change is recorded in the source map.
//
// The document reaching this pass has LF line ends only.

#include "markdown/engine/Engine.h"

#include <cstring>

namespace sm {

namespace {

buf* new_buffer_with(const uint8_t* data, size_t size, size_t unit)
{
    buf* b = bufnew(unit);
    if (b)
        bufput(b, data, size);
    return b;
}

// One line of the metadata header ("key: value"). Returns the bytes
// consumed (the line and its LF), or 0 when the line is no metadata line or
// the callback refused it.
size_t read_metadata_line(buf* ob, sd_markdown* md, const uint8_t* data, size_t size)
{
    size_t colon = 0;
    while (colon < size && data[colon] != ':' && data[colon] != '\n')
        ++colon;
    if (colon >= size || data[colon] != ':')
        return 0;
    size_t value_end = colon + 1;
    while (value_end < size && data[value_end] != '\n')
        ++value_end;
    size_t line_end = value_end < size ? value_end + 1 : value_end;
    if (!md->callbacks.metadata)
        return line_end;

    buf* key = rndr_newbuf(md, BUFFER_SPAN);
    buf* value = rndr_newbuf(md, BUFFER_SPAN);
    bufput(key, data, colon);
    bufput(value, data + colon + 1, value_end - colon - 1);
    int accepted = md->callbacks.metadata(ob, key, value, md->context);
    rndr_popbuf(md, BUFFER_SPAN);
    rndr_popbuf(md, BUFFER_SPAN);
    return accepted ? line_end : 0;
}

// Whether the line at `beg` opens a footnote definition: up to three
// spaces, "[^", a name of at least one byte, "]:".
bool starts_footnote_definition(const uint8_t* data, size_t beg, size_t size)
{
    size_t i = beg;
    while (i < size && i < beg + 3 && data[i] == ' ')
        ++i;
    if (i + 1 >= size || data[i] != '[' || data[i + 1] != '^')
        return false;
    i += 2;
    const size_t name_begin = i;
    while (i < size && data[i] != ']' && data[i] != '\n')
        ++i;
    return i > name_begin && i + 1 < size && data[i] == ']' && data[i + 1] == ':';
}

// A footnote definition whose name spans [name_begin, name_end) (with its
// "^") and whose text starts at `text_begin`. The text runs to the end of
// the first blank line, up to the next line that opens a footnote
// definition (so that definitions written one per line stay apart), or to
// the end of the document. Returns where processing goes on, or 0 when the
// entry could not be made.
size_t read_footnote_definition(sd_markdown* md, const uint8_t* data, size_t name_begin, size_t name_end,
                                size_t text_begin, size_t size)
{
    size_t i = text_begin;
    while (i < size) {
        if (i > text_begin && data[i - 1] == '\n' && starts_footnote_definition(data, i, size))
            break;
        size_t line_end = i;
        bool blank = true;
        while (line_end < size && data[line_end] != '\n') {
            if (data[line_end] != ' ')
                blank = false;
            ++line_end;
        }
        bool closed = line_end < size;
        i = closed ? line_end + 1 : line_end;
        if (blank && closed)
            break;
    }
    buf* name = new_buffer_with(data + name_begin + 1, name_end - name_begin - 1, 64);
    buf* text = new_buffer_with(data + text_begin, i - text_begin, 64);
    if (!name || !text) {
        bufrelease(name);
        bufrelease(text);
        return 0;
    }
    add_link_ref(md, hash_link_ref(data + name_begin, name_end - name_begin), name, text);
    return i;
}

bool is_title_delimiter(uint8_t c) { return c == '\'' || c == '"' || c == '('; }
bool is_title_closer(uint8_t c) { return c == '\'' || c == '"' || c == ')'; }

// A link-reference definition ("[name]: link 'title'") or, with footnotes
// on, a footnote definition starting at `beg`. Records it and returns where
// the pass goes on (for a link reference: its line end, which is then copied
// as one blank line), or 0 when the line is no definition.
size_t read_reference_definition(sd_markdown* md, const uint8_t* data, size_t beg, size_t end)
{
    if (beg + 3 >= end)
        return 0;
    size_t i = beg;
    while (i < beg + 3 && data[i] == ' ')
        ++i;
    if (data[i] != '[')
        return 0;
    ++i;
    size_t id_offset = i;
    while (i < end && data[i] != '\n' && data[i] != ']')
        ++i;
    if (i >= end || data[i] != ']')
        return 0;
    size_t id_end = i;
    ++i;
    if (i >= end || data[i] != ':')
        return 0;
    ++i;
    while (i < end && data[i] == ' ')
        ++i;
    if (i < end && data[i] == '\n')
        ++i;
    while (i < end && data[i] == ' ')
        ++i;

    if ((md->extensions & EXT_FOOTNOTES) && id_end - id_offset >= 2 && data[id_offset] == '^')
        return read_footnote_definition(md, data, id_offset, id_end, i, end);

    if (i >= end)
        return 0;
    if (data[i] == '<')
        ++i;
    size_t link_offset = i;
    while (i < end && data[i] != ' ' && data[i] != '\n')
        ++i;
    size_t link_end = i;
    if (link_end > link_offset && data[link_end - 1] == '>')
        --link_end;
    if (link_end == link_offset)
        return 0;

    while (i < end && data[i] == ' ')
        ++i;
    if (i < end && data[i] != '\n' && !is_title_delimiter(data[i]))
        return 0;

    size_t line_end = kNotFound;
    if (i >= end || data[i] == '\n') {
        line_end = i;
        if (i < end) {
            ++i; // a title may follow on the next line
            while (i < end && data[i] == ' ')
                ++i;
        }
    }

    size_t title_offset = 0, title_end = 0;
    if (i + 1 < end && is_title_delimiter(data[i])) {
        ++i;
        title_offset = i;
        while (i < end && data[i] != '\n')
            ++i;
        size_t title_line_end = i;
        size_t j = i - 1;
        while (j > title_offset && data[j] == ' ')
            --j;
        if (j > title_offset && is_title_closer(data[j])) {
            line_end = title_line_end;
            title_end = j;
        }
    }
    if (line_end == kNotFound)
        return 0;

    buf* link = new_buffer_with(data + link_offset, link_end - link_offset, 64);
    buf* title = title_end > title_offset ? new_buffer_with(data + title_offset, title_end - title_offset, 64) : nullptr;
    if (!link || (title_end > title_offset && !title)) {
        bufrelease(link);
        bufrelease(title);
        return 0;
    }
    add_link_ref(md, hash_link_ref(data + id_offset, id_end - id_offset), link, title);
    return line_end;
}

// Copies one line body, widening each tab to the next multiple of 4 columns
// (columns count bytes).
void copy_expanding_tabs(buf* text, const uint8_t* line, size_t size, size_t source_offset, sd_source_map& map)
{
    size_t i = 0, column = 0;
    while (i < size) {
        const size_t start = i;
        // memchr scans many bytes a step; the columns count bytes as before.
        const void* tab = std::memchr(line + i, '\t', size - i);
        i = tab ? size_t(static_cast<const uint8_t*>(tab) - line) : size;
        column += i - start;
        if (i > start) {
            map.add_segment(text->size, source_offset + start, true);
            bufput(text, line + start, i - start);
        }
        if (i >= size)
            break;
        map.add_segment(text->size, source_offset + i, false);
        do {
            bufputc(text, ' ');
            ++column;
        } while (column % 4);
        ++i;
    }
}

} // namespace

void preprocess_document(buf* ob, sd_markdown* md, const uint8_t* document, size_t size, buf* text)
{
    sd_source_map& map = md->source_map;
    map.add_segment(0, 0, true);
    bool in_header = true;
    size_t beg = 0;
    while (beg < size) {
        if (in_header && (md->extensions & EXT_METADATA)) {
            size_t consumed = read_metadata_line(ob, md, document + beg, size - beg);
            if (consumed) {
                beg += consumed;
                continue;
            }
        }
        in_header = false;

        size_t next = read_reference_definition(md, document, beg, size);
        if (next) {
            beg = next;
            continue;
        }

        const void* newline = std::memchr(document + beg, '\n', size - beg);
        size_t end = newline ? size_t(static_cast<const uint8_t*>(newline) - document) : size;
        copy_expanding_tabs(text, document + beg, end - beg, beg, map);
        map.add_segment(text->size, end, true);
        while (end < size && document[end] == '\n') {
            bufputc(text, '\n');
            ++end;
        }
        beg = end;
    }
}

} // namespace sm
