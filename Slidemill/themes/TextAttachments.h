#pragma once
// Objects that stand in a line of text in place of a character: a horizontal
// rule and a picture. Themes put them into prefixes (a rule above the last
// footnote, a picture before a header); the renderer sizes and draws them.
//
// Both are immutable and shared; the attributed string carries them under
// its attachment key on one object replacement character (U+FFFC).

#include "platform/AttributedString.h"
#include "platform/TextAttributes.h"

#include <QColor>
#include <QImage>

#include <limits>
#include <memory>

namespace sm {

// A filled bar as high as its height and, within a line, as wide as its
// width or the usable width of the line, whichever is smaller.
class HorizontalRuleAttachment : public TextAttachment {
public:
    // "Span the whole line."
    static constexpr double UnsetWidth = std::numeric_limits<double>::max();

    static std::shared_ptr<const HorizontalRuleAttachment> attachmentWithHeight(double height, const QColor& color);
    static std::shared_ptr<const HorizontalRuleAttachment> attachmentWithHeight(double height, double width, const QColor& color);

    HorizontalRuleAttachment(double height, double width, const QColor& color) : m_height(height), m_width(width), m_color(color) {}

    double height() const { return m_height; }
    double width() const { return m_width; }
    // The colour the cell is filled with.
    const QColor& color() const { return m_color; }

    // The cell in a line whose proposed fragment is that wide and whose
    // container pads each side of a line by the padding.
    QSizeF cellSizeForLineFragmentWidth(double proposedWidth, double lineFragmentPadding) const;
    // Outside a line: the fixed width (0 for a line-spanning rule) and the height.
    QSizeF cellSize() const override;

private:
    double m_height;
    double m_width;
    QColor m_color;
};

// A picture drawn at its own size (device-independent pixels as points).
class ImageAttachment : public TextAttachment {
public:
    explicit ImageAttachment(QImage image) : m_image(std::move(image)) {}

    const QImage& image() const { return m_image; }
    QSizeF cellSize() const override { return m_image.deviceIndependentSize(); }

private:
    QImage m_image;
};

namespace TextAttachments {

// The character that stands for an attachment in the text.
inline constexpr QChar AttachmentCharacter = QChar(0xFFFC);

// One attachment character that shows the picture.
AttributedString brk_attributedStringWithImage(const QImage& image);
// A line of its own holding a rule (the height, the colour, the whole usable
// width) and then `spacing` points of space, followed by the text. The rule
// and its line break carry a left-aligned paragraph with that spacing after
// it and a tiny font, so the rule's line is no taller than the rule.
AttributedString brk_attributedStringByPrependingHorizontalRuleWithHeight(const AttributedString& text, double height,
                                                                          const QColor& color, double spacing);
// The same with a rule at most `width` points wide.
AttributedString brk_attributedStringByPrependingHorizontalRuleWithHeight(const AttributedString& text, double height, double width,
                                                                          const QColor& color, double spacing);

} // namespace TextAttachments

} // namespace sm
