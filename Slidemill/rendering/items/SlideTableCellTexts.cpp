/*
 * Finds or makes the shared contexts, styles and texts for a table's cells. text() first maps the
 * attributes to one shared style object, then looks for an equal string under the string's hash.
 * textOfCell() and rememberCell() are a shortcut past that lookup, keyed by the element's address.
 */
#include "rendering/items/SlideTableCellTexts.h"

#include "model/SlideElementType.h"

namespace sm {

std::shared_ptr<const SlideElementRenderingContext> SlideTableCellTexts::cellContext(const SlideElement& cell,
                                                                                     const SlideElementRenderingContext& table)
{
    const SlideElementType type = cell.type();
    // The cache key tells apart header and body cells only; any other element gets a context
    // derived on each call.
    if (type != SlideElementTypeTableCell && type != SlideElementTypeTableHeader)
        return table.contextForSlideElement(cell);
    const std::int64_t alignment = cell.contentAlignment();
    for (const CellContext& known : m_cellContexts)
        if (known.type == type && known.alignment == alignment)
            return known.context;
    m_cellContexts.push_back({type, alignment, table.contextForSlideElement(cell)});
    return m_cellContexts.back().context;
}

SlideTableCellText* SlideTableCellTexts::textOfCell(const SlideElement& cell) const
{
    const auto found = m_cells.find(&cell);
    return found == m_cells.end() ? nullptr : found->second;
}

void SlideTableCellTexts::rememberCell(const SlideElement& cell, SlideTableCellText* text)
{
    // Cells that are not shared are not met again: remembering each of a
    // table of distinct cells would only cost memory.
    constexpr std::size_t RememberedCells = 4096;
    // The map owns neither element nor text; text() keeps its texts alive in m_texts. Once the map
    // is full, further cells stay unknown and must go through text().
    if (m_cells.size() < RememberedCells)
        m_cells.emplace(&cell, text);
}

void SlideTableCellTexts::forgetCells()
{
    // The keys are addresses, so an entry outliving its element could match a later one at the
    // same address.
    m_cells = {};
}

std::shared_ptr<const std::optional<TextAttributes>> SlideTableCellTexts::style(const std::optional<TextAttributes>& attributes)
{
    // A table's cells come in a few styles (header or body, by alignment).
    for (const auto& known : m_styles)
        if (*known == attributes)
            return known;
    m_styles.push_back(std::make_shared<const std::optional<TextAttributes>>(attributes));
    return m_styles.back();
}

std::shared_ptr<SlideTableCellText> SlideTableCellTexts::text(const AttributedString& string, const std::optional<TextAttributes>& attributes)
{
    const std::shared_ptr<const std::optional<TextAttributes>> shared = style(attributes);
    std::vector<Known>& candidates = m_texts[string.hash()];
    // Different strings can share a hash, so the string itself is compared too. Styles compare by
    // pointer, which works because style() returns one object for equal attributes.
    for (const Known& known : candidates)
        if (known.attributes == shared && known.string == string)
            return known.text;
    auto text = std::make_shared<SlideTableCellText>(string, shared);
    candidates.push_back({string, shared, text});
    ++m_count;
    return text;
}

} // namespace sm
