/*
 * Pins down the look of the application's own interface: the text attributes, fonts and colours
 * that AppStylesheet hands out. All the tests read the one shared instance through style() and
 * change nothing in it. The larger tests are tables with one row for each accessor, whose value is
 * fetched when the table is built and compared in a loop, so a new accessor needs just a new row.
 */
#include "toolkit/AppStylesheet.h"
#include "toolkit/InterfaceText.h"

#include <QFontInfo>
#include <gtest/gtest.h>

#include <functional>

using namespace sm;

namespace {
const AppStylesheet& style() { return AppStylesheet::sharedInstance(); }
} // namespace

TEST(AppStylesheet, EveryAttributeSetHoldsExactlyFontColourAndParagraphStyle)
{
    struct Row {
        const char* name;
        // Holds the text attributes together with a separate flag for cutting off the tail of the
        // text.
        AppTextAttributes set;
        double size;
        QColor color;
        TextAlignment alignment;
        bool truncates;
    } rows[] = {
        {"flatButtonTitle", style().flatButtonTitleAttributes(), 16, QColor(0x30, 0x30, 0x30), TextAlignment::Center, false},
        {"flatDefaultButtonTitle", style().flatDefaultButtonTitleAttributes(), 16, Qt::white, TextAlignment::Center, false},
        {"smallFlatButtonTitle", style().smallFlatButtonTitleAttributes(), 13, QColor(0x30, 0x30, 0x30), TextAlignment::Center, false},
        {"smallFlatDefaultButtonTitle", style().smallFlatDefaultButtonTitleAttributes(), 13, Qt::white, TextAlignment::Center, false},
        {"presenterDisplaySlideNumber", style().presenterDisplaySlideNumberAttributes(), 20, Qt::white, TextAlignment::Left, false},
        {"presenterDisplayClock", style().presenterDisplayClockAttributes(), 50, Qt::white, TextAlignment::Right, false},
        {"themeTitle", style().themeTitleAttributes(), 12, QColor(136, 136, 136), TextAlignment::Center, false},
        {"dragOverlay", style().dragOverlayAttributes(), 30, Qt::white, TextAlignment::Center, false},
        {"warning", style().warningAttributes(), 11, Qt::white, TextAlignment::Center, true},
        {"sandboxNotification", style().sandboxNotificationAttributes(), 13, Qt::white, TextAlignment::Left, false},
        {"sandboxNotificationButton", style().sandboxNotificationButtonAttributes(), 13, Qt::white, TextAlignment::Center, false},
        {"recentCellTitle", style().recentCellTitleAttributes(false), 13, QColor(0x30, 0x30, 0x30), TextAlignment::Center, true},
        {"recentCellTitle selected", style().recentCellTitleAttributes(true), 13, Qt::white, TextAlignment::Center, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TextAttributes& a = row.set.attributes;
        // All three are dereferenced below, so a missing one must end the test here.
        ASSERT_TRUE(a.font && a.foregroundColor && a.paragraphStyle);
        // Taking the three known keys out of a copy must leave nothing. This catches an extra
        // attribute, which the checks on single values would miss.
        TextAttributes rest = a;
        rest.remove(TextAttributeKey::Font);
        rest.remove(TextAttributeKey::ForegroundColor);
        rest.remove(TextAttributeKey::ParagraphStyle);
        EXPECT_TRUE(rest.isEmpty()) << rest.debugDescription().toStdString();

        EXPECT_EQ(a.font->pointSize, row.size);
        EXPECT_EQ(a.foregroundColor->rgba(), row.color.rgba());
        EXPECT_EQ(a.paragraphStyle->alignment, row.alignment);
        // Once the alignment is put back to the default, the style must equal the default one, so
        // alignment is the one thing a set may change in it.
        ParagraphStyle otherwiseDefault = *a.paragraphStyle;
        otherwiseDefault.alignment = ParagraphStyle::defaultStyle().alignment;
        EXPECT_EQ(otherwiseDefault, ParagraphStyle::defaultStyle());
        // Truncation shows up in this flag alone: the rows that truncate pass the paragraph style
        // check above as well.
        EXPECT_EQ(row.set.truncatesTail, row.truncates);
    }
}

TEST(AppStylesheet, NotificationTextIsOneWeightHeavier)
{
    const FontDescriptor regular = *style().flatButtonTitleAttributes().attributes.font;
    const FontDescriptor medium = *style().sandboxNotificationAttributes().attributes.font;
    EXPECT_EQ(medium.family, regular.family);
    // One step on the descriptor's own weight scale. The next check makes sure that the step
    // survives the conversion to a QFont, where just the order of the two weights is compared.
    EXPECT_EQ(medium.weight, regular.weight + 1);
    EXPECT_GT(interfaceFont(medium).weight(), interfaceFont(regular).weight());
    // Without a size the application font comes in 13 points.
    EXPECT_EQ(style().applicationFont(), style().applicationFontOfSize(13));
}

TEST(AppStylesheet, DefaultButtonDarkensOnlyUnderThePointer)
{
    // The highlighted colour is the normal one, so pressing the button does not change its
    // background; hovering does.
    EXPECT_EQ(style().flatDefaultButtonHighlightedBackgroundColor(), style().flatDefaultButtonBackgroundColor());
    EXPECT_NE(style().flatDefaultButtonHoverBackgroundColor(), style().flatDefaultButtonBackgroundColor());
    // rgb() leaves the alpha out of the comparison.
    EXPECT_EQ(style().flatDefaultButtonHoverBackgroundColor().rgb(), QColor(0x29, 0x67, 0xB2).rgb());
}

TEST(AppStylesheet, NamedColours)
{
    // Some rows expect another colour of the stylesheet instead of fixed numbers: those pairs have
    // to stay equal, whatever their value is.
    struct Row {
        const char* name;
        QColor color;
        QColor expected;
    } rows[] = {
        {"errorView", style().errorViewColor(), QColor::fromRgbF(0xE8 / 255.0, 0x4B / 255.0, 0x35 / 255.0, 0.95)},
        {"selection", style().selectionColor(), QColor(0x3f, 0x8f, 0xfb)},
        {"notificationWarning", style().notificationWarningColor(), QColor(255, 148, 0)},
        {"flatButtonTitle", style().flatButtonTitleColor(), style().lightBackgroundActiveColor()},
        {"flatButtonDragOver", style().flatButtonDragOverBackgroundColor(), QColor(0xD0, 0xD0, 0xD0)},
        {"newDeckButton", style().newDeckButtonColor(), style().veryLightGray()},
        {"swatchContrast", style().themeColorSwatchContrastBorderColor(), QColor(0x45, 0x45, 0x45)},
        {"blueHighlight", style().blueHighlightColor(), QColor(1, 112, 235)},
        {"dragOverlay", style().dragOverlayBackgroundColor(), QColor::fromRgbF(0, 0, 0, 0.8)},
        {"warmGray", style().warmGrayColor(), QColor(136, 136, 136)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Compares 16 bits for each channel, alpha included. An alpha of 0.95 is 242.25 in 8-bit
        // steps, so rgba() would round it and hide a small difference.
        EXPECT_EQ(row.color.rgba64(), row.expected.rgba64());
    }
    EXPECT_EQ(style().errorViewHeight(), 40.0);
}
