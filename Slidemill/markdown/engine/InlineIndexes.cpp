#include "markdown/engine/InlineIndexes.h"

#include "markdown/engine/Engine.h"

#include <algorithm>
#include <cstring>

namespace sm {

namespace {

enum { POS_RBRACKET = 0,
       POS_GT = 1,
       POS_CLOSING_TAG = 2,
       POS_DOUBLE_DOLLAR = 3,
       POS_SUPERSCRIPT_END = 4 };

constexpr uint32_t kNoMatch = UINT32_MAX;

// The index of the first element not below `value`. Handlers ask about
// offsets mostly in increasing order, so the search gallops forward from
// where the previous one ended, and only falls back to a binary search of
// the whole vector when asked about an earlier offset.
size_t seek(const std::vector<uint32_t>& v, size_t value, size_t& cursor)
{
    size_t lo = 0, hi = v.size();
    if (cursor <= v.size() && (cursor == 0 || v[cursor - 1] < value)) {
        lo = cursor;
        size_t probe = lo, step = 1;
        while (probe < v.size() && v[probe] < value) {
            lo = probe + 1;
            probe = lo + step;
            step *= 2;
        }
        hi = std::min(probe + 1, v.size());
    }
    cursor = std::lower_bound(v.begin() + lo, v.begin() + hi, value) - v.begin();
    return cursor;
}

size_t first_at_or_after(const std::vector<uint32_t>& positions, size_t from, size_t& cursor)
{
    size_t i = seek(positions, from, cursor);
    return i == positions.size() ? kNotFound : positions[i];
}

} // namespace

inline_indexes::inline_indexes(const uint8_t* data, size_t size)
    : m_data(data)
    , m_size(size)
{
}

void inline_indexes::build_brackets()
{
    // One pass with a stack of open brackets. A "[" preceded by a backslash
    // is not counted by others, but a handler may still start from it; it
    // goes on the stack as a phantom that the next "]" closes without
    // using that "]" up.
    m_brackets_built = true;
    struct open_bracket {
        uint32_t index;
        bool phantom;
    };
    std::vector<open_bracket> stack;
    // memchr scans many bytes a step; brackets are rare in ordinary text.
    const uint8_t* const end = m_data + m_size;
    const auto next = [end](const uint8_t* from, uint8_t c) {
        const void* found = from < end ? std::memchr(from, c, size_t(end - from)) : nullptr;
        return found ? static_cast<const uint8_t*>(found) : end;
    };
    size_t opening = 0;
    for (const uint8_t* p = next(m_data, '['); p < end; p = next(p + 1, '['))
        ++opening;
    stack.reserve(opening);
    m_bracket_open.reserve(opening);
    m_bracket_match.reserve(opening);
    // The next "[" and the next "]", taken in the order they come.
    const uint8_t* open = next(m_data, '[');
    const uint8_t* close = next(m_data, ']');
    while (open < end || close < end) {
        const bool isOpening = open < close;
        const size_t i = size_t((isOpening ? open : close) - m_data);
        const bool escaped = i > 0 && m_data[i - 1] == '\\';
        if (isOpening) {
            stack.push_back({static_cast<uint32_t>(m_bracket_open.size()), escaped});
            m_bracket_open.push_back(static_cast<uint32_t>(i));
            m_bracket_match.push_back(kNoMatch);
            open = next(open + 1, '[');
            continue;
        }
        close = next(close + 1, ']');
        if (escaped)
            continue;
        while (!stack.empty() && stack.back().phantom) {
            m_bracket_match[stack.back().index] = static_cast<uint32_t>(i);
            stack.pop_back();
        }
        if (!stack.empty()) {
            m_bracket_match[stack.back().index] = static_cast<uint32_t>(i);
            stack.pop_back();
        }
    }
}

size_t inline_indexes::bracket_match(size_t open)
{
    if (!m_brackets_built)
        build_brackets();
    size_t i = seek(m_bracket_open, open, m_bracket_cursor);
    if (i < m_bracket_open.size() && m_bracket_open[i] == open && m_bracket_match[i] != kNoMatch)
        return m_bracket_match[i];
    return kNotFound;
}

const std::vector<uint32_t>& inline_indexes::positions_of(int kind)
{
    std::vector<uint32_t>& positions = m_positions[kind];
    if (m_positions_built[kind])
        return positions;
    m_positions_built[kind] = true;
    for (size_t i = 0; i < m_size; ++i) {
        switch (kind) {
        case POS_RBRACKET:
        case POS_GT:
            if (m_data[i] == (kind == POS_GT ? '>' : ']'))
                positions.push_back(static_cast<uint32_t>(i));
            break;
        case POS_SUPERSCRIPT_END:
            if (m_data[i] == ')' || (i > 0 && m_data[i - 1] == '\\'))
                positions.push_back(static_cast<uint32_t>(i));
            break;
        case POS_CLOSING_TAG:
            if (m_data[i] == '<' && i + 1 < m_size && m_data[i + 1] == '/' && (i == 0 || m_data[i - 1] != '\\'))
                positions.push_back(static_cast<uint32_t>(i));
            break;
        default:
            if (m_data[i] == '$' && i + 1 < m_size && m_data[i + 1] == '$')
                positions.push_back(static_cast<uint32_t>(i));
            break;
        }
    }
    return positions;
}

size_t inline_indexes::next_byte(uint8_t c, size_t from)
{
    int kind = c == '>' ? POS_GT : POS_RBRACKET;
    return first_at_or_after(positions_of(kind), from, m_position_cursor[kind]);
}

size_t inline_indexes::next_closing_tag(size_t from)
{
    return first_at_or_after(positions_of(POS_CLOSING_TAG), from, m_position_cursor[POS_CLOSING_TAG]);
}

size_t inline_indexes::next_double_dollar(size_t from)
{
    return first_at_or_after(positions_of(POS_DOUBLE_DOLLAR), from, m_position_cursor[POS_DOUBLE_DOLLAR]);
}

size_t inline_indexes::next_superscript_end(size_t from)
{
    return first_at_or_after(positions_of(POS_SUPERSCRIPT_END), from, m_position_cursor[POS_SUPERSCRIPT_END]);
}

void inline_indexes::build_backticks()
{
    m_backticks_built = true;
    for (size_t i = 0; i < m_size;) {
        if (m_data[i] != '`') {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < m_size && m_data[i] == '`')
            ++i;
        m_run_start.push_back(static_cast<uint32_t>(start));
        m_run_length.push_back(static_cast<uint32_t>(i - start));
    }
    m_run_suffix_max.resize(m_run_start.size());
    uint32_t longest = 0;
    for (size_t k = m_run_start.size(); k-- > 0;) {
        longest = std::max(longest, m_run_length[k]);
        m_run_suffix_max[k] = longest;
    }
}

size_t inline_indexes::backtick_run(size_t from, size_t n)
{
    if (!m_backticks_built)
        build_backticks();
    size_t count = m_run_start.size();
    size_t i = seek(m_run_start, from, m_run_cursor);
    // A run that started before `from` but reaches into it counts from `from`.
    if (i > 0) {
        size_t start = m_run_start[i - 1], length = m_run_length[i - 1];
        if (start + length > from && start + length - from >= n)
            return from;
    }
    // No long enough run anywhere after: answered at once. Otherwise the
    // walk stops at the closing run, and the span it closes takes the runs
    // walked over.
    if (i >= count || m_run_suffix_max[i] < n)
        return kNotFound;
    while (m_run_length[i] < n)
        ++i;
    return m_run_start[i];
}

size_t inline_indexes::longest_backtick_run(size_t from)
{
    if (!m_backticks_built)
        build_backticks();
    size_t i = seek(m_run_start, from, m_run_cursor);
    return i < m_run_start.size() ? m_run_suffix_max[i] : 0;
}

size_t inline_indexes::backtick_run_end(size_t at)
{
    if (!m_backticks_built)
        build_backticks();
    size_t i = seek(m_run_start, at + 1, m_run_cursor);
    if (i == 0)
        return at; // not in a run
    size_t end = m_run_start[i - 1] + m_run_length[i - 1];
    return end > at ? end : at;
}

bool inline_indexes::stops(scan_kind kind, size_t i) const
{
    uint8_t c = m_data[i];
    switch (kind) {
    case SCAN_LINK_DESTINATION:
        return c == ')' || ((c == '\'' || c == '"') && i > 0 && (m_data[i - 1] == ' ' || m_data[i - 1] == '\n'));
    case SCAN_TITLE_APOSTROPHE:
        return c == '\'';
    case SCAN_TITLE_QUOTE:
        return c == '"';
    case SCAN_LINK_TITLE:
        return c == ')';
    default:
        return c == '>' || c == '\'' || c == '"' || c == ' ' || c == '\n';
    }
}

size_t inline_indexes::scan(scan_kind kind, size_t from)
{
    std::vector<bool>& dead = m_dead[kind];
    size_t i = from;
    while (i < m_size) {
        if (!dead.empty() && dead[i])
            break;
        if (stops(kind, i))
            return i;
        i += m_data[i] == '\\' ? 2 : 1;
    }
    // Ran off the text, or onto a path that does: walk the same path again,
    // marking it up to the first mark, so that no position is walked by two
    // failing scans.
    if (dead.empty())
        dead.resize(m_size, false);
    for (i = from; i < m_size && !dead[i]; i += m_data[i] == '\\' ? 2 : 1)
        dead[i] = true;
    return kNotFound;
}

} // namespace sm
