#include "markdown/MarkdownSharedElements.h"

#include "markdown/MarkdownElementArena.h"

namespace sm {

MarkdownElementPtr MarkdownSharedElements::text(const std::uint8_t* bytes, std::size_t size,
                                                const std::function<QString()>& makeText)
{
    if (size > longestSharedText)
        return MarkdownElement::textWithString(makeText());
    std::string key(reinterpret_cast<const char*>(bytes), size);
    if (const auto it = m_texts.find(key); it != m_texts.end())
        return it->second;
    if (m_texts.size() >= mostEntries)
        return MarkdownElement::textWithString(makeText());
    // A kept text may serve the whole deck: it owns its few characters
    // rather than holding a shared block of texts or elements.
    const QString made = makeText();
    const MarkdownElementArena::HeapScope onHeap;
    MarkdownElementPtr element = MarkdownElement::textWithString(QString(made.constData(), made.size()));
    m_texts.emplace(std::move(key), element);
    return element;
}

MarkdownElementPtr MarkdownSharedElements::tableCell(MarkdownElementList children, std::int64_t alignment)
{
    // Only a cell whose one child is a plain text. The text's address
    // stands for its content: the texts above are shared, and a text kept
    // here stays alive (so its address unused by another) with its cell.
    const bool plain = children.size() == 1 && children.front()->type() == MarkdownElementTypeText
                       && !children.front()->children() && !children.front()->attributes();
    if (!plain)
        return MarkdownElement::tableCellWithChildren(std::move(children), alignment);
    const CellKey key{children.front().get(), alignment};
    if (const auto it = m_cells.find(key); it != m_cells.end())
        return it->second;
    if (m_cells.size() >= mostEntries)
        return MarkdownElement::tableCellWithChildren(std::move(children), alignment);
    const MarkdownElementArena::HeapScope onHeap;
    MarkdownElementPtr cell = MarkdownElement::tableCellWithChildren(std::move(children), alignment);
    m_cells.emplace(key, cell);
    return cell;
}

void MarkdownSharedElements::clear()
{
    m_cells.clear();
    m_texts.clear();
}

} // namespace sm
