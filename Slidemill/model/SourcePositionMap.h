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
    std::uint64_t textLength() const { return std::uint64_t(m_text.size()); }
    // The first UTF-16 position whose character starts at or after the
    // byte offset of the text's UTF-8 form; the text length past its end.
    std::uint64_t positionOfSourceByte(std::size_t byte) const;

private:
    explicit SourcePositionMap(const QString& text);

    // Every so many units the UTF-8 offset is kept; the units between are
    // counted from the text. A table for every unit would take eight bytes
    // per character of a document of up to 16 MiB while it is read.
    static constexpr qsizetype UnitsPerCheckpoint = 64;
    QString m_text;
    std::vector<std::size_t> m_checkpoints;
    std::size_t m_bytes = 0;
    std::function<std::size_t(std::size_t)> m_processedToSourceBytes;
};

} // namespace sm
