#pragma once
// One cell of a slide table: its contents laid out with the slide text
// layout at the column's wrap width, with no height limit, and the metrics
// its row aligns the cells on.
//
// Before the text is laid out, every paragraph gets the leading of the font
// at its first character as line spacing, and every inline picture is sized
// to the ascender of the font it sits in, its proportions kept, resting on
// the baseline.
//
// The laid-out text is a SlideTableCellText, which the cells of one table
// with equal contents in one style share (SlideTableCellTexts): a large
// table repeats few texts, and each is laid out once for every width the
// table is measured at instead of once per cell. The cell itself keeps only
// its own measurement.
//
// Coordinates are text units (the slide's reference points), y growing
// downwards from the cell's top-left corner.

#include "platform/AttributedString.h"
#include "rendering/text/SlideTextLayout.h"

#include <QPainter>

#include <memory>
#include <optional>

namespace sm {

// What a cell measures at one wrap width.
struct SlideTableCellMeasurement {
    // The wrap width and the text's height, so that right and centred text
    // aligns against the whole column.
    QSizeF contentSize;
    // From the text's top down to the first line's x-height.
    double firstLineAscent = 0.0;
    // From the last baseline down to the text's bottom.
    double lastLineDescent = 0.0;
};

// A cell's contents laid out, with the measurements of the font the cell
// measures with (its base font, else the font its text is drawn in).
class SlideTableCellText {
public:
    // attributes: those of the cell's rendering context, shared by the cells
    // of one style; null for none.
    SlideTableCellText(const AttributedString& string, std::shared_ptr<const std::optional<TextAttributes>> attributes);
    SlideTableCellText(const SlideTableCellText&) = delete;
    SlideTableCellText& operator=(const SlideTableCellText&) = delete;

    const std::optional<TextAttributes>& attributes() const;
    bool hasAttachments() const { return m_hasAttachments; }

    // The layout at the wrap width (at least 1). Measuring the width it was
    // measured at last lays nothing out.
    const SlideTableCellMeasurement& measure(double wrapWidth);
    // The layout, set to the width.
    const SlideTextLayout& layoutAtWidth(double wrapWidth);
    const SlideTextLayout& layout() const { return m_layout; }
    // Lets go of the lines laid out, which the next measurement or
    // drawing lays out again: a large table keeps each cell's measurement
    // only, not Qt's layout and shaping of its text.
    void releaseLayout() { m_layout.releaseLines(); }
    // How many times the text was laid out for a measurement.
    std::size_t layoutCount() const { return m_layoutCount; }

private:
    std::shared_ptr<const std::optional<TextAttributes>> m_attributes;
    bool m_hasAttachments = false;
    bool m_empty = true;
    bool m_loneAttachment = false;
    double m_fontAscent = 0.0;
    double m_fontDescent = 0.0;
    double m_fontLeading = 0.0;
    double m_fontXHeight = 0.0;
    SlideTextLayout m_layout;
    double m_measuredWidth = -1.0;
    SlideTableCellMeasurement m_measurement;
    // The narrowest width the text was measured on one line at, and that
    // measurement: every wider width measures the same but for its width.
    double m_oneLineWidth = -1.0;
    SlideTableCellMeasurement m_oneLineMeasurement;
    std::size_t m_layoutCount = 0;
};

class SlideTableCell {
public:
    // A cell with a text of its own; attributes: those of the cell's
    // rendering context.
    SlideTableCell(AttributedString string, std::optional<TextAttributes> attributes);
    // A cell showing a text that other cells may share.
    explicit SlideTableCell(std::shared_ptr<SlideTableCellText> text);

    // The base attributes, and the contents as laid out (line spacing and
    // pictures sized) at the width the cell was measured at last.
    const std::optional<TextAttributes>& attributes() const { return m_text->attributes(); }
    const SlideTextLayout& layout() const;
    // Whether the contents hold a picture.
    bool hasAttachments() const { return m_text->hasAttachments(); }
    // The laid-out text, the same object for every cell that shares it.
    const SlideTableCellText& text() const { return *m_text; }
    const std::shared_ptr<SlideTableCellText>& sharedText() const { return m_text; }

    // Lays the text out at the wrap width (at least 1) and updates the
    // three measurements below. The same width again lays out nothing.
    void updateContentSize(double wrapWidth);

    QSizeF contentSize() const { return m_measurement.contentSize; }
    double firstLineAscent() const { return m_measurement.firstLineAscent; }
    double lastLineDescent() const { return m_measurement.lastLineDescent; }

private:
    std::shared_ptr<SlideTableCellText> m_text;
    SlideTableCellMeasurement m_measurement;
};

} // namespace sm
