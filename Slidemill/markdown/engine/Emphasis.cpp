// Emphasis, strong, strong emphasis and strikethrough, and the delimiter
// search they share with emoji.
//
// The readers search forward for their closing delimiter. A text made of
// many openers that never close ("*a " repeated) would make every opener
// search to the end; the text's delimiter budget bounds that work, after
// which the remaining openers stay plain text. Ordinary text never comes
// near the budget.
//
// A span a callback refuses is parsed again as part of the enclosing text;
// the refused-span budget (see Inline.h) bounds that work.

#include "markdown/engine/Inline.h"

namespace sm {

namespace {

// Scans forward while the budget lasts; false when it ran out.
struct budgeted_scan {
    size_t& budget;
    bool take(size_t bytes)
    {
        if (bytes > budget) {
            budget = 0;
            return false;
        }
        budget -= bytes;
        return true;
    }
};

size_t parse_emph1(buf* ob, sd_markdown* md, inline_text& text, const uint8_t* data, size_t size, uint8_t c);
size_t parse_emph2(buf* ob, sd_markdown* md, inline_text& text, const uint8_t* data, size_t size, uint8_t c);

size_t render_span(buf* ob, sd_markdown* md, inline_text& text, const uint8_t* data, size_t size,
                   int (*callback)(buf*, const buf*, void*))
{
    if (!text.affords_span(size))
        return 0;
    buf* work = rndr_newbuf(md, BUFFER_SPAN);
    parse_span(work, md, text, data, size);
    int accepted = callback(ob, work, md->context);
    rndr_popbuf(md, BUFFER_SPAN);
    if (!accepted)
        text.span_refused(size);
    return accepted;
}

// After one delimiter: up to a closing single delimiter.
size_t parse_emph1(buf* ob, sd_markdown* md, inline_text& text, const uint8_t* data, size_t size, uint8_t c)
{
    if (!md->callbacks.emphasis)
        return 0;
    size_t i = 0;
    if (size > 1 && data[0] == c && data[1] == c)
        i = 1; // entered from the triple reader at the second delimiter
    while (i < size) {
        size_t len = find_delimiter(data + i, size - i, c, text.delimiter_budget);
        if (!len)
            return 0;
        i += len;
        if (i >= size)
            return 0;
        if (data[i] == c && !is_inline_space(data[i - 1])) {
            if ((md->extensions & EXT_NO_INTRA_EMPHASIS) && i + 1 < size && is_ascii_alnum(data[i + 1]))
                continue;
            return render_span(ob, md, text, data, i, md->callbacks.emphasis) ? i + 1 : 0;
        }
    }
    return 0;
}

// After two delimiters: up to a closing pair.
size_t parse_emph2(buf* ob, sd_markdown* md, inline_text& text, const uint8_t* data, size_t size, uint8_t c)
{
    auto callback = c == '~' ? md->callbacks.strikethrough : md->callbacks.strong;
    if (!callback)
        return 0;
    size_t i = 0;
    while (i < size) {
        size_t len = find_delimiter(data + i, size - i, c, text.delimiter_budget);
        if (!len)
            return 0;
        i += len;
        if (i + 1 < size && data[i] == c && data[i + 1] == c && i && !is_inline_space(data[i - 1]))
            return render_span(ob, md, text, data, i, callback) ? i + 2 : 0;
        ++i;
    }
    return 0;
}

// After three delimiters: a closing triple, or hand over to the single or
// double reader when the closer is shorter.
size_t parse_emph3(buf* ob, sd_markdown* md, inline_text& text, const uint8_t* data, size_t size, uint8_t c)
{
    size_t i = 0;
    while (i < size) {
        size_t len = find_delimiter(data + i, size - i, c, text.delimiter_budget);
        if (!len)
            return 0;
        i += len;
        if (i >= size)
            return 0;
        if (data[i] != c || is_inline_space(data[i - 1]))
            continue;
        if (i + 2 < size && data[i + 1] == c && data[i + 2] == c && md->callbacks.strong_emphasis)
            return render_span(ob, md, text, data, i, md->callbacks.strong_emphasis) ? i + 3 : 0;
        if (i + 1 < size && data[i + 1] == c) {
            size_t consumed = parse_emph1(ob, md, text, data - 2, size + 2, c);
            return consumed ? consumed - 2 : 0;
        }
        size_t consumed = parse_emph2(ob, md, text, data - 1, size + 1, c);
        return consumed > 1 ? consumed - 1 : 0;
    }
    return 0;
}

} // namespace

size_t find_delimiter(const uint8_t* data, size_t size, uint8_t c, size_t& budget)
{
    budgeted_scan scan{budget};
    size_t i = 1;
    while (i < size) {
        size_t from = i;
        while (i < size && data[i] != c && data[i] != '`' && data[i] != '[')
            ++i;
        if (!scan.take(i - from + 1) || i >= size)
            return 0;
        if (data[i - 1] == '\\') {
            ++i;
            continue;
        }
        if (data[i] == c)
            return i;

        if (data[i] == '`') {
            // A code span: a delimiter inside it closes nothing.
            size_t run = 0;
            from = i;
            while (i < size && data[i] == '`') {
                ++i;
                ++run;
            }
            if (i >= size)
                return 0;
            size_t remembered = 0, closing = 0;
            while (i < size && closing < run) {
                if (!remembered && data[i] == c)
                    remembered = i;
                closing = data[i] == '`' ? closing + 1 : 0;
                ++i;
            }
            if (!scan.take(i - from))
                return 0;
            if (closing < run)
                return remembered;
            continue;
        }

        // "[": the bracketed text and what follows it in brackets or
        // parentheses belong to a link.
        size_t remembered = 0;
        from = i;
        ++i;
        while (i < size && data[i] != ']') {
            if (!remembered && data[i] == c)
                remembered = i;
            ++i;
        }
        ++i;
        while (i < size && is_inline_space(data[i]))
            ++i;
        if (!scan.take(i - from))
            return 0;
        if (i >= size)
            return remembered;
        uint8_t closer;
        if (data[i] == '[')
            closer = ']';
        else if (data[i] == '(')
            closer = ')';
        else {
            if (remembered)
                return remembered;
            continue;
        }
        from = i;
        ++i;
        while (i < size && data[i] != closer) {
            if (!remembered && data[i] == c)
                remembered = i;
            ++i;
        }
        if (!scan.take(i - from + 1))
            return 0;
        if (i >= size)
            return remembered;
        ++i;
    }
    return 0;
}

size_t char_emphasis(buf* ob, sd_markdown* md, inline_text& text, size_t offset)
{
    const uint8_t* data = text.data + offset;
    size_t size = text.size - offset;
    uint8_t c = data[0];
    if ((md->extensions & EXT_NO_INTRA_EMPHASIS) && offset > 0 && !is_inline_space(data[-1]) && data[-1] != '>')
        return 0;
    if (size < 3)
        return 0;
    if (data[1] != c) {
        if (c == '~' || is_inline_space(data[1]))
            return 0;
        size_t consumed = parse_emph1(ob, md, text, data + 1, size - 1, c);
        return consumed ? consumed + 1 : 0;
    }
    if (size < 4)
        return 0;
    if (data[2] != c) {
        if (is_inline_space(data[2]))
            return 0;
        size_t consumed = parse_emph2(ob, md, text, data + 2, size - 2, c);
        return consumed ? consumed + 2 : 0;
    }
    if (size < 5)
        return 0;
    if (c == '~' || data[3] == c || is_inline_space(data[3]))
        return 0;
    size_t consumed = parse_emph3(ob, md, text, data + 3, size - 3, c);
    return consumed ? consumed + 3 : 0;
}

} // namespace sm
