#include "markdown/MarkdownTextPool.h"

#include <algorithm>
#include <new>

namespace sm {

namespace {

// UTF-16 units per block: large enough that the blocks' own bookkeeping is
// negligible, small enough that a few texts kept alive by a long-lived
// element hold little memory.
constexpr qsizetype kBlockUnits = 32 * 1024;

// Copies [in, end) to `out` (which may lie at or before `in`): line feeds
// become line separators and, with `collapseSpaces`, runs of two or more
// spaces and tabs one space. Answers the end of what it wrote.
template <class Unit>
char16_t* normalised(const Unit* in, const Unit* end, char16_t* out, bool collapseSpaces)
{
    while (in < end) {
        const char16_t c = char16_t(*in++);
        if (c == u'\n') {
            *out++ = char16_t(0x2028);
        } else if (collapseSpaces && (c == u' ' || c == u'\t') && in < end && (*in == ' ' || *in == '\t')) {
            while (in < end && (*in == ' ' || *in == '\t'))
                ++in;
            *out++ = u' ';
        } else {
            *out++ = c;
        }
    }
    return out;
}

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

    // Plain ASCII, the usual case, is widened and normalised in one pass;
    // from the first other byte on, the decoder takes the rest (behind
    // the write position, so it is normalised in place). A run of spaces
    // never crosses from one part into the other.
    std::size_t ascii = 0;
    while (ascii < size && utf8[ascii] < 0x80)
        ++ascii;
    char16_t* out = normalised(utf8, utf8 + ascii, begin, collapseSpaces);
    if (ascii < size) {
        char16_t* tail = begin + ascii;
        const char16_t* tailEnd = reinterpret_cast<const char16_t*>(m_decoder.appendToBuffer(
            reinterpret_cast<QChar*>(tail),
            QByteArrayView(reinterpret_cast<const char*>(utf8 + ascii), qsizetype(size - ascii))));
        out = normalised(tail, tailEnd, out, collapseSpaces);
    }
    *out = u'\0';
    const qsizetype length = out - begin;
    m_used += length + 1;
    m_block.d->ref();
    return QString(QString::DataPointer(m_block.d, begin, length));
}

} // namespace sm
