#include "markdown/MarkdownTextPool.h"

#include <algorithm>
#include <new>

namespace sm {

namespace {

// UTF-16 units per block: large enough that the blocks' own bookkeeping is
// negligible, small enough that a few texts kept alive by a long-lived
// element hold little memory.
constexpr qsizetype kBlockUnits = 32 * 1024;

} // namespace

MarkdownTextPool::MarkdownTextPool()
    : m_block(nullptr, nullptr, 0),
      m_decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless)
{
}

void MarkdownTextPool::reserve(qsizetype units)
{
    if (m_block.d && m_used + units + 1 <= m_block.d->constAllocatedCapacity())
        return;
    auto [header, data] = QTypedArrayData<char16_t>::allocate(std::max(kBlockUnits, units + 1));
    if (!header || !data)
        throw std::bad_alloc();
    // The previous block lives on in the texts that refer to it.
    m_block = QString::DataPointer(header, data, 0);
    m_used = 0;
}

QString MarkdownTextPool::text(const std::uint8_t* utf8, std::size_t size, bool collapseSpaces)
{
    if (size == 0)
        return QString();
    // A UTF-8 sequence never decodes to more UTF-16 units than it has bytes.
    reserve(qsizetype(size));
    char16_t* const begin = m_block.ptr + m_used;
    char16_t* out = begin;

    // Plain ASCII, the usual case, is widened and normalised in one pass;
    // from the first other byte on, the decoder takes the rest.
    std::size_t ascii = 0;
    while (ascii < size && utf8[ascii] < 0x80)
        ++ascii;
    const char16_t* tail = nullptr;
    const char16_t* tailEnd = nullptr;
    if (ascii < size) {
        char16_t* at = begin + ascii;
        tail = at;
        tailEnd = reinterpret_cast<const char16_t*>(m_decoder.appendToBuffer(
            reinterpret_cast<QChar*>(at),
            QByteArrayView(reinterpret_cast<const char*>(utf8 + ascii), qsizetype(size - ascii))));
    }

    // One loop over the ASCII bytes, then over the decoded units (which lie
    // at or after the write position, so normalising in place is safe).
    std::size_t i = 0;
    const char16_t* t = tail;
    const auto atEnd = [&] { return i >= ascii && (!tail || t >= tailEnd); };
    const auto next = [&]() -> char16_t { return i < ascii ? char16_t(utf8[i++]) : *t++; };
    while (!atEnd()) {
        const char16_t c = next();
        if (collapseSpaces && (c == u' ' || c == u'\t')) {
            std::size_t run = 1;
            char16_t following = 0;
            bool more = false;
            while (!atEnd()) {
                following = next();
                if (following != u' ' && following != u'\t') {
                    more = true;
                    break;
                }
                ++run;
            }
            *out++ = run > 1 ? u' ' : c;
            if (more)
                *out++ = following == u'\n' ? char16_t(0x2028) : following;
            continue;
        }
        *out++ = c == u'\n' ? char16_t(0x2028) : c;
    }
    *out = u'\0';
    const qsizetype length = out - begin;
    m_used += length + 1;
    m_block.d->ref();
    return QString(QString::DataPointer(m_block.d, begin, length));
}

} // namespace sm
