/*
 * Turns a cell's string into a laid-out text and answers what it measures at a wrap width. The
 * constructor first rewrites the string, sizing pictures and setting line spacing, and hands the
 * result to the layout. After that measure() answers from the last width, from a known one-line
 * result or from a real layout, tried in that order. A cell keeps its own copy of the answer,
 * because a shared text remembers just its latest width and another cell may have asked for a
 * different one.
 */
#include "rendering/items/SlideTableCell.h"

#include "foundation/Services.h"
#include "rendering/text/ImageTextAttachment.h"
#include "rendering/text/TypesettingFonts.h"
#include "themes/TextAttachments.h"

#include <algorithm>

namespace sm {

namespace {
// The attachment's picture in a cell `height` points high on the baseline,
// its proportions kept; nothing for an attachment without a picture.
std::shared_ptr<const TextAttachment> pictureOfHeight(const TextAttachment& attachment, double height)
{
    if (const auto* picture = dynamic_cast<const ImageAttachment*>(&attachment)) {
        // Without a height there are no proportions to keep; the null result makes typesetString()
        // leave the attachment as it is.
        if (picture->image().isNull() || picture->image().height() <= 0)
            return nullptr;
        return ImageTextAttachment(picture->image(), 1.0, 0.0).withCellHeight(height);
    }
    if (const auto* formula = dynamic_cast<const ImageTextAttachment*>(&attachment)) {
        if (!formula->hasPicture() || !(formula->cellSize().height() > 0.0))
            return nullptr;
        return formula->withCellHeight(height);
    }
    return nullptr;
}

// The string as the cell lays it out, and whether it holds a picture.
AttributedString typesetString(const AttributedString& string, bool& hasAttachments)
{
    TypesettingFonts& fonts = Services::current().typesettingFonts();
    // The edits go to this copy while the runs are read from the original, so the ranges being
    // enumerated stay valid.
    AttributedString typeset = string;
    string.enumerateRuns([&](const TextAttributes& a, TextRange range, bool&) {
        if (!a.attachment)
            return;
        // Set before the size checks, so an attachment that keeps its own size counts as well.
        hasAttachments = true;
        const double ascent = fonts.entry(a.font).ascent;
        if (!(ascent > 0.0))
            return;
        std::shared_ptr<const TextAttachment> resized = pictureOfHeight(*a.attachment, ascent);
        if (!resized)
            return;
        TextAttributes sized = a;
        sized.attachment = std::move(resized);
        typeset.setAttributes(sized, range);
    });
    string.enumerateAttribute(TextAttributeKey::ParagraphStyle, string.range(), [&](const TextAttributes& a, TextRange range, bool&) {
        if (!a.paragraphStyle)
            return;
        // Carries the paragraph style alone, so that adding it over the range brings along no font
        // or attachment from the range's first run.
        TextAttributes spaced;
        spaced.paragraphStyle = *a.paragraphStyle;
        spaced.paragraphStyle->lineSpacing = fonts.entry(string.attributesAt(range.location).font).leading;
        typeset.addAttributes(spaced, range);
    });
    return typeset;
}

// The font a cell measures with: its base font, else the font its text is
// drawn in.
const TypesettingFonts::Entry& measuringFont(const std::optional<TextAttributes>& attributes, const AttributedString& string)
{
    std::optional<FontDescriptor> font = attributes ? attributes->font : std::nullopt;
    // An empty string has no first character to read a font from, so the lookup below may be asked
    // with no font at all.
    if (!font && !string.isEmpty())
        font = string.attributesAt(0).font;
    return Services::current().typesettingFonts().entry(font);
}

// attributes() returns a reference, so the case of no attributes needs an object that outlives the
// call.
const std::optional<TextAttributes> NoCellAttributes;
} // namespace

// typesetString() writes m_hasAttachments through a reference while m_layout is being initialised.
// This works because the flag is declared before m_layout in the class; declared after it, its
// default of false would overwrite the result.
SlideTableCellText::SlideTableCellText(const AttributedString& string, std::shared_ptr<const std::optional<TextAttributes>> attributes)
    : m_attributes(std::move(attributes))
    , m_layout(typesetString(string, m_hasAttachments))
{
    // The parameter has been moved from and hides the method of the same name, hence this->.
    const TypesettingFonts::Entry& font = measuringFont(this->attributes(), string);
    m_fontAscent = font.ascent;
    m_fontDescent = font.descent;
    m_fontLeading = font.leading;
    m_fontXHeight = font.xHeight;
    m_empty = string.isEmpty();
    // A single character that is an attachment. measure() then takes the row metrics from the font
    // instead of from the picture's line.
    m_loneAttachment = m_hasAttachments && string.length() < 2;
}

const std::optional<TextAttributes>& SlideTableCellText::attributes() const
{
    return m_attributes ? *m_attributes : NoCellAttributes;
}

const SlideTextLayout& SlideTableCellText::layoutAtWidth(double wrapWidth)
{
    // The reference returned is to the one layout that all sharing cells use: the next call with
    // another width changes it.
    m_layout.setContainerWidth(std::max(1.0, wrapWidth));
    return m_layout;
}

const SlideTableCellMeasurement& SlideTableCellText::measure(double wrapWidth)
{
    const double width = std::max(1.0, wrapWidth);
    // The initial -1 matches no request, because widths are raised to at least 1 first.
    if (width == m_measuredWidth)
        return m_measurement;
    // Measured on one line at 120, a request for 200 returns the same heights with the width set
    // to 200, while a request for 90 is laid out anew.
    if (m_oneLineWidth > 0.0 && width >= m_oneLineWidth) {
        // Text on one line stays on that one line, as high, when wider.
        m_measurement = m_oneLineMeasurement;
        m_measurement.contentSize.setWidth(width);
        m_measuredWidth = width;
        return m_measurement;
    }
    m_layout.setContainerWidth(width);
    ++m_layoutCount;
    const auto& lines = m_layout.lines();
    const QSizeF used = m_layout.usedSize();
    if (!m_empty && !m_loneAttachment && !lines.empty()) {
        // With the first baseline 12 below the top and an x-height of 5, the ascent is 7.
        m_measurement.firstLineAscent = lines.front().baseline - m_fontXHeight;
        m_measurement.lastLineDescent = used.height() - lines.back().baseline;
    } else {
        m_measurement.firstLineAscent = m_fontAscent - m_fontXHeight;
        m_measurement.lastLineDescent = m_fontDescent;
    }
    // An empty cell still gets a line's height from its font: ascent 10, leading 1 and descent 3
    // give 12.
    const double height = m_empty ? m_fontAscent - m_fontLeading + m_fontDescent : used.height();
    m_measurement.contentSize = QSizeF(width, height);
    m_measuredWidth = width;
    // Reached only for widths below the one recorded so far, so overwriting it keeps the
    // narrowest. Texts with attachments are left out and laid out for each new width.
    if (lines.size() == 1 && !m_hasAttachments && !m_empty) {
        m_oneLineWidth = width;
        m_oneLineMeasurement = m_measurement;
    }
    // Comes last, since the metrics above are read from these lines.
    m_layout.releaseLines();
    return m_measurement;
}

SlideTableCell::SlideTableCell(AttributedString string, std::optional<TextAttributes> attributes)
    : m_text(std::make_shared<SlideTableCellText>(string, std::make_shared<const std::optional<TextAttributes>>(std::move(attributes))))
{
}

SlideTableCell::SlideTableCell(std::shared_ptr<SlideTableCellText> text)
    : m_text(std::move(text))
{
}

const SlideTextLayout& SlideTableCell::layout() const
{
    // Before the first measurement: unbounded, as a new layout is.
    return m_measurement.contentSize.width() > 0.0 ? m_text->layoutAtWidth(m_measurement.contentSize.width()) : m_text->layout();
}

void SlideTableCell::updateContentSize(double wrapWidth)
{
    // A cell not measured yet has Qt's invalid size, whose width is -1, and goes on to measure.
    // The request is clamped as in measure(), so 0.5 and 1 count as the same width.
    if (m_measurement.contentSize.width() > 0.0 && std::max(1.0, wrapWidth) == m_measurement.contentSize.width())
        return;
    m_measurement = m_text->measure(wrapWidth);
}

} // namespace sm
