/*
 * Reads the language and the highlighted lines from a code fence's metadata string. Each question
 * parses the string again with CommandParser. highlightRanges() turns the highlight command's
 * value into ranges of 1-based lines, and shouldDimLine() tests one 0-based line against them.
 */
#include "markdown/CodeBlockMetadataParser.h"

#include "SlidemillLib/TextScanner.h"

#include <limits>

namespace sm {

namespace {

// b - a + 1 without overflow: lines beyond the 64-bit range are not
// representable anyway, so the length saturates.
std::int64_t rangeLength(std::int64_t a, std::int64_t b)
{
    // A reversed range such as "6-4" counts as its first line only.
    if (b < a)
        return 1;
    // Unsigned subtraction gives the true distance even where the signed one would overflow: 4 to
    // 6 gives 2, so the length is 3.
    const std::uint64_t span = std::uint64_t(b) - std::uint64_t(a);
    if (span >= std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return std::numeric_limits<std::int64_t>::max();
    return std::int64_t(span) + 1;
}

bool contains(const CodeLineRange& range, std::int64_t line)
{
    if (line < range.location)
        return false;
    // Compares distances, since location + length could overflow.
    return std::uint64_t(line) - std::uint64_t(range.location) < std::uint64_t(range.length);
}

} // namespace

std::optional<QString> CodeBlockMetadataParser::language() const
{
    for (const auto& item : m_commandParser.dataFromString(m_metadata))
        if (const auto* plain = std::get_if<QString>(&item))
            return *plain;
    return std::nullopt;
}

std::optional<QString> CodeBlockMetadataParser::highlightCommandValue() const
{
    for (const auto& item : m_commandParser.dataFromString(m_metadata))
        if (const auto* command = std::get_if<ParsedCommand>(&item); command && command->key() == u"highlight")
            return command->value();
    return std::nullopt;
}

std::optional<std::vector<CodeLineRange>> CodeBlockMetadataParser::highlightRanges() const
{
    const std::optional<QString> value = highlightCommandValue();
    if (!value)
        return std::nullopt;
    std::vector<CodeLineRange> ranges;
    TextScanner scanner(*value);
    const QString comma = QStringLiteral(",");
    while (!scanner.isAtEnd()) {
        const std::optional<std::int64_t> first = scanner.scanInteger();
        if (!first)
            break;
        if (scanner.scanString(QStringLiteral("-"))) {
            const std::optional<std::int64_t> last = scanner.scanInteger();
            if (!last)
                break;
            // Added before the comma is looked for, so "4-6 x" still keeps 4 to 6.
            ranges.push_back({*first, rangeLength(*first, *last)});
            if (!scanner.scanString(comma))
                break;
        } else {
            // A single number counts only when a comma or the end follows: "2 x" gives no range.
            if (!scanner.scanString(comma) && !scanner.isAtEnd())
                break;
            ranges.push_back({*first, 1});
        }
    }
    return ranges;
}

bool CodeBlockMetadataParser::shouldDimLine(std::int64_t line) const
{
    // An empty list, as from a malformed value, dims nothing.
    const auto ranges = highlightRanges();
    if (!ranges || ranges->empty())
        return false;
    if (line == std::numeric_limits<std::int64_t>::max())
        return true; // its 1-based number lies beyond every range
    for (const auto& range : *ranges)
        if (contains(range, line + 1))
            return false;
    return true;
}

} // namespace sm
