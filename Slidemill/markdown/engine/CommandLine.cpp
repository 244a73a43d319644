// Slide command lines: "[.key]" and "[.key: value]" at a block start.

#include "markdown/engine/BlockRules.h"

namespace sm {

namespace {

// Offers key and value to command_with_value. Returns whether the line is
// consumed (a null slot consumes it silently).
bool offer_command_with_value(buf* ob, sd_markdown* md, const uint8_t* key, size_t key_size, const uint8_t* value,
                              size_t value_size)
{
    if (!md->callbacks.command_with_value)
        return true;
    buf* key_buf = rndr_newbuf(md, BUFFER_SPAN);
    buf* value_buf = rndr_newbuf(md, BUFFER_SPAN);
    bufput(key_buf, key, key_size);
    bufput(value_buf, value, value_size);
    int accepted = md->callbacks.command_with_value(ob, key_buf, value_buf, md->context);
    rndr_popbuf(md, BUFFER_SPAN);
    rndr_popbuf(md, BUFFER_SPAN);
    return accepted != 0;
}

} // namespace

size_t parse_command_line(buf* ob, sd_markdown* md, const uint8_t* data, size_t size)
{
    if (size < 2 || data[0] != '[' || data[1] != '.')
        return 0;
    size_t line_end = 2;
    while (line_end < size && data[line_end] != '\n')
        ++line_end;
    size_t close = line_end;
    while (close > 2 && data[close - 1] != ']')
        --close;
    if (close <= 2)
        return 0;
    close -= 1; // the last "]" of the line
    size_t whole_line = line_end < size ? line_end + 1 : line_end;

    size_t colon = 2;
    while (colon < close && data[colon] != ':')
        ++colon;
    if (colon < close) {
        bool consumed = offer_command_with_value(ob, md, data + 2, colon - 2, data + colon + 1, close - colon - 1);
        return consumed ? whole_line : 0;
    }

    if (!md->callbacks.command)
        return close + 1;
    buf* key = rndr_newbuf(md, BUFFER_SPAN);
    bufput(key, data + 2, close - 2);
    int accepted = md->callbacks.command(ob, key, md->context);
    rndr_popbuf(md, BUFFER_SPAN);
    if (accepted)
        return close + 1; // the rest of the line is the next block
    return offer_command_with_value(ob, md, data + 2, close - 2, nullptr, 0) ? whole_line : 0;
}

} // namespace sm
