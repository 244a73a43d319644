/*
 * Turns a processed offset into a caller's offset in two steps. The segment covering it gives the
 * normalized offset, then the skipped prefix and the CR LF pairs before that are added. Both lists
 * are binary-searched, so entries must arrive in ascending order after reset.
 */
#include "markdown/engine/SourceMap.h"

#include <algorithm>

namespace sm {

void sd_source_map::reset(size_t skipped_prefix)
{
    m_skipped_prefix = skipped_prefix;
    m_collapsed_line_ends.clear();
    m_segments.clear();
    m_processed_size = 0;
    m_source_size = skipped_prefix;
}

void sd_source_map::add_collapsed_line_end(size_t normalized_at)
{
    m_collapsed_line_ends.push_back(normalized_at);
}

void sd_source_map::add_segment(size_t processed, size_t normalized, bool identity)
{
    if (!m_segments.empty()) {
        segment& last = m_segments.back();
        // No processed byte came between the two calls, so the later origin wins: after a dropped
        // 10-byte header, (0, 0) becomes (0, 10).
        if (last.processed == processed) {
            last = {processed, normalized, identity};
            return;
        }
        if (identity && last.identity && normalized - last.normalized == processed - last.processed)
            return; // the same run goes on
    }
    m_segments.push_back({processed, normalized, identity});
}

void sd_source_map::set_sizes(size_t processed_size, size_t source_size)
{
    m_processed_size = processed_size;
    m_source_size = source_size;
}

size_t sd_source_map::normalized_to_source(size_t normalized) const
{
    // Strictly earlier pairs count: in "a\r\nb" the LF at 1 maps to the CR at 1, while "b" at 2
    // maps to 3.
    auto before = std::lower_bound(m_collapsed_line_ends.begin(), m_collapsed_line_ends.end(), normalized);
    return m_skipped_prefix + normalized + static_cast<size_t>(before - m_collapsed_line_ends.begin());
}

size_t sd_source_map::source_offset(size_t processed) const
{
    // Until set_sizes runs the processed size is 0, so every lookup ends here.
    if (processed >= m_processed_size || m_segments.empty())
        return m_source_size;
    auto after = std::upper_bound(m_segments.begin(), m_segments.end(), processed,
                                  [](size_t p, const segment& s) { return p < s.processed; });
    if (after == m_segments.begin())
        return normalized_to_source(processed);
    const segment& s = *(after - 1);
    size_t normalized = s.identity ? s.normalized + (processed - s.processed) : s.normalized;
    return std::min(normalized_to_source(normalized), m_source_size);
}

} // namespace sm
