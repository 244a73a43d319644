#pragma once
// Reads a code fence's info line («swift, [.highlight: 2, 4-6]»): the code's
// language and the lines to highlight, all others being dimmed.

#include "markdown/CommandParser.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace sm {

// Lines from location (1-based, as written) for length lines.
struct CodeLineRange {
    std::int64_t location = 0;
    std::int64_t length = 0;
    bool operator==(const CodeLineRange&) const = default;
};

class CodeBlockMetadataParser {
public:
    explicit CodeBlockMetadataParser(QString metadata)
        : m_metadata(std::move(metadata))
    {
    }

    const QString& metadata() const { return m_metadata; }

    // The first plain item of the line.
    std::optional<QString> language() const;
    // The value of the first command whose key is exactly "highlight".
    std::optional<QString> highlightCommandValue() const;
    // «2, 4-6» gives 2 (one line) and 4 to 6. Nothing without a highlight
    // command; reading stops at the first malformed range, keeping those
    // before it.
    std::optional<std::vector<CodeLineRange>> highlightRanges() const;
    // line is 0-based; nothing is dimmed unless some range is highlighted.
    bool shouldDimLine(std::int64_t line) const;

private:
    QString m_metadata;
    CommandParser m_commandParser;
};

} // namespace sm
