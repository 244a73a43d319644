#pragma once
// The items of a slide table: one row item per row of the table, each cell
// in the table body's or the header's style with the cell's alignment, and
// below every row but the last a separator as high as the stylesheet's
// table style asks, in the colour of the paragraph text.

#include "model/SlideDisplayMode.h"
#include "model/SlideElement.h"
#include "rendering/items/SlideElementTableView.h"
#include "rendering/items/SlideTableCellTexts.h"
#include "themes/StylesheetRenderingContext.h"

#include <memory>
#include <optional>

namespace sm {

// hidden: the build-step elements drawn as nothing.
std::unique_ptr<SlideElementTableView> tableViewOfElement(const SlideElementPtr& table, const StylesheetPtr& stylesheet,
                                                          SlideDisplayMode displayMode, std::optional<SlideElements> hidden,
                                                          QObject* slideView);
// The row's cells in the given context (the slide's root context), their
// texts shared with the table's other cells through `texts`, which the row
// keeps.
std::unique_ptr<SlideElementTableRowView> tableRowViewOfElement(const SlideElementPtr& row, const StylesheetRenderingContext& context,
                                                                SlideDisplayMode displayMode, QObject* slideView,
                                                                const std::shared_ptr<SlideTableCellTexts>& texts);

} // namespace sm
