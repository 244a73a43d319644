/*
 * Tests the raw bytes at a line start for Markdown block constructs, working only from the
 * arguments and keeping no state. Bounds are checked before bytes are read, so the text may stop
 * anywhere. The two list-item tests also look one line ahead through is_next_headerline, because
 * an underline of "=" there makes the line a header. Some constructs overlap, so the order in
 * which a caller asks decides the outcome.
 */
#include "markdown/engine/BlockRecognizers.h"

#include "markdown/engine/Engine.h"

#include <cstring>

namespace sm {

size_t line_end(const uint8_t* data, size_t size)
{
    const void* newline = std::memchr(data, '\n', size);
    return newline ? size_t(static_cast<const uint8_t*>(newline) - data) + 1 : size;
}

size_t is_empty(const uint8_t* data, size_t size)
{
    size_t i = 0;
    for (; i < size && data[i] != '\n'; ++i) {
        // Only a space counts as blank: a tab or carriage return makes the line non-empty.
        if (data[i] != ' ')
            return 0;
    }
    return i < size ? i + 1 : i;
}

int is_hrule(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    size_t i = 0;
    while (i < 3 && data[i] == ' ')
        ++i;
    if (i + 2 >= size)
        return 0;
    uint8_t c = data[i];
    if (c != '*' && c != '-' && c != '_')
        return 0;
    size_t count = 0;
    for (; i < size && data[i] != '\n'; ++i) {
        if (data[i] == c)
            ++count;
        else if (data[i] != ' ')
            return 0;
    }
    return count >= 3;
}

int is_atxheader(const sd_markdown* md, const uint8_t* data, size_t size)
{
    if (size == 0 || data[0] != '#')
        return 0;
    if (md->extensions & EXT_SPACE_HEADERS) {
        size_t level = 0;
        // The count stops at six, so a seventh hash stands where the space is required and the
        // line is refused. One to six hashes that end the text pass without a space.
        while (level < size && level < 6 && data[level] == '#')
            ++level;
        if (level < size && data[level] != ' ')
            return 0;
    }
    return 1;
}

int is_headerline(const uint8_t* data, size_t size)
{
    if (size == 0 || (data[0] != '=' && data[0] != '-'))
        return 0;
    uint8_t c = data[0];
    size_t i = 1;
    while (i < size && data[i] == c)
        ++i;
    while (i < size && data[i] == ' ')
        ++i;
    if (i < size && data[i] != '\n')
        return 0;
    return c == '=' ? 1 : 2;
}

int is_next_headerline(const uint8_t* data, size_t size)
{
    size_t next = line_end(data, size);
    if (next >= size)
        return 0;
    return is_headerline(data + next, size - next);
}

size_t prefix_quote(const uint8_t* data, size_t size)
{
    size_t i = 0;
    while (i < 3 && i < size && data[i] == ' ')
        ++i;
    if (i < size && data[i] == '>') {
        ++i;
        while (i < size && data[i] == ' ')
            ++i;
        return i;
    }
    return 0;
}

size_t prefix_code(const uint8_t* data, size_t size)
{
    if (size > 3 && data[0] == ' ' && data[1] == ' ' && data[2] == ' ' && data[3] == ' ')
        return 4;
    return 0;
}

size_t prefix_oli(const uint8_t* data, size_t size)
{
    size_t i = 0;
    while (i < 3 && i < size && data[i] == ' ')
        ++i;
    if (i >= size || data[i] < '0' || data[i] > '9')
        return 0;
    while (i < size && data[i] >= '0' && data[i] <= '9')
        ++i;
    if (i + 1 >= size || data[i] != '.' || data[i + 1] != ' ')
        return 0;
    // Starting at the dot is enough, since only the rest of this line is skipped. In "12. x" the
    // dot is at 2, so the result is 4.
    if (is_next_headerline(data + i, size - i) == 1)
        return 0;
    return i + 2;
}

// "* * *" gives 2 here and also satisfies is_hrule, so a caller that wants the rule has to ask for
// that first.
size_t prefix_uli(const uint8_t* data, size_t size)
{
    size_t i = 0;
    while (i < 3 && i < size && data[i] == ' ')
        ++i;
    if (i + 1 >= size || (data[i] != '*' && data[i] != '+' && data[i] != '-') || data[i + 1] != ' ')
        return 0;
    if (is_next_headerline(data + i, size - i) == 1)
        return 0;
    return i + 2;
}

size_t is_codefence(const uint8_t* data, size_t size, bool whole_info, size_t* info_begin, size_t* info_size)
{
    size_t i = 0;
    while (i < 3 && i < size && data[i] == ' ')
        ++i;
    if (i + 2 >= size || (data[i] != '`' && data[i] != '~'))
        return 0;
    uint8_t c = data[i];
    size_t run = 0;
    while (i < size && data[i] == c) {
        ++run;
        ++i;
    }
    if (run < 3)
        return 0;
    while (i < size && data[i] == ' ')
        ++i;

    size_t begin = i, end = i;
    bool rest_is_free = false;
    // Braces delimit the info string and spaces inside them are trimmed: "``` { cpp }" gives begin
    // 6 and size 3. Without a "}" on the same line there is no fence.
    if (i < size && data[i] == '{') {
        ++i;
        begin = i;
        while (i < size && data[i] != '}' && data[i] != '\n')
            ++i;
        if (i == size || data[i] != '}')
            return 0;
        end = i;
        while (begin < end && (data[begin] == ' ' || data[begin] == '\n'))
            ++begin;
        while (end > begin && (data[end - 1] == ' ' || data[end - 1] == '\n'))
            --end;
        ++i;
        // With whole_info set, text after the closing brace is skipped; otherwise only spaces may
        // follow it.
        rest_is_free = whole_info;
    } else if (whole_info) {
        while (i < size && data[i] != '\n')
            ++i;
        end = i;
    } else {
        // Only one word is taken; in "```a b" the "b" then fails the line-end check below and the
        // line is no fence.
        while (i < size && data[i] != ' ' && data[i] != '\n')
            ++i;
        end = i;
    }

    if (rest_is_free) {
        while (i < size && data[i] != '\n')
            ++i;
    } else {
        while (i < size && data[i] == ' ')
            ++i;
        if (i < size && data[i] != '\n')
            return 0;
    }
    // The outputs are written only once the line is accepted, so after a 0 they still hold what
    // the caller put there.
    if (info_begin)
        *info_begin = begin;
    if (info_size)
        *info_size = end - begin;
    return i < size ? i + 1 : i;
}

} // namespace sm
