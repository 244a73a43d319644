// The presentation extensions at span level: emoji shortcodes and "$$"
// formulas; and superscript.

#include "markdown/engine/Inline.h"
#include "markdown/engine/InlineIndexes.h"

namespace sm {

size_t char_emoji(buf* ob, sd_markdown* md, inline_text& text, size_t offset)
{
    const uint8_t* data = text.data + offset;
    size_t size = text.size - offset;
    if (size < 2 || is_inline_space(data[1]))
        return 0;
    // The search starts at the second byte of the name, so a name has at least one byte, and the
    // result counts from data + 1. In ":tada: x" it is 4, close is 5 and 6 bytes are consumed.
    size_t len = find_delimiter(data + 1, size - 1, ':', text.delimiter_budget);
    if (!len)
        return 0;
    // Only the first closing colon is tried: "a :b c:" leaves both colons plain.
    size_t close = 1 + len;
    if (is_inline_space(data[close - 1]))
        return 0;
    // With this extension "12:30:45" stays text: the byte after the second colon is '4'.
    if ((md->extensions & EXT_NO_INTRA_EMPHASIS) && close + 1 < size && is_ascii_alnum(data[close + 1]))
        return 0;
    buf name = buffer_view(data + 1, close - 1);
    return md->callbacks.emoji(ob, &name, md->context) ? close + 1 : 0;
}

size_t char_math(buf* ob, sd_markdown* md, inline_text& text, size_t offset)
{
    const uint8_t* data = text.data + offset;
    size_t size = text.size - offset;
    size_t run = 0;
    while (run < size && data[run] == '$')
        ++run;
    if (run != 2)
        return 0;
    // For "$$x^2$$" at offset 0, close is 5, so the formula has 3 bytes and 7 are consumed.
    size_t close = text.index().next_double_dollar(offset + 2);
    if (close == kNotFound)
        return 0;
    size_t formula_size = close - offset - 2;
    buf formula = buffer_view(data + 2, formula_size);
    int accepted = md->callbacks.math(ob, formula_size ? &formula : nullptr, md->context);
    return accepted ? close - offset + 2 : 0;
}

size_t char_superscript(buf* ob, sd_markdown* md, inline_text& text, size_t offset)
{
    // The extension alone activates '^', so the callback is tested here.
    if (!md->callbacks.superscript)
        return 0;
    const uint8_t* data = text.data + offset;
    size_t size = text.size - offset;
    if (size < 2)
        return 0;
    // sup_len is the end offset of the content, not its length: "^(ab)" gives 2 and 4, "^ab c"
    // gives 1 and 3.
    size_t sup_start, sup_len;
    if (data[1] == '(') {
        sup_start = 2;
        size_t end = text.index().next_superscript_end(offset + 2);
        if (end == kNotFound)
            return 0;
        sup_len = end - offset;
    } else {
        sup_start = sup_len = 1;
        while (sup_len < size && !is_inline_space(data[sup_len]))
            ++sup_len;
    }
    // "^()" is consumed without output, while a '^' before a space declines.
    if (sup_len == sup_start)
        return sup_start == 2 ? 3 : 0;
    buf* work = rndr_newbuf(md, BUFFER_SPAN);
    parse_span(work, md, text, data + sup_start, sup_len - sup_start);
    // The result is not consulted, and work is returned only after the callback has read it.
    md->callbacks.superscript(ob, work, md->context);
    rndr_popbuf(md, BUFFER_SPAN);
    return sup_start == 2 ? sup_len + 1 : sup_len;
}

} // namespace sm
