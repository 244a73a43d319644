#pragma once
// Turns the Markdown engine's block offsets into positions of the text the
// document holds. The engine counts bytes of its processed copy of the text
// (without the byte-order mark, the metadata header and footnote
// definitions, with tabs widened, line ends made line feeds and each
// link-reference definition left as a blank line); the document counts
// UTF-16 code units of the original. Positions are clamped to the text,
// never wrapped.

#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

namespace sm {

class SourcePositionMap {
public:
    // processedToSourceBytes: the engine's own map from processed offsets to
    // byte offsets of the UTF-8 text it was given.
    SourcePositionMap(const QString& text, std::function<std::size_t(std::size_t)> processedToSourceBytes);

    // The UTF-16 position of a processed byte offset, at most the text length.
    std::uint64_t position(std::uint64_t processedOffset) const;
    std::uint64_t textLength() const { return std::uint64_t(m_utf8Starts.size() - 1); }

private:
    explicit SourcePositionMap(const QString& text);
    std::uint64_t positionOfSourceByte(std::size_t byte) const;

    // The UTF-8 offset at which each UTF-16 unit starts, and the length.
    std::vector<std::size_t> m_utf8Starts;
    std::function<std::size_t(std::size_t)> m_processedToSourceBytes;
};

} // namespace sm
