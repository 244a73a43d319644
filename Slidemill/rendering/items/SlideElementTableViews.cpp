/*
 * Turns a table element into row items in one pass. tableViewOfElement makes the root context and
 * one store of texts, then has tableRowViewOfElement build each row with both. A row asks the
 * store for a text by cell first and builds the cell's content only when none is known. Separator
 * height and colour are set before a row is added, because the table copies the colour on adding.
 */
#include "rendering/items/SlideElementTableViews.h"

#include "foundation/Services.h"
#include "model/SlideElementAttributedString.h"
#include "rendering/assets/AssetCache.h"

namespace sm {

namespace {
const SlideElements NoCellChildren;
} // namespace

std::unique_ptr<SlideElementTableRowView> tableRowViewOfElement(const SlideElementPtr& row, const StylesheetRenderingContext& context,
                                                                SlideDisplayMode displayMode, QObject* slideView,
                                                                const std::shared_ptr<SlideTableCellTexts>& texts)
{
    const auto descriptor = context.tableStyleDescriptor();
    const AssetProvider* assets = &Services::current().assetCache();
    std::vector<SlideTableCellText*> cells;
    if (row->children()) {
        cells.reserve(row->children()->size());
        for (const SlideElementPtr& cell : *row->children()) {
            // A cell seen before in this table reuses its text, which saves building its context
            // and content again.
            if (SlideTableCellText* known = texts->textOfCell(*cell)) {
                cells.push_back(known);
                continue;
            }
            const auto derived = texts->cellContext(*cell, context);
            // Without a context of its own the cell is drawn in the row's context.
            const SlideElementRenderingContext& cellContext = derived ? *derived : context;
            // The cell's children in the cell's context, as cellContentWithContext makes them.
            const AttributedString content
                = attributedStringWithElements(cell->children() ? *cell->children() : NoCellChildren, cellContext, assets, displayMode);
            cells.push_back(texts->text(content, cellContext.attributes()).get());
            texts->rememberCell(*cell, cells.back());
        }
    }
    // The row receives the store as its owner, which keeps the plain pointers in cells valid for
    // the row's lifetime.
    auto view = std::make_unique<SlideElementTableRowView>(row, slideView, texts, std::move(cells));
    view->setMargin(descriptor ? descriptor->margin() : 0.0);
    return view;
}

std::unique_ptr<SlideElementTableView> tableViewOfElement(const SlideElementPtr& table, const StylesheetPtr& stylesheet,
                                                          SlideDisplayMode displayMode, std::optional<SlideElements> hidden,
                                                          QObject* slideView)
{
    const auto context = StylesheetRenderingContext::contextWithStylesheet(stylesheet, std::nullopt, std::move(hidden));
    const auto descriptor = context->tableStyleDescriptor();
    const QColor separatorColor = context->foregroundColor().value_or(QColor(Qt::black));
    auto view = std::make_unique<SlideElementTableView>(table, slideView);
    const SlideElements rows = table->children().value_or(SlideElements());
    const auto texts = std::make_shared<SlideTableCellTexts>();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto row = tableRowViewOfElement(rows[i], *context, displayMode, slideView, texts);
        // Of three rows the first two get a separator; the last keeps the height 0 it started with
        // and a clear colour.
        if (i + 1 < rows.size()) {
            row->setSeparatorHeight(descriptor ? descriptor->separatorHeight() : 0.0);
            row->setSeparatorColor(separatorColor);
        } else {
            row->setSeparatorColor(Qt::transparent);
        }
        view->addRowView(std::move(row));
    }
    // Cells are looked up only while rows are being built, so this must come after the last row.
    texts->forgetCells();
    return view;
}

} // namespace sm
