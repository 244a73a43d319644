// Pipe tables: a header line, a separator line of dashes with optional
// alignment colons, then every following line that holds a "|".

#include "markdown/engine/BlockRules.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace sm {

namespace {

// A header wider than this is not a table: every row renders one cell per
// column, so a wide header over many short rows would multiply the work.
constexpr size_t kMaxTableColumns = 128;

bool is_space_or_newline(uint8_t c) { return c == ' ' || c == '\n'; }

void parse_table_row(buf* ob, sd_markdown* md, const uint8_t* data, size_t size, const std::vector<int>& columns,
                     int header_flag)
{
    if (!md->callbacks.table_cell || !md->callbacks.table_row)
        return;
    buf* row = rndr_newbuf(md, BUFFER_SPAN);
    size_t i = 0;
    if (i < size && data[i] == '|')
        ++i;
    size_t col = 0;
    for (; col < columns.size() && i < size; ++col) {
        buf* cell = rndr_newbuf(md, BUFFER_SPAN);
        while (i < size && is_space_or_newline(data[i]))
            ++i;
        size_t cell_start = i;
        while (i < size && data[i] != '|')
            ++i;
        size_t cell_end = i;
        while (cell_end > cell_start && is_space_or_newline(data[cell_end - 1]))
            --cell_end;
        ++md->in_table_cell;
        parse_inline(cell, md, data + cell_start, cell_end - cell_start);
        --md->in_table_cell;
        md->callbacks.table_cell(row, cell, columns[col] | header_flag, md->context);
        rndr_popbuf(md, BUFFER_SPAN);
        ++i;
    }
    for (; col < columns.size(); ++col) {
        buf empty = buffer_view(nullptr, 0);
        md->callbacks.table_cell(row, &empty, columns[col] | header_flag, md->context);
    }
    md->callbacks.table_row(ob, row, md->context);
    rndr_popbuf(md, BUFFER_SPAN);
}

// The header and separator lines: the bytes they take, or 0 when they make
// no table. Fills the columns' alignment flags.
size_t parse_table_header(buf* ob, sd_markdown* md, const uint8_t* data, size_t size, std::vector<int>& columns)
{
    // Every block is tried as a table: most first lines have no pipe, which
    // memchr tells without walking the line a byte at a time.
    const void* newline = std::memchr(data, '\n', size);
    if (!newline)
        return 0;
    size_t i = size_t(static_cast<const uint8_t*>(newline) - data);
    if (!std::memchr(data, '|', i))
        return 0;
    const size_t pipes = size_t(std::count(data, data + i, uint8_t('|')));
    size_t header_end = i;
    while (header_end > 0 && is_space_or_newline(data[header_end - 1]))
        --header_end;
    long count = static_cast<long>(pipes) + 1;
    if (data[0] == '|')
        --count;
    if (header_end && data[header_end - 1] == '|')
        --count;
    if (count > static_cast<long>(kMaxTableColumns))
        return 0;
    columns.assign(count > 0 ? static_cast<size_t>(count) : 0, 0);

    i++;
    if (i < size && data[i] == '|')
        ++i;
    size_t under_end = i;
    while (under_end < size && data[under_end] != '\n')
        ++under_end;

    size_t col = 0;
    for (; col < columns.size() && i < under_end; ++col) {
        size_t dashes = 0;
        while (i < under_end && data[i] == ' ')
            ++i;
        if (i < under_end && data[i] == ':') {
            ++i;
            columns[col] |= TABLE_ALIGN_LEFT;
            ++dashes;
        }
        while (i < under_end && data[i] == '-') {
            ++i;
            ++dashes;
        }
        if (i < under_end && data[i] == ':') {
            ++i;
            columns[col] |= TABLE_ALIGN_RIGHT;
            ++dashes;
        }
        while (i < under_end && data[i] == ' ')
            ++i;
        if (i < under_end && data[i] != '|')
            break;
        if (dashes < 3)
            break;
        ++i;
    }
    if (col < columns.size())
        return 0;

    parse_table_row(ob, md, data, header_end, columns, TABLE_HEADER);
    return under_end < size ? under_end + 1 : under_end;
}

} // namespace

size_t parse_table(buf* ob, sd_markdown* md, const uint8_t* data, size_t size)
{
    buf* header = rndr_newbuf(md, BUFFER_SPAN);
    buf* body = rndr_newbuf(md, BUFFER_BLOCK);
    std::vector<int> columns;
    size_t i = parse_table_header(header, md, data, size, columns);
    if (i > 0) {
        while (i < size) {
            size_t row_start = i, pipes = 0;
            while (i < size && data[i] != '\n') {
                if (data[i] == '|')
                    ++pipes;
                ++i;
            }
            if (pipes == 0 || i == size) {
                i = row_start;
                break;
            }
            parse_table_row(body, md, data + row_start, i - row_start, columns, 0);
            ++i;
        }
        if (md->callbacks.table)
            md->callbacks.table(ob, header, body, md->context);
    }
    rndr_popbuf(md, BUFFER_BLOCK);
    rndr_popbuf(md, BUFFER_SPAN);
    return i;
}

} // namespace sm
