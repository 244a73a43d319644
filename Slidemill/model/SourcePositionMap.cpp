#include "model/SourcePositionMap.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace sm {

namespace {

// The UTF-8 bytes of one UTF-16 unit: each half of a surrogate pair counts
// two of the pair's four.
std::size_t utf8Bytes(char16_t unit)
{
    if (QChar::isSurrogate(unit))
        return 2;
    return unit < 0x80 ? 1 : unit < 0x800 ? 2
                                          : 3;
}

} // namespace

SourcePositionMap::SourcePositionMap(const QString& text)
    : m_text(text)
{
    m_checkpoints.reserve(std::size_t(text.size() / UnitsPerCheckpoint) + 1);
    std::size_t byte = 0;
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i % UnitsPerCheckpoint == 0)
            m_checkpoints.push_back(byte);
        byte += utf8Bytes(units[i]);
    }
    m_bytes = byte;
}

SourcePositionMap::SourcePositionMap(const QString& text, std::function<std::size_t(std::size_t)> processedToSourceBytes)
    : SourcePositionMap(text)
{
    m_processedToSourceBytes = std::move(processedToSourceBytes);
}

std::uint64_t SourcePositionMap::positionOfSourceByte(std::size_t byte) const
{
    if (byte >= m_bytes || m_checkpoints.empty())
        return textLength();
    // The last checkpoint at or before the byte, then unit by unit to the
    // first unit that starts at or after it.
    const auto after = std::upper_bound(m_checkpoints.begin(), m_checkpoints.end(), byte);
    const std::size_t checkpoint = std::size_t(after - m_checkpoints.begin()) - 1;
    qsizetype unit = qsizetype(checkpoint) * UnitsPerCheckpoint;
    std::size_t start = m_checkpoints[checkpoint];
    const char16_t* units = reinterpret_cast<const char16_t*>(m_text.constData());
    while (start < byte && unit < m_text.size())
        start += utf8Bytes(units[unit++]);
    return std::uint64_t(unit);
}

std::uint64_t SourcePositionMap::position(std::uint64_t processedOffset) const
{
    if (!m_processedToSourceBytes)
        return std::min<std::uint64_t>(processedOffset, textLength());
    return positionOfSourceByte(m_processedToSourceBytes(std::size_t(processedOffset)));
}

} // namespace sm
