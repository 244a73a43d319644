#pragma once
// The laid-out texts of one table's cells while its items are made: cells
// whose contents are equal (text and attributes alike) in one style get one
// shared text, and the cells of one style share one copy of its attributes.
// A table of many cells repeating few contents holds few laid-out texts.
// A cell's rendering context depends only on its kind (header or body) and
// its alignment, so each is derived once for the table.

#include "model/SlideElement.h"
#include "model/SlideElementRenderingContext.h"
#include "rendering/items/SlideTableCell.h"

#include "SlidemillLib/Hash.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace sm {

class SlideTableCellTexts {
public:
    // The text of a cell with these contents in that style.
    std::shared_ptr<SlideTableCellText> text(const AttributedString& string, const std::optional<TextAttributes>& attributes);

    // The context of the cell within the table's context, which must be the
    // same for every cell asked for.
    std::shared_ptr<const SlideElementRenderingContext> cellContext(const SlideElement& cell, const SlideElementRenderingContext& table);

    // The text handed out for the very same cell element before, while
    // the table is being made (a table shares its cells of equal plain
    // contents); null for a cell not seen yet.
    SlideTableCellText* textOfCell(const SlideElement& cell) const;
    void rememberCell(const SlideElement& cell, SlideTableCellText* text);
    // Forgets the cells, once the table's items are made.
    void forgetCells();

    // How many different texts were handed out.
    std::size_t count() const { return m_count; }

private:
    struct Known {
        AttributedString string;
        std::shared_ptr<const std::optional<TextAttributes>> attributes;
        std::shared_ptr<SlideTableCellText> text;
    };

    std::shared_ptr<const std::optional<TextAttributes>> style(const std::optional<TextAttributes>& attributes);

    struct CellContext {
        SlideElementType type;
        std::int64_t alignment;
        std::shared_ptr<const SlideElementRenderingContext> context;
    };

    std::vector<CellContext> m_cellContexts;
    std::vector<std::shared_ptr<const std::optional<TextAttributes>>> m_styles;
    std::unordered_map<Hash, std::vector<Known>> m_texts;
    std::unordered_map<const SlideElement*, SlideTableCellText*> m_cells;
    std::size_t m_count = 0;
};

} // namespace sm
