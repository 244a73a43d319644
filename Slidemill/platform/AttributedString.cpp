#include "platform/AttributedString.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace sm {

namespace {

// How many runs back a new run looks for an equal value to share: enough for
// the few kinds of runs that repeat in a list item or a line of code, small
// enough to keep appending cheap.
constexpr std::size_t attributeSharingReach = 8;

// How many distinct values one attribute edit remembers the result of.
constexpr std::size_t editedAttributesMemory = 8;

// An immutable value equal to the attributes: one this thread made recently
// when there is one. Texts are made element by element from the same few
// contexts (every footnote, every citation), so most strings share their
// values with the strings made just before them. Weak references: the
// memory keeps nothing alive. A new value takes the place of one no string
// holds any more before it pushes out one still in use: each footnote makes
// and drops several passing values, which would otherwise push out the
// values its strings keep before the next footnote could share them.
std::shared_ptr<const TextAttributes> recentlyMadeAttributes(TextAttributes attributes)
{
    constexpr std::size_t remembered = 8;
    thread_local std::array<std::weak_ptr<const TextAttributes>, remembered> recent;
    thread_local std::size_t next = 0;
    std::size_t place = remembered;
    for (std::size_t i = 0; i < remembered; ++i) {
        std::shared_ptr<const TextAttributes> value = recent[i].lock();
        if (!value) {
            if (place == remembered)
                place = i;
            continue;
        }
        if (*value == attributes)
            return value;
    }
    if (place == remembered) {
        place = next;
        next = (next + 1) % remembered;
    }
    auto made = std::make_shared<const TextAttributes>(std::move(attributes));
    recent[place] = made;
    return made;
}

} // namespace

TextRange TextRange::intersected(const TextRange& other) const
{
    const qsizetype start = std::max(location, other.location);
    const qsizetype stop = std::min(end(), other.end());
    return {start, std::max<qsizetype>(0, stop - start)};
}

AttributedString::AttributedString(const QString& text, const TextAttributes& attributes)
    : m_text(text)
{
    if (!m_text.isEmpty())
        m_runs.push_back({{0, m_text.size()}, recentlyMadeAttributes(attributes)});
}

TextRange AttributedString::clipped(TextRange r) const
{
    const qsizetype n = length();
    const qsizetype location = std::clamp<qsizetype>(r.location, 0, n);
    const qsizetype available = n - location;
    return {location, std::clamp<qsizetype>(r.length, 0, available)};
}

TextAttributes AttributedString::attributesAt(qsizetype index, TextRange* effectiveRange) const
{
    if (index < 0 || index >= length()) {
        if (effectiveRange)
            *effectiveRange = {length(), 0};
        return {};
    }
    // The last run that starts at or before the index.
    auto it = std::upper_bound(m_runs.begin(), m_runs.end(), index,
                               [](qsizetype i, const Run& run) { return i < run.range.location; });
    --it;
    if (effectiveRange)
        *effectiveRange = it->range;
    return it->attributes();
}

void AttributedString::enumerateRuns(TextRange range, const RunVisitor& visit) const
{
    range = clipped(range);
    if (range.isEmpty())
        return;
    // Layout walks a long text line by line: find the first run that meets
    // the range by halving, not by walking from the start.
    auto it = std::upper_bound(m_runs.begin(), m_runs.end(), range.location,
                               [](qsizetype i, const Run& run) { return i < run.range.end(); });
    for (; it != m_runs.end(); ++it) {
        if (it->range.location >= range.end())
            break;
        bool stop = false;
        visit(it->attributes(), it->range.intersected(range), stop);
        if (stop)
            return;
    }
}

void AttributedString::enumerateAttribute(TextAttributeKey key, TextRange range, const RunVisitor& visit) const
{
    const TextAttributes* first = nullptr;
    TextRange stretch;
    bool stopped = false;
    enumerateRuns(range, [&](const TextAttributes& attributes, TextRange r, bool& stop) {
        if (first && first->sameValue(key, attributes)) {
            stretch.length += r.length;
            return;
        }
        if (first) {
            visit(*first, stretch, stopped);
            if (stopped) {
                stop = true;
                return;
            }
        }
        first = &attributes;
        stretch = r;
    });
    if (first && !stopped)
        visit(*first, stretch, stopped);
}

AttributedString AttributedString::substring(TextRange range) const
{
    range = clipped(range);
    AttributedString result;
    result.m_text = m_text.mid(range.location, range.length);
    if (range.isEmpty())
        return result;
    auto it = std::upper_bound(m_runs.begin(), m_runs.end(), range.location,
                               [](qsizetype i, const Run& run) { return i < run.range.end(); });
    for (; it != m_runs.end() && it->range.location < range.end(); ++it) {
        const TextRange r = it->range.intersected(range);
        result.m_runs.push_back({{r.location - range.location, r.length}, it->sharedAttributes});
    }
    return result;
}

std::size_t AttributedString::splitAt(qsizetype position)
{
    if (position >= length())
        return m_runs.size();
    auto it = std::upper_bound(m_runs.begin(), m_runs.end(), position,
                               [](qsizetype i, const Run& run) { return i < run.range.location; });
    --it;
    const std::size_t index = std::size_t(it - m_runs.begin());
    if (it->range.location == position)
        return index;
    Run tail{{position, it->range.end() - position}, it->sharedAttributes};
    it->range.length = position - it->range.location;
    m_runs.insert(m_runs.begin() + std::ptrdiff_t(index) + 1, std::move(tail));
    return index + 1;
}

void AttributedString::normalize()
{
    std::vector<Run> runs;
    runs.reserve(m_runs.size());
    for (Run& run : m_runs) {
        if (run.range.length <= 0)
            continue;
        if (!runs.empty() && runs.back().hasSameAttributes(run))
            runs.back().range.length += run.range.length;
        else
            runs.push_back(std::move(run));
    }
    qsizetype location = 0;
    for (Run& run : runs) {
        run.range.location = location;
        location += run.range.length;
    }
    Q_ASSERT(location == m_text.size());
    m_runs = std::move(runs);
}

void AttributedString::shareAttributes(std::size_t first, std::size_t last)
{
    last = std::min(last, m_runs.size());
    for (std::size_t i = first; i < last; ++i) {
        std::shared_ptr<const TextAttributes>& attributes = m_runs[i].sharedAttributes;
        const std::size_t from = i > attributeSharingReach ? i - attributeSharingReach : 0;
        for (std::size_t j = i; j-- > from;) {
            const std::shared_ptr<const TextAttributes>& earlier = m_runs[j].sharedAttributes;
            if (earlier == attributes)
                break;
            if (*earlier == *attributes) {
                attributes = earlier;
                break;
            }
        }
    }
}

void AttributedString::ownText(qsizetype added)
{
    // The characters may lie in a block shared with other texts (the
    // Markdown parser decodes texts back to back into large blocks), and Qt
    // keeps the room before a shared text when it copies the text to change
    // it: a short text from late in a block would take most of the block's
    // size, for every element that styles it. Such a text, and one left
    // alone in a block far larger than itself, is copied at its own length,
    // with room for what is added, before it changes.
    const qsizetype needed = m_text.size() + added;
    if (m_text.isEmpty() || (m_text.isDetached() && m_text.capacity() <= 2 * needed + 64))
        return;
    QString own;
    own.reserve(needed);
    own.append(m_text);
    m_text = std::move(own);
}

void AttributedString::append(const AttributedString& other) { insert(length(), other); }

void AttributedString::append(const QString& text, const TextAttributes& attributes)
{
    insert(length(), AttributedString(text, attributes));
}

void AttributedString::insert(qsizetype index, const QString& text, const TextAttributes& attributes)
{
    insert(index, AttributedString(text, attributes));
}

void AttributedString::insert(qsizetype index, const AttributedString& other)
{
    if (other.isEmpty())
        return;
    index = std::clamp<qsizetype>(index, 0, length());
    if (&other == this) {
        const AttributedString copy = other;
        insert(index, copy);
        return;
    }
    ownText(other.length());
    if (index == length()) {
        // Appending: only the seam can need merging.
        const qsizetype offset = length();
        m_text.append(other.m_text);
        for (const Run& run : other.m_runs) {
            if (!m_runs.empty() && m_runs.back().hasSameAttributes(run)) {
                m_runs.back().range.length += run.range.length;
                continue;
            }
            m_runs.push_back({{run.range.location + offset, run.range.length}, run.sharedAttributes});
            shareAttributes(m_runs.size() - 1, m_runs.size());
        }
        return;
    }
    const std::size_t at = splitAt(index);
    m_runs.insert(m_runs.begin() + std::ptrdiff_t(at), other.m_runs.begin(), other.m_runs.end());
    m_text.insert(index, other.m_text);
    // The run after the inserted ones may now have an equal value nearby too.
    shareAttributes(at, at + other.m_runs.size() + 1);
    normalize();
}

void AttributedString::remove(TextRange range)
{
    range = clipped(range);
    if (range.isEmpty())
        return;
    const std::size_t first = splitAt(range.location);
    const std::size_t last = splitAt(range.end());
    m_runs.erase(m_runs.begin() + std::ptrdiff_t(first), m_runs.begin() + std::ptrdiff_t(last));
    ownText(0);
    m_text.remove(range.location, range.length);
    normalize();
}

void AttributedString::replace(TextRange range, const AttributedString& other)
{
    range = clipped(range);
    if (&other == this) {
        const AttributedString copy = other;
        replace(range, copy);
        return;
    }
    remove(range);
    insert(range.location, other);
}

void AttributedString::replace(TextRange range, const QString& text)
{
    range = clipped(range);
    TextAttributes attributes;
    if (!isEmpty()) {
        if (range.length > 0 || range.location == 0)
            attributes = attributesAt(range.location);
        else
            attributes = attributesAt(range.location - 1);
    }
    replace(range, AttributedString(text, attributes));
}

void AttributedString::editAttributes(TextRange range, const std::function<void(TextAttributes&)>& edit)
{
    range = clipped(range);
    if (range.isEmpty())
        return;
    const std::size_t first = splitAt(range.location);
    const std::size_t last = splitAt(range.end());
    // The runs' values may be shared with other runs and other strings: each
    // edited run gets a value of its own, one per distinct value edited (runs
    // that shared a value before share its edited one).
    struct Edited {
        std::shared_ptr<const TextAttributes> before;
        std::shared_ptr<const TextAttributes> after;
    };
    std::vector<Edited> edited;
    for (std::size_t i = first; i < last; ++i) {
        std::shared_ptr<const TextAttributes>& attributes = m_runs[i].sharedAttributes;
        const auto known = std::find_if(edited.begin(), edited.end(), [&](const Edited& e) { return e.before == attributes; });
        if (known != edited.end()) {
            attributes = known->after;
            continue;
        }
        TextAttributes changed = *attributes;
        edit(changed);
        if (edited.size() == editedAttributesMemory)
            edited.erase(edited.begin());
        std::shared_ptr<const TextAttributes> before = attributes;
        if (changed != *attributes)
            attributes = recentlyMadeAttributes(std::move(changed));
        edited.push_back({std::move(before), attributes});
    }
    shareAttributes(first, last + 1);
    normalize();
}

void AttributedString::squeeze()
{
    if (m_text.isDetached() && m_text.capacity() > m_text.size())
        m_text.squeeze();
    m_runs.shrink_to_fit();
}

void AttributedString::setAttributes(const TextAttributes& attributes, TextRange range)
{
    editAttributes(range, [&](TextAttributes& a) { a = attributes; });
}

void AttributedString::addAttributes(const TextAttributes& attributes, TextRange range)
{
    editAttributes(range, [&](TextAttributes& a) { a.merge(attributes); });
}

void AttributedString::removeAttribute(TextAttributeKey key, TextRange range)
{
    editAttributes(range, [&](TextAttributes& a) { a.remove(key); });
}

QString AttributedString::debugDescription() const
{
    QStringList parts;
    for (const Run& run : m_runs)
        parts << QStringLiteral("\"%1\" %2").arg(m_text.mid(run.range.location, run.range.length), run.attributes().debugDescription());
    return parts.join(QStringLiteral(" | "));
}

AttributedString componentsJoinedByAttributedString(const std::vector<AttributedString>& strings,
                                                    const AttributedString& separator)
{
    AttributedString result;
    for (std::size_t i = 0; i < strings.size(); ++i) {
        if (i > 0)
            result.append(separator);
        result.append(strings[i]);
    }
    return result;
}

} // namespace sm
