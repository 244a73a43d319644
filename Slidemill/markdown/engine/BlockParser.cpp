// Block parsing: splits a text into blocks, tries the rules in their fixed
// order at each block start, and hands inline content to parse_inline.

#include "markdown/engine/BlockRecognizers.h"
#include "markdown/engine/BlockRules.h"
#include "markdown/engine/CharacterClasses.h"

namespace sm {

namespace {

// "# Title #": the hashes give the level; closing hashes and spaces go.
size_t parse_atxheader(buf* ob, sd_markdown* md, const uint8_t* data, size_t size)
{
    // Expects a line that is_atxheader accepted. "## Hi ##" gives level 2, text from 3 to 5, and 8
    // bytes consumed; a line feed after it is left for the next round of parse_block.
    size_t level = 0;
    while (level < size && level < 6 && data[level] == '#')
        ++level;
    size_t i = level;
    while (i < size && data[i] == ' ')
        ++i;
    size_t end = i;
    while (end < size && data[end] != '\n')
        ++end;
    size_t skip = end;
    while (end && data[end - 1] == '#')
        --end;
    while (end && data[end - 1] == ' ')
        --end;
    // Trimming runs back past the start of the text when there is none: "# #" has i = 2 but end =
    // 1. Such a header is consumed without a callback.
    if (end > i) {
        buf* work = rndr_newbuf(md, BUFFER_SPAN);
        parse_inline(work, md, data + i, end - i);
        if (md->callbacks.header)
            md->callbacks.header(ob, work, static_cast<int>(level), md->context);
        rndr_popbuf(md, BUFFER_SPAN);
    }
    return skip;
}

// Answers 0 when the first line is no fence, which lets parse_block try its next rule.
size_t parse_fencedcode(buf* ob, sd_markdown* md, const uint8_t* data, size_t size)
{
    bool whole_info = md->extensions & EXT_WHOLE_FENCE_INFO;
    size_t info_begin = 0, info_size = 0;
    size_t beg = is_codefence(data, size, whole_info, &info_begin, &info_size);
    if (!beg)
        return 0;

    buf* work = rndr_newbuf(md, BUFFER_BLOCK);
    while (beg < size) {
        size_t closing_info_begin = 0, closing_info_size = 0;
        size_t fence_end = is_codefence(data + beg, size - beg, whole_info, &closing_info_begin, &closing_info_size);
        // A fence line that carries info doesn't close the block but is kept as code. With no
        // closing fence the code runs to the end of the text.
        if (fence_end && closing_info_size == 0) {
            beg += fence_end;
            break;
        }
        size_t end = beg + line_end(data + beg, size - beg);
        if (is_empty(data + beg, end - beg))
            bufputc(work, '\n');
        else
            bufput(work, data + beg, end - beg);
        beg = end;
    }
    // The last line of the text may lack its line feed; code that isn't empty is handed over
    // ending in one.
    if (work->size && work->data[work->size - 1] != '\n')
        bufputc(work, '\n');
    // The info is a view into the source and null when the fence has none, so the callback must
    // handle both.
    if (md->callbacks.code_block) {
        buf info = buffer_view(data + info_begin, info_size);
        md->callbacks.code_block(ob, work, info_size ? &info : nullptr, md->context);
    }
    rndr_popbuf(md, BUFFER_BLOCK);
    return beg;
}

// The quote's lines without their prefixes, block-parsed. The inner text is
// gathered in a private buffer (not a pooled one, so that the nesting count
// stays one buffer per quote).
size_t parse_blockquote(buf* ob, sd_markdown* md, const uint8_t* data, size_t size)
{
    buf* out = rndr_newbuf(md, BUFFER_BLOCK);
    owned_buffer gathered(256);
    buf& inner = gathered.b;
    size_t beg = 0, end = 0;
    while (beg < size) {
        end = beg + line_end(data + beg, size - beg);
        size_t pre = prefix_quote(data + beg, end - beg);
        if (pre) {
            beg += pre;
        } else if (is_hrule(data + beg, end - beg)) {
            // A rule never joins the quote as a lazy line (it would underline
            // the quote's last line into a header); it separates slides.
            end = beg;
            break;
        } else if (is_empty(data + beg, end - beg) &&
                   (end >= size || (!prefix_quote(data + end, size - end) && !is_empty(data + end, size - end)))) {
            break; // the empty line ends the quote and goes with it
        }
        // A line without a prefix still joins the quote if it isn't empty. "> a", "b", an empty
        // line and "c" gather "a" and "b", and the quote ends just before "c".
        if (beg < end)
            bufput(&inner, data + beg, end - beg);
        beg = end;
    }
    // The gathered text is a document of its own, so positions reported inside the quote count
    // from the start of that text, not from the outer source.
    parse_block(out, md, inner.data, inner.size);
    if (md->callbacks.quote_block)
        md->callbacks.quote_block(ob, out, md->context);
    rndr_popbuf(md, BUFFER_BLOCK);
    return end;
}

// Empty lines don't end the block; the first line that has text but no code prefix does, and it is
// left unconsumed.
size_t parse_blockcode(buf* ob, sd_markdown* md, const uint8_t* data, size_t size)
{
    buf* work = rndr_newbuf(md, BUFFER_BLOCK);
    size_t beg = 0;
    while (beg < size) {
        size_t end = beg + line_end(data + beg, size - beg);
        size_t pre = prefix_code(data + beg, end - beg);
        if (pre)
            beg += pre;
        else if (!is_empty(data + beg, end - beg))
            break;
        if (beg < end) {
            if (is_empty(data + beg, end - beg))
                bufputc(work, '\n');
            else
                bufput(work, data + beg, end - beg);
        }
        beg = end;
    }
    // Empty lines at the end were consumed but aren't part of the code: all final line feeds go
    // and one is put back.
    while (work->size && work->data[work->size - 1] == '\n')
        work->size--;
    bufputc(work, '\n');
    if (md->callbacks.code_block)
        md->callbacks.code_block(ob, work, nullptr, md->context);
    rndr_popbuf(md, BUFFER_BLOCK);
    return beg;
}

// The offset is where the paragraph starts in the text given to parse_block. It is passed through
// to the callback and plays no part in the parsing.
void render_paragraph_text(buf* ob, sd_markdown* md, const uint8_t* data, size_t size, size_t offset)
{
    buf* work = rndr_newbuf(md, BUFFER_BLOCK);
    parse_inline(work, md, data, size);
    if (md->callbacks.paragraph)
        md->callbacks.paragraph(ob, work, md->context, offset);
    rndr_popbuf(md, BUFFER_BLOCK);
}

// Lines up to an empty line, a setext underline (the paragraph then ends in
// a header) or a line that starts another block.
size_t parse_paragraph(buf* ob, sd_markdown* md, block_text& text, const uint8_t* data, size_t size, size_t offset)
{
    // Two positions are kept: i is where the paragraph's text stops and end is where the next
    // block starts. They differ when the loop stops at an empty line or an underline, which is
    // consumed without being text.
    size_t i = 0, end = 0;
    int level = 0;
    while (i < size) {
        end = i + line_end(data + i, size - i);
        if (is_empty(data + i, size - i))
            break;
        if ((level = is_headerline(data + i, size - i)) != 0)
            break;
        // Setting end back to i leaves this line unconsumed, so parse_block meets it as the start
        // of its own block.
        if (is_atxheader(md, data + i, size - i) || is_hrule(data + i, size - i) || prefix_quote(data + i, size - i)) {
            end = i;
            break;
        }
        // With EXT_LAX_SPACING a list, HTML block or code fence may follow a paragraph directly;
        // without it, such a line stays in the paragraph until an empty line or another stop.
        if ((md->extensions & EXT_LAX_SPACING) && !is_ascii_alnum(data[i])) {
            if (prefix_oli(data + i, size - i) || prefix_uli(data + i, size - i)) {
                end = i;
                break;
            }
            if (data[i] == '<' && md->callbacks.html_block && parse_htmlblock(ob, md, text, offset + i, false)) {
                end = i;
                break;
            }
            // Null pointers for the info: what matters here is whether the line is a fence.
            if ((md->extensions & EXT_FENCED_CODE) &&
                is_codefence(data + i, size - i, md->extensions & EXT_WHOLE_FENCE_INFO, nullptr, nullptr)) {
                end = i;
                break;
            }
        }
        i = end;
    }

    size_t work_size = i;
    while (work_size && data[work_size - 1] == '\n')
        --work_size;

    if (!level) {
        render_paragraph_text(ob, md, data, work_size, offset);
        return end;
    }

    // An underline makes a header of the last line alone, and the lines above it become a
    // paragraph first. For "a", "b", "===" the sizes are work_size 3, header_begin 2 and before 1:
    // paragraph "a", then header "b".
    size_t header_begin = work_size;
    while (header_begin && data[header_begin - 1] != '\n')
        --header_begin;
    if (header_begin) {
        size_t before = header_begin;
        while (before && data[before - 1] == '\n')
            --before;
        render_paragraph_text(ob, md, data, before, offset);
    }
    buf* header = rndr_newbuf(md, BUFFER_SPAN);
    parse_inline(header, md, data + header_begin, work_size - header_begin);
    if (md->callbacks.header)
        md->callbacks.header(ob, header, level, md->context);
    rndr_popbuf(md, BUFFER_SPAN);
    return end;
}

} // namespace

// Applies the paragraph rule once, without trying the other block rules first. The result may be
// less than size; what remains is up to the caller.
size_t render_paragraph(buf* ob, sd_markdown* md, const uint8_t* data, size_t size)
{
    block_text text(data, size);
    return parse_paragraph(ob, md, text, data, size, 0);
}

// Called again by parse_blockquote for the text inside a quote. The nesting check bounds that
// recursion: past the limit the text is dropped without output.
void parse_block(buf* ob, sd_markdown* md, const uint8_t* data, size_t size)
{
    if (size == 0 || nesting_exceeded(md))
        return;
    // Made once for the whole text and shared by the HTML checks here and in parse_paragraph,
    // which is why those take an offset into the text instead of a pointer.
    block_text text(data, size);
    size_t beg = 0;
    while (beg < size) {
        const uint8_t* txt = data + beg;
        size_t rest = size - beg;
        size_t consumed = 0;
        // The first rule that accepts wins, so the order carries meaning. Rules are tried before
        // lists, so that "* * *" is a rule and not a list item, and empty lines before indented
        // code. The branches with an empty body did their work in the condition, where 0 passes
        // the block on to the next rule.
        if (is_atxheader(md, txt, rest)) {
            consumed = parse_atxheader(ob, md, txt, rest);
        } else if (txt[0] == '<' && md->callbacks.html_block && (consumed = parse_htmlblock(ob, md, text, beg, true))) {
        } else if ((consumed = is_empty(txt, rest))) {
        } else if (is_hrule(txt, rest)) {
            if (md->callbacks.horizontal_rule)
                md->callbacks.horizontal_rule(ob, md->context, beg);
            consumed = line_end(txt, rest);
        } else if ((md->extensions & EXT_FENCED_CODE) && (consumed = parse_fencedcode(ob, md, txt, rest))) {
        } else if ((md->extensions & EXT_TABLES) && (consumed = parse_table(ob, md, txt, rest))) {
        } else if (prefix_quote(txt, rest)) {
            consumed = parse_blockquote(ob, md, txt, rest);
        } else if (prefix_code(txt, rest)) {
            consumed = parse_blockcode(ob, md, txt, rest);
        } else if (prefix_uli(txt, rest)) {
            consumed = parse_list(ob, md, txt, rest, 0);
        } else if (prefix_oli(txt, rest)) {
            consumed = parse_list(ob, md, txt, rest, LIST_ORDERED);
        } else if ((md->extensions & EXT_SLIDE_COMMANDS) && (consumed = parse_command_line(ob, md, txt, rest))) {
        }
        // A rule that took nothing leaves the block to the paragraph rule,
        // and a paragraph takes at least its first line: the loop always
        // advances.
        if (!consumed)
            consumed = parse_paragraph(ob, md, text, txt, rest, beg);
        // Last resort if the paragraph rule took nothing too: the line is skipped without output,
        // since beg would otherwise stay put and the loop never end.
        if (!consumed)
            consumed = line_end(txt, rest);
        beg += consumed;
    }
}

} // namespace sm
