/*
 * Pairs a linked list in order of use with a hash from key to list position, so that a lookup, a
 * move to the front and an eviction from the back need no scan. find() and insert() move the entry
 * they touch to the front, and insert() then trims from the back. One mutex guards list, hash and
 * running length, which must change together.
 */
#include "rendering/scripting/HighlightCache.h"

namespace sm {

HighlightCache::HighlightCache(qsizetype maximumCodeLength)
    : m_maximumCodeLength(maximumCodeLength)
{
}

std::optional<HighlightedCode> HighlightCache::find(const QString& language, const QString& code)
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_index.constFind(Key(language, code));
    if (it == m_index.constEnd())
        return std::nullopt;
    // Splicing relinks the node without copying it, so the iterators held in the index stay valid.
    m_entries.splice(m_entries.begin(), m_entries, *it);
    return (*it)->highlighted;
}

void HighlightCache::insert(const QString& language, const QString& code, HighlightedCode highlighted)
{
    if (code.size() > m_maximumCodeLength)
        return;
    const std::lock_guard lock(m_mutex);
    Key key(language, code);
    if (const auto it = m_index.constFind(key); it != m_index.constEnd()) {
        (*it)->highlighted = std::move(highlighted);
        m_entries.splice(m_entries.begin(), m_entries, *it);
        return;
    }
    m_entries.push_front({key, std::move(highlighted)});
    // The entry took its own copy of the key just before, so this one can be moved.
    m_index.insert(std::move(key), m_entries.begin());
    m_codeLength += code.size();
    evictOverBudget();
}

// Called with the mutex held. The entry's length and index key are taken off before the pop,
// because both are read through a reference into the node that the pop destroys.
void HighlightCache::evictOverBudget()
{
    while (m_codeLength > m_maximumCodeLength && !m_entries.empty()) {
        const Entry& oldest = m_entries.back();
        m_codeLength -= oldest.key.second.size();
        m_index.remove(oldest.key);
        m_entries.pop_back();
    }
}

qsizetype HighlightCache::codeLength() const
{
    const std::lock_guard lock(m_mutex);
    return m_codeLength;
}

qsizetype HighlightCache::count() const
{
    const std::lock_guard lock(m_mutex);
    return m_index.size();
}

} // namespace sm
