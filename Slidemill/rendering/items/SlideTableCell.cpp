#include "rendering/items/SlideTableCell.h"

#include "foundation/Services.h"
#include "rendering/text/ImageTextAttachment.h"
#include "rendering/text/SlideTextDrawing.h"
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
    AttributedString typeset = string;
    string.enumerateRuns([&](const TextAttributes& a, TextRange range, bool&) {
        if (!a.attachment)
            return;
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
    if (!font && !string.isEmpty())
        font = string.attributesAt(0).font;
    return Services::current().typesettingFonts().entry(font);
}
} // namespace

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
    const bool loneAttachment = m_hasAttachments && m_string.length() < 2;
    const auto& lines = m_layout.lines();
    const QSizeF used = m_layout.usedSize();
    if (!m_string.isEmpty() && !loneAttachment && !lines.empty()) {
        m_firstLineAscent = lines.front().baseline - font.xHeight;
        m_lastLineDescent = used.height() - lines.back().baseline;
    } else {
        m_firstLineAscent = font.ascent - font.xHeight;
        m_lastLineDescent = font.descent;
    }
    const double height = m_string.isEmpty() ? font.ascent - font.leading + font.descent : used.height();
    m_contentSize = QSizeF(width, height);
}

void SlideTableCell::paint(QPainter& painter) const
{
    drawSlideText(painter, m_layout);
}

} // namespace sm
