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
// Coordinates are text units (the slide's reference points), y growing
// downwards from the cell's top-left corner.

#include "platform/AttributedString.h"
#include "rendering/text/SlideTextLayout.h"

#include <QPainter>

#include <optional>

namespace sm {

class SlideTableCell {
public:
    // attributes: those of the cell's rendering context.
    SlideTableCell(AttributedString string, std::optional<TextAttributes> attributes);

    // The contents as given, and as laid out (line spacing and pictures sized).
    const AttributedString& string() const { return m_string; }
    const std::optional<TextAttributes>& attributes() const { return m_attributes; }
    const SlideTextLayout& layout() const { return m_layout; }
    // Whether the contents hold a picture.
    bool hasAttachments() const { return m_hasAttachments; }

    // Lays the text out at the wrap width (at least 1) and updates the
    // three measurements below. The same width again lays out nothing.
    void updateContentSize(double wrapWidth);

    // The wrap width and the text's height, so that right and centred text
    // aligns against the whole column.
    QSizeF contentSize() const { return m_contentSize; }
    // From the text's top down to the first line's x-height.
    double firstLineAscent() const { return m_firstLineAscent; }
    // From the last baseline down to the text's bottom.
    double lastLineDescent() const { return m_lastLineDescent; }

    // Draws the text with its top-left corner at the painter's origin.
    void paint(QPainter& painter) const;

private:
    AttributedString m_string;
    std::optional<TextAttributes> m_attributes;
    bool m_hasAttachments = false;
    SlideTextLayout m_layout;
    QSizeF m_contentSize;
    double m_firstLineAscent = 0.0;
    double m_lastLineDescent = 0.0;
};

} // namespace sm
