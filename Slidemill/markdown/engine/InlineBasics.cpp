// The small inline handlers: code spans, hard line breaks, backslash
// escapes and entities.

#include "markdown/engine/Inline.h"
#include "markdown/engine/InlineIndexes.h"

#include <cstring>

namespace sm {

size_t char_codespan(buf* ob, sd_markdown* md, inline_text& text, size_t offset)
{
    const uint8_t* data = text.data + offset;
    size_t run = text.index().backtick_run_end(offset) - offset;
    // Any later run of at least as many backticks closes the span, after
    // its first `run` backticks.
    size_t close = text.index().backtick_run(offset + run, run);
    if (close == kNotFound) {
        // Tried again from each following backtick, the run stays text until
        // it is no longer than the longest run after it: those backticks go
        // out as one plain run instead of one run each.
        size_t longest = text.index().longest_backtick_run(offset + run);
        if (run - longest < 2)
            return 0;
        emit_plain(ob, md, data, run - longest);
        return run - longest;
    }
    size_t end = close - offset + run;

    size_t f_begin = run;
    while (f_begin < close - offset && data[f_begin] == ' ')
        ++f_begin;
    size_t f_end = close - offset;
    while (f_end > f_begin && data[f_end - 1] == ' ')
        --f_end;

    int accepted;
    if (f_begin < f_end) {
        buf content = buffer_view(data + f_begin, f_end - f_begin);
        accepted = md->callbacks.code_span(ob, &content, md->context);
    } else {
        accepted = md->callbacks.code_span(ob, nullptr, md->context);
    }
    return accepted ? end : 0;
}

size_t char_linebreak(buf* ob, sd_markdown* md, inline_text& text, size_t offset)
{
    const uint8_t* data = text.data + offset;
    if (offset < 2 || data[-1] != ' ' || data[-2] != ' ')
        return 0;
    while (ob->size && ob->data[ob->size - 1] == ' ')
        ob->size--;
    return md->callbacks.line_break(ob, md->context) ? 1 : 0;
}

size_t char_escape(buf* ob, sd_markdown* md, inline_text& text, size_t offset)
{
    static const char kEscapable[] = "\\`*_{}[]()#+-.!:|&<>^~$";
    const uint8_t* data = text.data + offset;
    size_t size = text.size - offset;
    if (size > 1) {
        if (data[1] == 0 || !std::strchr(kEscapable, data[1]))
            return 0;
        emit_plain(ob, md, data + 1, 1);
        return 2;
    }
    bufputc(ob, data[0]); // a backslash at the very end stays as it is
    return 1;
}

size_t char_entity(buf* ob, sd_markdown* md, inline_text& text, size_t offset)
{
    const uint8_t* data = text.data + offset;
    size_t size = text.size - offset;
    size_t end = 1;
    if (end < size && data[end] == '#')
        ++end;
    while (end < size && is_ascii_alnum(data[end]))
        ++end;
    if (end < size && data[end] == ';')
        ++end;
    else
        return 0;
    if (md->callbacks.entity) {
        buf entity = buffer_view(data, end);
        md->callbacks.entity(ob, &entity, md->context);
    } else {
        bufput(ob, data, end);
    }
    return end;
}

} // namespace sm
