#include "markdown/engine/InlineIndexes.h"

#include "markdown/engine/Engine.h"

#include <algorithm>

namespace sm {

namespace {

enum { POS_RBRACKET = 0, POS_GT = 1, POS_CLOSING_TAG = 2, POS_DOUBLE_DOLLAR = 3, POS_SUPERSCRIPT_END = 4 };

size_t first_at_or_after(const std::vector<size_t>& positions, size_t from)
{
    auto it = std::lower_bound(positions.begin(), positions.end(), from);
    return it == positions.end() ? inline_indexes::npos : *it;
}

} // namespace

inline_indexes::inline_indexes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

void inline_indexes::build_brackets()
{
    // One pass with a stack of open brackets. A "[" preceded by a backslash
    // is not counted by others, but a handler may still start from it; it
    // goes on the stack as a phantom that the next "]" closes without
    // using that "]" up.
    m_brackets_built = true;
    struct open_bracket {
        size_t index;
        bool phantom;
    };
    std::vector<open_bracket> stack;
    for (size_t i = 0; i < m_size; ++i) {
        uint8_t c = m_data[i];
        if (c != '[' && c != ']')
            continue;
        bool escaped = i > 0 && m_data[i - 1] == '\\';
        if (c == '[') {
            stack.push_back({m_bracket_open.size(), escaped});
            m_bracket_open.push_back(i);
            m_bracket_match.push_back(npos);
            continue;
        }
        if (escaped)
            continue;
        while (!stack.empty() && stack.back().phantom) {
            m_bracket_match[stack.back().index] = i;
            stack.pop_back();
        }
        if (!stack.empty()) {
            m_bracket_match[stack.back().index] = i;
            stack.pop_back();
        }
    }
}

size_t inline_indexes::bracket_match(size_t open)
{
    if (!m_brackets_built)
        build_brackets();
    auto it = std::lower_bound(m_bracket_open.begin(), m_bracket_open.end(), open);
    if (it != m_bracket_open.end() && *it == open)
        return m_bracket_match[it - m_bracket_open.begin()];
    return npos;
}

const std::vector<size_t>& inline_indexes::positions_of(int kind)
{
    std::vector<size_t>& positions = m_positions[kind];
    if (m_positions_built[kind])
        return positions;
    m_positions_built[kind] = true;
    for (size_t i = 0; i < m_size; ++i) {
        switch (kind) {
        case POS_RBRACKET:
        case POS_GT:
            if (m_data[i] == (kind == POS_GT ? '>' : ']'))
                positions.push_back(i);
            break;
        case POS_SUPERSCRIPT_END:
            if (m_data[i] == ')' || (i > 0 && m_data[i - 1] == '\\'))
                positions.push_back(i);
            break;
        case POS_CLOSING_TAG:
            if (m_data[i] == '<' && i + 1 < m_size && m_data[i + 1] == '/' && (i == 0 || m_data[i - 1] != '\\'))
                positions.push_back(i);
            break;
        default:
            if (m_data[i] == '$' && i + 1 < m_size && m_data[i + 1] == '$')
                positions.push_back(i);
            break;
        }
    }
    return positions;
}

size_t inline_indexes::next_byte(uint8_t c, size_t from)
{
    return first_at_or_after(positions_of(c == '>' ? POS_GT : POS_RBRACKET), from);
}

size_t inline_indexes::next_closing_tag(size_t from)
{
    return first_at_or_after(positions_of(POS_CLOSING_TAG), from);
}

size_t inline_indexes::next_double_dollar(size_t from)
{
    return first_at_or_after(positions_of(POS_DOUBLE_DOLLAR), from);
}

size_t inline_indexes::next_superscript_end(size_t from)
{
    return first_at_or_after(positions_of(POS_SUPERSCRIPT_END), from);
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
        m_run_start.push_back(start);
        m_run_length.push_back(i - start);
    }
    m_run_suffix_max.resize(m_run_start.size());
    size_t longest = 0;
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
    size_t i = std::lower_bound(m_run_start.begin(), m_run_start.end(), from) - m_run_start.begin();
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
        return npos;
    while (m_run_length[i] < n)
        ++i;
    return m_run_start[i];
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
            return npos;
        if (stops(kind, i))
            return i;
        i += m_data[i] == '\\' ? 2 : 1;
    }
    // Ran off the text: walk the same path again, marking it.
    if (dead.empty())
        dead.resize(m_size, false);
    for (i = from; i < m_size && !dead[i]; i += m_data[i] == '\\' ? 2 : 1)
        dead[i] = true;
    return npos;
}

} // namespace sm
