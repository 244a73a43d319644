#pragma once
// The texts of one parse, decoded back to back into shared blocks. A deck
// has hundreds of thousands of text runs; giving each its own heap block
// made allocating and freeing them the largest cost of building and
// dropping an element tree. Each text is an ordinary QString that holds a
// reference to its block (so it outlives the pool and the parse, and copies
// and edits detach as usual), and each is followed by a NUL, as QString
// expects of the data it points into.

#include <QString>
#include <QStringDecoder>

#include <cstddef>
#include <cstdint>

namespace sm {

class MarkdownTextPool {
public:
    MarkdownTextPool();
    MarkdownTextPool(const MarkdownTextPool&) = delete;
    MarkdownTextPool& operator=(const MarkdownTextPool&) = delete;

    // The UTF-8 bytes as a string (as QString::fromUtf8 decodes them), with
    // every line feed made a line separator and, with `collapseSpaces`,
    // every run of two or more spaces and tabs shortened to one space.
    QString text(const std::uint8_t* utf8, std::size_t size, bool collapseSpaces);

private:
    // Makes room for `units` UTF-16 units and a NUL in the current block.
    void reserve(qsizetype units);

    QString::DataPointer m_block;
    qsizetype m_used = 0;
    QStringDecoder m_decoder;
};

} // namespace sm
