// Lists: items one after another, each gathering its continuation lines
// (without their indentation) and any nested list (without the nested list's
// own base indentation) into one inner text.

#include "markdown/engine/BlockRecognizers.h"
#include "markdown/engine/BlockRules.h"

#include <algorithm>

namespace sm {

namespace {

// Whether the items of a list nested in the current item would still get
// their text: a list borrows one block buffer and each of its items two span
// buffers, and an item's text is parsed only within the nesting limit.
bool nested_list_fits(const sd_markdown* md)
{
    return md->work_bufs[BUFFER_BLOCK].size + md->work_bufs[BUFFER_SPAN].size + 3 <= md->max_nesting;
}

// One item at `data`; `flags` accumulate over the list. Returns the bytes
// consumed, 0 when `data` starts no item.
size_t parse_listitem(buf* ob, sd_markdown* md, const uint8_t* data, size_t size, int* flags)
{
    size_t own_indent = 0;
    while (own_indent < 3 && own_indent < size && data[own_indent] == ' ')
        ++own_indent;
    size_t beg = prefix_uli(data, size);
    if (!beg)
        beg = prefix_oli(data, size);
    if (!beg)
        return 0;

    size_t end = line_end(data, size);
    buf* work = rndr_newbuf(md, BUFFER_SPAN);
    buf* inter = rndr_newbuf(md, BUFFER_SPAN);
    bufput(work, data + beg, end - beg);
    beg = end;

    bool in_empty = false, has_inside_empty = false, in_fence = false;
    size_t sublist = 0;
    // The indentation of the nested list's first line. Lines from there on
    // lose only that much, so that a list nested by two spaces keeps its own
    // deeper levels.
    size_t sublist_base = 0;
    while (beg < size) {
        end = beg + line_end(data + beg, size - beg);
        if (is_empty(data + beg, end - beg)) {
            in_empty = true;
            beg = end;
            continue;
        }

        // Item lines are recognised after the indentation (up to four
        // spaces, which is what a tab widens to) is removed, so that lists
        // indented by four spaces or a tab nest.
        size_t indent = 0;
        while (indent < 4 && beg + indent < end && data[beg + indent] == ' ')
            ++indent;
        const uint8_t* line = data + beg + indent;
        size_t rest = size - beg - indent;

        if (md->extensions & EXT_FENCED_CODE) {
            if (is_codefence(line, end - beg - indent, md->extensions & EXT_WHOLE_FENCE_INFO, nullptr, nullptr))
                in_fence = !in_fence;
        }
        bool next_uli = false, next_oli = false;
        if (!in_fence) {
            next_uli = prefix_uli(line, rest) != 0;
            next_oli = prefix_oli(line, rest) != 0;
        }

        // A rule no deeper than the item's marker is never a lazy line of the
        // item: it ends the list, and separates slides.
        if (!in_fence && indent <= own_indent && is_hrule(line, end - beg - indent)) {
            *flags |= LIST_ITEM_END;
            break;
        }
        if (in_empty && ((next_uli && (*flags & LIST_ORDERED)) || (next_oli && !(*flags & LIST_ORDERED)))) {
            *flags |= LIST_ITEM_END;
            break; // an item of the other kind after an empty line starts a new list
        }
        if ((next_uli && !is_hrule(line, end - beg - indent)) || next_oli) {
            if (in_empty)
                has_inside_empty = true;
            if (indent == own_indent)
                break; // the next item of this list
            if (!sublist) {
                sublist = work->size;
                sublist_base = indent;
            }
        } else if (in_empty && indent == 0) {
            *flags |= LIST_ITEM_END;
            break;
        } else if (in_empty) {
            bufputc(work, '\n');
            has_inside_empty = true;
        }
        in_empty = false;
        const size_t strip = sublist ? std::min(indent, sublist_base) : indent;
        bufput(work, data + beg + strip, end - beg - strip);
        beg = end;
    }

    if (has_inside_empty)
        *flags |= LIST_ITEM_BLOCK;
    bool split = sublist && sublist < work->size;
    if (split && !nested_list_fits(md)) {
        // Deeper than the nesting limit allows: rather than let the nested
        // items vanish, keep their lines as plain text of this item.
        parse_inline(inter, md, work->data, work->size);
    } else {
        size_t head = split ? sublist : work->size;
        if (*flags & LIST_ITEM_BLOCK)
            parse_block(inter, md, work->data, head);
        else
            parse_inline(inter, md, work->data, head);
        if (split)
            parse_block(inter, md, work->data + sublist, work->size - sublist);
    }

    if (md->callbacks.list_item)
        md->callbacks.list_item(ob, inter, *flags, md->context);
    rndr_popbuf(md, BUFFER_SPAN);
    rndr_popbuf(md, BUFFER_SPAN);
    return beg;
}

} // namespace

size_t parse_list(buf* ob, sd_markdown* md, const uint8_t* data, size_t size, int flags)
{
    buf* work = rndr_newbuf(md, BUFFER_BLOCK);
    size_t i = 0;
    while (i < size) {
        size_t consumed = parse_listitem(work, md, data + i, size - i, &flags);
        i += consumed;
        if (!consumed || (flags & LIST_ITEM_END))
            break;
    }
    if (md->callbacks.list)
        md->callbacks.list(ob, work, flags, md->context);
    rndr_popbuf(md, BUFFER_BLOCK);
    return i;
}

} // namespace sm
