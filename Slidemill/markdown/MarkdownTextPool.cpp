#include "markdown/MarkdownTextPool.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace sm {

namespace {

// UTF-16 units per block: large enough that the blocks' own bookkeeping is
// negligible, small enough that a few texts kept alive by a long-lived
// element hold little memory.
constexpr qsizetype kBlockUnits = 32 * 1024;

// Copies decoded text [in, end) to `out` (which may lie at or before `in`): line feeds
// become line separators and, with `collapseSpaces`, runs of two or more
// spaces and tabs one space. Answers the end of what it wrote.
char16_t* normalised(const char16_t* in, const char16_t* end, char16_t* out, bool collapseSpaces)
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

// Whether the eight bytes at `p` are printable ASCII that is copied as it
// stands: no control character, no byte above 0x7E and, when collapsing,
// no two spaces side by side and no space at the end (the next run may
// begin with one). Decided a word at a time, since most text is made of
// such runs.
bool isPlainRun(const std::uint8_t* p, bool collapseSpaces)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    // A byte below 0x20 or from 0x7F up sets the high bit of its lane in
    // one of the three terms; borrows and carries between lanes start only
    // at such bytes, so they can only make the answer "no" sooner.
    if ((((x - 0x20 * ones) | (x + ones) | x) & highs) != 0)
        return false;
    if (!collapseSpaces)
        return true;
    const std::uint64_t y = x ^ (0x20 * ones); // spaces become zero bytes
    const std::uint64_t spaces = ~(((y & ~highs) + ~highs) | y | ~highs);
    return (spaces & (spaces << 8)) == 0 && (spaces >> 56) == 0;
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

    // One pass widens ASCII and the two-byte sequences of the Latin and
    // Greek letters (the usual text) and normalises as it goes. From the
    // first other byte on, the decoder takes the rest: it is written at the
    // position its bytes came from, never before the write position, and
    // normalised in place from there. The pass stops only between
    // characters, and a run of spaces never crosses into the decoded part.
    const std::uint8_t* in = utf8;
    const std::uint8_t* const end = utf8 + size;
    char16_t* out = begin;
    while (in < end) {
        if (end - in >= 8 && isPlainRun(in, collapseSpaces)) {
            for (int i = 0; i < 8; ++i)
                out[i] = in[i];
            in += 8;
            out += 8;
            continue;
        }
        const std::uint8_t c = *in;
        if (c > ' ' && c < 0x80) {
            *out++ = c;
            ++in;
        } else if (c == '\n') {
            *out++ = char16_t(0x2028);
            ++in;
        } else if (c == ' ' || c == '\t') {
            ++in;
            if (collapseSpaces && in < end && (*in == ' ' || *in == '\t')) {
                while (in < end && (*in == ' ' || *in == '\t'))
                    ++in;
                *out++ = u' ';
            } else {
                *out++ = c;
            }
        } else if (c < 0x80) {
            *out++ = c;
            ++in;
        } else if (c >= 0xC2 && c <= 0xDF && end - in >= 2 && (in[1] & 0xC0) == 0x80) {
            *out++ = char16_t(((c & 0x1F) << 6) | (in[1] & 0x3F));
            in += 2;
        } else {
            char16_t* tail = begin + (in - utf8);
            const char16_t* tailEnd = reinterpret_cast<const char16_t*>(m_decoder.appendToBuffer(
                reinterpret_cast<QChar*>(tail),
                QByteArrayView(reinterpret_cast<const char*>(in), qsizetype(end - in))));
            out = normalised(tail, tailEnd, out, collapseSpaces);
            break;
        }
    }
    *out = u'\0';
    const qsizetype length = out - begin;
    m_used += length + 1;
    m_block.d->ref();
    return QString(QString::DataPointer(m_block.d, begin, length));
}

} // namespace sm
