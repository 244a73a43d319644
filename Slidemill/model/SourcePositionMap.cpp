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

namespace {
// One line of the processed text and where it came from.
struct ProcessedLine {
    std::size_t processedStart;
    std::size_t sourceByteStart; // of the original line, in UTF-8 bytes
    std::size_t sourceByteLength;
    bool emptied; // a link-reference definition, left blank
};

bool isBlankLine(const QByteArray& line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' '; });
}
} // namespace

SourcePositionMap SourcePositionMap::reconstructed(const QString& text, std::size_t metadataLines)
{
    SourcePositionMap map(text);
    const QByteArray utf8 = text.toUtf8();
    static const QRegularExpression footnoteDefinition(QStringLiteral("^ {0,3}\\[\\^[^\\]\\n]+\\]:"));
    static const QRegularExpression linkDefinition(QStringLiteral("^ {0,3}\\[[^\\]\\n]*\\]: *<?[^ \\n]+"));

    // Split into lines with their line ends (LF, CR LF, lone CR).
    struct SourceLine {
        std::size_t start;
        std::size_t length;
        std::size_t next;
    };
    std::vector<SourceLine> lines;
    std::size_t pos = utf8.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < std::size_t(utf8.size())) {
        std::size_t end = pos;
        while (end < std::size_t(utf8.size()) && utf8[end] != '\n' && utf8[end] != '\r')
            ++end;
        std::size_t next = end;
        if (next < std::size_t(utf8.size()))
            next += (utf8[next] == '\r' && next + 1 < std::size_t(utf8.size()) && utf8[next + 1] == '\n') ? 2 : 1;
        lines.push_back({pos, end - pos, next});
        pos = next;
    }

    auto processed = std::make_shared<std::vector<ProcessedLine>>();
    std::size_t offset = 0;
    for (std::size_t i = std::min(metadataLines, lines.size()); i < lines.size(); ++i) {
        const QByteArray body = utf8.mid(qsizetype(lines[i].start), qsizetype(lines[i].length));
        const QString bodyText = QString::fromUtf8(body);
        if (footnoteDefinition.match(bodyText).hasMatch()) {
            // The definition runs through its first blank line.
            std::size_t j = i + 1;
            while (j < lines.size() && !isBlankLine(utf8.mid(qsizetype(lines[j].start), qsizetype(lines[j].length))))
                ++j;
            i = j;
            continue;
        }
        const bool emptied = linkDefinition.match(bodyText).hasMatch();
        std::size_t width = 0;
        if (!emptied)
            for (char c : body)
                width += c == '\t' ? 4 - width % 4 : 1;
        processed->push_back({offset, lines[i].start, lines[i].length, emptied});
        offset += width + 1;
    }

    map.m_processedToSourceBytes = [processed, utf8, size = std::size_t(utf8.size())](std::size_t p) -> std::size_t {
        const auto it = std::upper_bound(processed->begin(), processed->end(), p,
                                         [](std::size_t value, const ProcessedLine& l) { return value < l.processedStart; });
        if (it == processed->begin())
            return processed->empty() ? size : processed->front().sourceByteStart;
        const ProcessedLine& line = *(it - 1);
        if (line.emptied)
            return line.sourceByteStart;
        // Walk the line, widening tabs, to the byte at that column.
        std::size_t column = 0;
        const std::size_t target = p - line.processedStart;
        for (std::size_t k = 0; k < line.sourceByteLength; ++k) {
            const std::size_t width = utf8[qsizetype(line.sourceByteStart + k)] == '\t' ? 4 - column % 4 : 1;
            if (column + width > target)
                return line.sourceByteStart + k;
            column += width;
        }
        return std::min(size, line.sourceByteStart + line.sourceByteLength + (target > column ? 1 : 0));
    };
    return map;
}

} // namespace sm
