#include "model/SourcePositionMap.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace sm {

SourcePositionMap::SourcePositionMap(const QString& text)
{
    m_utf8Starts.reserve(std::size_t(text.size()) + 1);
    std::size_t byte = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        m_utf8Starts.push_back(byte);
        const char16_t u = text.at(i).unicode();
        if (QChar::isSurrogate(u))
            byte += 2; // a pair makes four bytes
        else
            byte += u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
    }
    m_utf8Starts.push_back(byte);
}

SourcePositionMap::SourcePositionMap(const QString& text, std::function<std::size_t(std::size_t)> processedToSourceBytes)
    : SourcePositionMap(text)
{
    m_processedToSourceBytes = std::move(processedToSourceBytes);
}

std::uint64_t SourcePositionMap::positionOfSourceByte(std::size_t byte) const
{
    // The first unit that starts at or after the byte.
    const auto it = std::lower_bound(m_utf8Starts.begin(), m_utf8Starts.end(), byte);
    if (it == m_utf8Starts.end())
        return textLength();
    return std::uint64_t(it - m_utf8Starts.begin());
}

std::uint64_t SourcePositionMap::position(std::uint64_t processedOffset) const
{
    if (!m_processedToSourceBytes)
        return std::min<std::uint64_t>(processedOffset, textLength());
    return positionOfSourceByte(m_processedToSourceBytes(std::size_t(processedOffset)));
}

} // namespace sm
