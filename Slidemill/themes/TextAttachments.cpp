/*
 * Makes rules and pictures into attributed strings that the text can carry. Both prepending
 * functions build a rule and leave the rest to one helper, which joins rule, line break and text
 * into a new string and leaves the given text unchanged. A rule keeps its requested width, and the
 * width it really takes is worked out only when a line asks for its cell.
 */
#include "themes/TextAttachments.h"

#include "foundation/StringExtras.h"

#include <algorithm>

namespace sm {

std::shared_ptr<const HorizontalRuleAttachment> HorizontalRuleAttachment::attachmentWithHeight(double height, const QColor& color)
{
    return attachmentWithHeight(height, UnsetWidth, color);
}

std::shared_ptr<const HorizontalRuleAttachment> HorizontalRuleAttachment::attachmentWithHeight(double height, double width,
                                                                                               const QColor& color)
{
    return std::make_shared<const HorizontalRuleAttachment>(height, width, color);
}

QSizeF HorizontalRuleAttachment::cellSizeForLineFragmentWidth(double proposedWidth, double lineFragmentPadding) const
{
    // Padding is taken off both sides: 600 wide with padding 5 leaves 590, so a rule of 200 stays
    // 200 and an unset width becomes 590. A line narrower than its padding gives 0, not a negative
    // width.
    const double usableWidth = std::max(0.0, proposedWidth - 2.0 * lineFragmentPadding);
    return {std::min(m_width, usableWidth), m_height};
}

QSizeF HorizontalRuleAttachment::cellSize() const
{
    // The unset width is the largest double and must not reach a caller as a real size.
    return {m_width == UnsetWidth ? 0.0 : m_width, m_height};
}

namespace TextAttachments {

namespace {
AttributedString attachmentString(std::shared_ptr<const TextAttachment> attachment, TextAttributes attributes = {})
{
    attributes.attachment = std::move(attachment);
    return AttributedString(QString(AttachmentCharacter), attributes);
}

AttributedString prependingRule(const AttributedString& text, std::shared_ptr<const HorizontalRuleAttachment> rule, double spacing)
{
    const TextAttributes lineAttributes =
        ParagraphStyleExtras::brk_attributesWithParagraphSpacing(spacing, 0.0, TextAlignment::Left);
    AttributedString result = attachmentString(std::move(rule), lineAttributes);
    // The line break ends the rule's paragraph, so the spacing applies there and the text after it
    // keeps its own paragraph style.
    result.append(QStringLiteral("\n"), lineAttributes);
    result.append(text);
    return result;
}
} // namespace

AttributedString brk_attributedStringWithImage(const QImage& image)
{
    return attachmentString(std::make_shared<const ImageAttachment>(image));
}

AttributedString brk_attributedStringByPrependingHorizontalRuleWithHeight(const AttributedString& text, double height,
                                                                          const QColor& color, double spacing)
{
    return prependingRule(text, HorizontalRuleAttachment::attachmentWithHeight(height, color), spacing);
}

AttributedString brk_attributedStringByPrependingHorizontalRuleWithHeight(const AttributedString& text, double height, double width,
                                                                          const QColor& color, double spacing)
{
    return prependingRule(text, HorizontalRuleAttachment::attachmentWithHeight(height, width, color), spacing);
}

} // namespace TextAttachments

} // namespace sm
