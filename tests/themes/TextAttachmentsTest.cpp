/*
 * Checks how attachments are placed into attributed text, as a horizontal rule ahead of a string
 * or an image on its own, and how large a cell they ask for. An attachment takes one placeholder
 * character whose attributes hold the object, so the tests read the attributes at index 0 and cast
 * to the concrete type.
 */
#include "themes/TextAttachments.h"

#include <gtest/gtest.h>

namespace sm::test {
namespace {

TEST(TextAttachments, RulePrependedOnALineOfItsOwn)
{
    TextAttributes red;
    red.foregroundColor = QColor(Qt::red);
    const AttributedString text(QStringLiteral("Note"), red);
    const AttributedString result =
        TextAttachments::brk_attributedStringByPrependingHorizontalRuleWithHeight(text, 2.0, Qt::blue, 12.0);
    // The result is the placeholder character, a line break, then the original text, which
    // therefore starts at index 2.
    EXPECT_EQ(result.string(), QStringLiteral("\uFFFC\nNote"));

    const TextAttributes ruleAttributes = result.attributesAt(0);
    const auto rule = std::dynamic_pointer_cast<const HorizontalRuleAttachment>(ruleAttributes.attachment);
    ASSERT_TRUE(rule);
    EXPECT_DOUBLE_EQ(rule->height(), 2.0);
    EXPECT_EQ(rule->color(), QColor(Qt::blue));
    // No width was passed, so the rule keeps the unset marker and takes its width from the line at
    // layout time.
    EXPECT_EQ(rule->width(), HorizontalRuleAttachment::UnsetWidth);

    // The rule and its line break share one left-aligned paragraph with the spacing after it.
    for (qsizetype i : {0, 1}) {
        SCOPED_TRACE(i);
        const TextAttributes attributes = result.attributesAt(i);
        ASSERT_TRUE(attributes.paragraphStyle && attributes.font);
        EXPECT_DOUBLE_EQ(attributes.paragraphStyle->paragraphSpacing, 12.0);
        EXPECT_DOUBLE_EQ(attributes.paragraphStyle->paragraphSpacingBefore, 0.0);
        EXPECT_EQ(attributes.paragraphStyle->alignment, TextAlignment::Left);
        // A font of 0.01 points gives these two characters next to no height of their own, leaving
        // the line to the rule.
        EXPECT_DOUBLE_EQ(attributes.font->pointSize, 0.01);
    }
    // The break shares the paragraph and font but not the attachment; otherwise the rule would
    // appear on two characters.
    EXPECT_FALSE(result.attributesAt(1).attachment);
    // Location 2 and length 4 cut out "Note". The comparison includes attributes, so the red text
    // must come through unchanged.
    EXPECT_EQ(result.substring({2, 4}), text);
}

// The padding counts on both sides: 500 minus twice 5 leaves 490. A set width is used up to that
// limit, so 100 stays 100 on a wide line but shrinks to 50 on a line of 60.
TEST(TextAttachments, RuleCellSpansTheUsableLineUpToItsWidth)
{
    const auto spanning = HorizontalRuleAttachment::attachmentWithHeight(1.0, Qt::black);
    EXPECT_EQ(spanning->cellSizeForLineFragmentWidth(500, 5), QSizeF(490, 1));
    const auto narrow = HorizontalRuleAttachment::attachmentWithHeight(3.0, 100.0, Qt::black);
    EXPECT_EQ(narrow->cellSizeForLineFragmentWidth(500, 5), QSizeF(100, 3));
    EXPECT_EQ(narrow->cellSizeForLineFragmentWidth(60, 5), QSizeF(50, 3));

    const AttributedString withWidth =
        TextAttachments::brk_attributedStringByPrependingHorizontalRuleWithHeight(AttributedString(), 3.0, 100.0, Qt::black, 4.0);
    const auto rule = std::dynamic_pointer_cast<const HorizontalRuleAttachment>(withWidth.attributesAt(0).attachment);
    ASSERT_TRUE(rule);
    EXPECT_DOUBLE_EQ(rule->width(), 100.0);
}

// The cell size is in points, not pixels: 40 by 20 pixels at a ratio of 2 gives 20 by 10.
TEST(TextAttachments, ImageAsOneCharacterAtItsOwnSize)
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.setDevicePixelRatio(2.0);
    const AttributedString result = TextAttachments::brk_attributedStringWithImage(image);
    ASSERT_EQ(result.length(), 1);
    EXPECT_EQ(result.string().front(), TextAttachments::AttachmentCharacter);
    const auto attachment = std::dynamic_pointer_cast<const ImageAttachment>(result.attributesAt(0).attachment);
    ASSERT_TRUE(attachment);
    EXPECT_EQ(attachment->cellSize(), QSizeF(20, 10));
}

} // namespace
} // namespace sm::test
