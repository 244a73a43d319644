#pragma once
// One row of a slide table: its cells side by side in columns of equal
// width, 10 text units of padding at both ends and between the columns.
// Each cell is placed so that its first line's x-height lies one margin
// below the row's top; the row is as high as its tallest cell needs for
// its last baseline to lie one margin above the row's bottom.
//
// The cells are laid out in text units and drawn magnified by the slide
// view's scale times the table's content scale.
//
// A row keeps of each cell only the laid-out text it shows, which cells
// with equal contents share (SlideTableCellTexts); every cell of a row wraps
// at the same width, kept once for the row. A table of millions of cells
// holds a pointer for each. On a PDF page the cells' plain glyphs are drawn
// as one glyph run for the row.

#include "rendering/items/SlideElementView.h"
#include "rendering/items/SlideTableCell.h"

#include <QColor>

#include <memory>
#include <vector>

namespace sm {

using SlideTableCells = std::vector<std::unique_ptr<SlideTableCell>>;

class SlideElementTableRowView : public SlideElementView {
    Q_OBJECT
public:
    static constexpr double LeftRightPadding = 10.0;

    // A row of cells with texts of their own.
    SlideElementTableRowView(SlideElementPtr element, QObject* slideView, const SlideTableCells& cells);
    // A row of cells showing the texts, which `owner` keeps.
    SlideElementTableRowView(SlideElementPtr element, QObject* slideView, std::shared_ptr<const void> owner,
                             std::vector<SlideTableCellText*> texts);

    std::size_t cellCount() const { return m_texts.size(); }
    // The cell at the index, measured as the row was last.
    SlideTableCell cell(std::size_t index) const;

    // The separator below the row, in text units; 0 draws none.
    double separatorHeight() const { return m_separatorHeight; }
    void setSeparatorHeight(double height) { m_separatorHeight = height; }
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor& color) { m_separatorColor = color; }
    // The space above the first x-height and below the last baseline, in text units.
    double margin() const { return m_margin; }
    void setMargin(double margin) { m_margin = margin; }

    // The slide view's scale times the content scale; 1 when that product
    // is zero, subnormal, infinite or not a number.
    double totalViewScale() const;
    double effectiveScale() const override { return totalViewScale(); }

    // For a row `width` text units wide: each column's width and the width
    // its text wraps at, both at least 1.
    double columnWidth(double width) const;
    double wrapWidth(double width) const;
    // Where each cell's text starts in a row that wide, in text units.
    std::vector<QRectF> cellRects(double width) const;

    // Measures every cell at the wrap width of a row as wide as the container.
    QSizeF intrinsicContentSizeForContainerSize(QSizeF size) const override;
    void paint(QPainter& painter) const override;

private:
    void paintRow(QPainter& painter, bool debug) const;
    // Each cell's text at the wrap width; the last width is kept.
    void measureCells(double wrapWidth) const;
    // Lets go of the cells' layouts once drawn.
    void releaseCellLayouts() const;

    std::shared_ptr<const void> m_owner;
    std::vector<SlideTableCellText*> m_texts;
    mutable double m_wrapWidth = 0.0;
    double m_separatorHeight = 0.0;
    double m_margin = 0.0;
    QColor m_separatorColor;
};

} // namespace sm
