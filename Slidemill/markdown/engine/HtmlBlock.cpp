// HTML blocks: a block-level tag up to its closing tag, a comment, or <hr>.

#include "markdown/engine/BlockRecognizers.h"
#include "markdown/engine/BlockRules.h"

#include <cstring>

namespace sm {

namespace {

const char* const kBlockTags[kBlockTagCount] = {
    "p", "dl", "div", "math", "table", "ul", "del", "form", "blockquote", "figure", "ol", "fieldset",
    "h1", "h2", "h3", "h4", "h5", "h6", "pre", "script", "noscript", "style", "iframe", "ins",
};

constexpr size_t kLongestBlockTag = 10; // "blockquote"

// The index of the block tag named by the bytes, or -1.
int find_block_tag(const uint8_t* name, size_t size)
{
    for (size_t t = 0; t < kBlockTagCount; ++t) {
        const char* tag = kBlockTags[t];
        if (std::strlen(tag) != size)
            continue;
        size_t i = 0;
        while (i < size && ascii_lower(name[i]) == static_cast<uint8_t>(tag[i]))
            ++i;
        if (i == size)
            return static_cast<int>(t);
    }
    return -1;
}

// After a closing tag or comment at `i`: only spaces up to the line feed or
// the end. Returns the offset after that line (kNotFound when other bytes
// follow).
size_t end_of_blank_rest(const uint8_t* data, size_t size, size_t i)
{
    while (i < size && data[i] == ' ')
        ++i;
    if (i == size)
        return size;
    if (data[i] != '\n')
        return kNotFound;
    return i + 1;
}

// Whether "</tag>" followed by a blank rest of line stands at `at` (the
// "<"). Returns the block's end (with a following empty line) or kNotFound.
size_t closing_tag_end(const uint8_t* data, size_t size, size_t at, const char* tag, size_t tag_size)
{
    size_t i = at + 2;
    for (size_t k = 0; k < tag_size; ++k, ++i) {
        if (ascii_lower(data[i]) != static_cast<uint8_t>(tag[k]))
            return kNotFound;
    }
    if (data[i] != '>')
        return kNotFound;
    size_t end = end_of_blank_rest(data, size, i + 1);
    if (end == kNotFound)
        return end;
    if (end < size) {
        size_t empty = is_empty(data + end, size - end);
        end += empty;
    }
    return end;
}

// Searches the closing tag of block tag `t` opened at `beg`. In strict mode
// only closing tags on the opening line or at a line start count.
size_t find_block_end(block_text& text, size_t beg, int t, bool strict)
{
    const uint8_t* data = text.data;
    size_t size = text.size;
    const char* tag = kBlockTags[t];
    size_t tag_size = std::strlen(tag);
    size_t& no_close = text.no_close_from[t];
    size_t& no_line_start_close = text.no_line_start_close_from[t];

    size_t first_line_end = kNotFound;
    for (size_t i = beg + 1; i + 1 < size; ++i) {
        if (data[i] == '\n' && first_line_end == kNotFound)
            first_line_end = i;
        if (no_close != kNotFound && i >= no_close)
            break;
        if (strict && first_line_end != kNotFound && i > first_line_end && no_line_start_close != kNotFound &&
            i >= no_line_start_close)
            break;
        if (data[i] != '<' || data[i + 1] != '/')
            continue;
        if (i + tag_size + 3 >= size)
            break; // no room left for a closing tag of this name and a byte after it
        if (strict && first_line_end != kNotFound && data[i - 1] != '\n')
            continue;
        size_t end = closing_tag_end(data, size, i, tag, tag_size);
        if (end != kNotFound)
            return end;
    }

    if (strict) {
        size_t from = first_line_end == kNotFound ? size : first_line_end + 1;
        if (no_line_start_close == kNotFound || from < no_line_start_close)
            no_line_start_close = from;
    } else if (no_close == kNotFound || beg + 1 < no_close) {
        no_close = beg + 1;
    }
    return kNotFound;
}

// The offset of the next `needle` at or after `start`, using and updating
// the memo, or kNotFound.
size_t memo_search(search_memo& memo, const uint8_t* data, size_t size, size_t start, const char* needle)
{
    if (memo.answers(start))
        return memo.found;
    size_t needle_size = std::strlen(needle);
    size_t found = kNotFound;
    for (size_t i = start; i + needle_size <= size; ++i) {
        if (std::memcmp(data + i, needle, needle_size) == 0) {
            found = i;
            break;
        }
    }
    memo.remember(start, found);
    return found;
}

} // namespace

size_t parse_htmlblock(buf* ob, sd_markdown* md, block_text& text, size_t beg, bool render)
{
    const uint8_t* data = text.data + beg;
    size_t size = text.size - beg;
    if (size < 2 || data[0] != '<')
        return 0;

    // The name runs to the first space or ">"; a name longer than the
    // longest block tag cannot be one, so the scan stops there (a line of
    // "<!--" without either byte would otherwise be searched to the end of
    // the text, once per line).
    size_t i = 1;
    while (i < size && i <= kLongestBlockTag + 1 && data[i] != '>' && data[i] != ' ')
        ++i;
    int tag = i < size && (data[i] == '>' || data[i] == ' ') ? find_block_tag(data + 1, i - 1) : -1;

    size_t end = 0;
    if (tag < 0) {
        if (size > 5 && data[1] == '!' && data[2] == '-' && data[3] == '-') {
            // A comment: the first "-->" whose ">" stands at 5 or later.
            size_t close = memo_search(text.next_comment, text.data, text.size, beg + 3, "-->");
            if (close != kNotFound) {
                size_t after = end_of_blank_rest(text.data, text.size, close + 3);
                if (after != kNotFound)
                    end = after - beg;
            }
        } else if (size > 4 && (data[1] == 'h' || data[1] == 'H') && (data[2] == 'r' || data[2] == 'R')) {
            size_t close = memo_search(text.next_gt, text.data, text.size, beg + 3, ">");
            if (close != kNotFound && close + 1 < text.size) {
                size_t after = end_of_blank_rest(text.data, text.size, close + 1);
                if (after != kNotFound)
                    end = after - beg;
            }
        }
    } else {
        size_t found = find_block_end(text, beg, tag, true);
        const char* name = kBlockTags[tag];
        if (found == kNotFound && std::strcmp(name, "ins") != 0 && std::strcmp(name, "del") != 0)
            found = find_block_end(text, beg, tag, false);
        if (found != kNotFound)
            end = found - beg;
    }

    if (end && render && md->callbacks.html_block) {
        buf block = buffer_view(data, end);
        md->callbacks.html_block(ob, &block, md->context);
    }
    return end;
}

} // namespace sm
