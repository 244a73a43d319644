// The inline dispatch: plain runs go out in one piece, and each active byte
// goes to its handler.

#include "markdown/engine/Inline.h"
#include "markdown/engine/InlineIndexes.h"

namespace sm {

namespace {

// Scanning work each text allows its open-ended searches (the delimiter
// searches of emphasis and emoji, and the hashing of reference names), per
// byte of the text, on top of a small floor. Ordinary text needs a fraction
// of it; only texts built to make every search run to the end exhaust it,
// and then their remaining constructs stay plain.
constexpr size_t kScanBudgetPerByte = 64;
constexpr size_t kScanBudgetFloor = 4096;
// Bytes of refused spans a text parsed from block level allows, per byte of
// the text, on top of a small floor: room for a callback to refuse every
// span of an ordinary text, its nested spans included.
constexpr size_t kRefusedSpanBytesPerByte = 2;
constexpr size_t kRefusedSpanFloor = 256;

const inline_handler kHandlers[MD_CHAR_COUNT] = {
    nullptr,
    &char_emphasis,
    &char_codespan,
    &char_linebreak,
    &char_link,
    &char_langle_tag,
    &char_escape,
    &char_entity,
    &char_autolink_url,
    &char_autolink_email,
    &char_autolink_www,
    &char_superscript,
    &char_emoji,
    &char_math,
};

void run_handlers(buf* ob, sd_markdown* md, inline_text& text)
{
    const uint8_t* data = text.data;
    const size_t size = text.size;
    size_t start = 0, scan = 0;
    while (start < size) {
        while (scan < size && md->active_chars[data[scan]] == MD_CHAR_NONE)
            ++scan;
        emit_plain(ob, md, data + start, scan - start);
        if (scan >= size)
            break;
        size_t consumed = kHandlers[md->active_chars[data[scan]]](ob, md, text, scan);
        if (consumed) {
            scan += consumed;
            start = scan;
        } else {
            start = scan;
            ++scan;
        }
    }
}

} // namespace

inline_text::inline_text(const uint8_t* d, size_t s, size_t& refused_spans)
    : data(d)
    , size(s)
    , delimiter_budget(kScanBudgetFloor + kScanBudgetPerByte * s)
    , name_budget(kScanBudgetFloor + kScanBudgetPerByte * s)
    , refused_span_budget(refused_spans)
{
}

inline_text::~inline_text() = default;

inline_indexes& inline_text::index()
{
    if (!indexes)
        indexes = std::make_unique<inline_indexes>(data, size);
    return *indexes;
}

void emit_plain(buf* ob, sd_markdown* md, const uint8_t* data, size_t size)
{
    if (md->callbacks.plain_text) {
        buf run = buffer_view(data, size);
        md->callbacks.plain_text(ob, &run, md->context);
    } else {
        bufput(ob, data, size);
    }
}

void parse_inline(buf* ob, sd_markdown* md, const uint8_t* data, size_t size)
{
    if (size == 0 || nesting_exceeded(md))
        return;
    size_t refused_spans = kRefusedSpanFloor + kRefusedSpanBytesPerByte * size;
    inline_text text(data, size, refused_spans);
    run_handlers(ob, md, text);
}

void parse_span(buf* ob, sd_markdown* md, inline_text& text, const uint8_t* data, size_t size)
{
    if (size == 0 || nesting_exceeded(md))
        return;
    inline_text span(data, size, text.refused_span_budget);
    run_handlers(ob, md, span);
}

} // namespace sm
