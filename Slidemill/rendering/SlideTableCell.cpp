/*
 * Lays out one table cell's text and measures it. The constructor typesets a copy of the string
 * once, with pictures resized to their font and line spacing taken from it. updateContentSize()
 * wraps that layout to a width and derives the cell's size and the distances around its first and
 * last baselines, and paint() draws the same layout. The measurements belong to the last width
 * given, so a new width needs another updateContentSize() before they are read or the cell is
 * painted.
 */
#include "rendering/SlideTableCell.h"

#include "rendering/ImageTextAttachment.h"
#include "rendering/SlideTextDrawing.h"
#include "rendering/TypesettingFonts.h"
#include "themes/TextAttachments.h"

#include <algorithm>

namespace sm {

namespace {
// The picture an attachment shows and its opacity; a null image for
// anything else.
std::pair<QImage, double> pictureOfAttachment(const TextAttachment& attachment)
{
    if (const auto* picture = dynamic_cast<const ImageAttachment*>(&attachment))
        return {picture->image(), 1.0};
    if (const auto* formula = dynamic_cast<const ImageTextAttachment*>(&attachment))
        return {formula->image(), formula->alpha()};
    return {QImage(), 1.0};
}

// The same picture taking `height` points on the baseline, its proportions kept.
std::shared_ptr<const TextAttachment> pictureOfHeight(QImage image, double alpha, double height)
{
    // A picture 60 pixels high for a height of 12 gets a ratio of 5: it measures 12 points and
    // keeps its pixels. The caller has ruled out a zero height on either side.
    image.setDevicePixelRatio(image.height() / height);
    return ImageTextAttachment::attachmentWithImage(std::move(image), alpha, 0.0);
}

// The string as the cell lays it out, and whether it holds a picture.
AttributedString typesetString(const AttributedString& string, bool& hasAttachments)
{
    TypesettingFonts& fonts = TypesettingFonts::shared();
    AttributedString typeset = string;
    string.enumerateRuns([&](const TextAttributes& a, TextRange range, bool&) {
        if (!a.attachment)
            return;
        // Set ahead of the checks below, so an attachment that is no picture still counts when
        // updateContentSize() looks for a lone attachment.
        hasAttachments = true;
        auto [image, alpha] = pictureOfAttachment(*a.attachment);
        const double ascent = fonts.entry(a.font).ascent;
        if (image.isNull() || image.height() <= 0 || !(ascent > 0.0))
            return;
        TextAttributes sized = a;
        sized.attachment = pictureOfHeight(std::move(image), alpha, ascent);
        typeset.setAttributes(sized, range);
    });
    string.enumerateAttribute(TextAttributeKey::ParagraphStyle, string.range(), [&](const TextAttributes& a, TextRange range, bool&) {
        if (!a.paragraphStyle)
            return;
        TextAttributes spaced;
        spaced.paragraphStyle = *a.paragraphStyle;
        // The font at the start of the range sets the spacing for the whole range, even where the
        // font changes within it.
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
    if (!font && !string.isEmpty())
        font = string.attributesAt(0).font;
    return TypesettingFonts::shared().entry(font);
}
} // namespace

// typesetString() reads m_string and sets m_hasAttachments while m_layout is being initialised.
// Members are initialised in the order of their declaration, so both have to stay declared before
// m_layout.
SlideTableCell::SlideTableCell(AttributedString string, std::optional<TextAttributes> attributes)
    : m_string(std::move(string))
    , m_attributes(std::move(attributes))
    , m_layout(typesetString(m_string, m_hasAttachments))
{
}

void SlideTableCell::updateContentSize(double wrapWidth)
{
    const double width = std::max(1.0, wrapWidth);
    m_layout.setContainerWidth(width);
    const TypesettingFonts::Entry& font = measuringFont(m_attributes, m_string);
    // An attachment takes up one character, so a string shorter than two that has one holds
    // nothing else.
    const bool loneAttachment = m_hasAttachments && m_string.length() < 2;
    const auto& lines = m_layout.lines();
    const QSizeF used = m_layout.usedSize();
    if (!m_string.isEmpty() && !loneAttachment && !lines.empty()) {
        // With a baseline at 15 and an x-height of 7 the first value is 8; with a used height of
        // 40 and a last baseline at 34 the second is 6.
        m_firstLineAscent = lines.front().baseline - font.xHeight;
        m_lastLineDescent = used.height() - lines.back().baseline;
    } else {
        m_firstLineAscent = font.ascent - font.xHeight;
        m_lastLineDescent = font.descent;
    }
    // Without text the height comes from the font: ascent 12, leading 1 and descent 4 give 15.
    const double height = m_string.isEmpty() ? font.ascent - font.leading + font.descent : used.height();
    m_contentSize = QSizeF(width, height);
}

void SlideTableCell::paint(QPainter& painter) const
{
    drawSlideText(painter, m_layout);
}

} // namespace sm
