/*
 * Gives the application's own interface its colours, fonts and text attributes through one shared,
 * constant object. The getters work out their value on each call, so a caller may alter what it
 * gets without affecting anyone else. Text attributes for particular places are built through
 * attributesWithFontSize() or attributesWithFont(), which put font, colour and alignment together.
 * Some colours are defined through others, so changing one can change several parts of the
 * interface.
 */
#include "toolkit/AppStylesheet.h"

#include "SlidemillLib/Color.h"

#include <QApplication>
#include <QPalette>

namespace sm {

namespace {

// Takes the digits without a leading number sign; opacity is a separate argument and defaults to
// fully opaque.
QColor hex(const char* digits, double alpha = 1.0)
{
    return colorWithHexColorString(QString::fromLatin1(digits), alpha);
}

// Works on its own copy, so it can wrap the result of another getter directly.
AppTextAttributes truncatedAtTail(AppTextAttributes attributes)
{
    attributes.truncatesTail = true;
    return attributes;
}

} // namespace

const AppStylesheet& AppStylesheet::sharedInstance()
{
    // Created on the first call; C++ guarantees that this happens once even if several threads
    // arrive together.
    static const AppStylesheet stylesheet;
    return stylesheet;
}

QColor AppStylesheet::errorViewColor() const { return hex("E84B35", 0.95); }
// Read from the palette on every call, so a changed palette takes effect the next time this is
// asked; a stored copy would go stale.
QColor AppStylesheet::windowBackgroundColor() const { return QApplication::palette().color(QPalette::Window); }
QColor AppStylesheet::windowBackgroundColorForDragOver() const { return hex("DFDFDF"); }
QColor AppStylesheet::slideCellBackgroundColor() const { return hex("DADADA"); }
QColor AppStylesheet::selectionColor() const { return hex("3f8ffb"); }
QColor AppStylesheet::selectionForegroundColor() const { return hex("FFFFFF"); }
QColor AppStylesheet::themePickerActiveBackgroundColor() const { return hex("262626"); }
QColor AppStylesheet::themePickerInactiveBackgroundColor() const { return hex("303030"); }
// The channels are 255, 148 and 0, the same colour as FF9400 in the notation used elsewhere here.
QColor AppStylesheet::notificationWarningColor() const { return QColor::fromRgbF(1.0f, 148.0f / 255.0f, 0.0f, 1.0f); }
QColor AppStylesheet::lightBackgroundActiveColor() const { return hex("303030"); }
// An alias: changing the colour it returns also changes the titles of flat buttons and of
// unselected recent cells.
QColor AppStylesheet::flatButtonTitleColor() const { return lightBackgroundActiveColor(); }
QColor AppStylesheet::flatButtonBackgroundColor() const { return hex("DADADA"); }
QColor AppStylesheet::flatButtonHighlightedBackgroundColor() const { return hex("ABABAB"); }
QColor AppStylesheet::flatButtonHoverBackgroundColor() const { return hex("BFBFBF"); }
QColor AppStylesheet::flatButtonDragOverBackgroundColor() const { return veryLightGray(); }
// Shared by the new deck button and by flat buttons during a drag, which change together with it.
QColor AppStylesheet::veryLightGray() const { return hex("D0D0D0"); }
QColor AppStylesheet::newDeckButtonColor() const { return veryLightGray(); }
QColor AppStylesheet::flatDefaultButtonTitleColor() const { return hex("FFFFFF"); }
QColor AppStylesheet::flatDefaultButtonBackgroundColor() const { return hex("398CFF"); }
QColor AppStylesheet::flatDefaultButtonHighlightedBackgroundColor() const { return hex("398CFF"); }
QColor AppStylesheet::flatDefaultButtonHoverBackgroundColor() const { return hex("2967B2"); }
QColor AppStylesheet::presentationModeBackgroundColor() const { return hex("000000"); }
QColor AppStylesheet::themeColorSwatchContrastBorderColor() const { return hex("454545"); }
QColor AppStylesheet::blueHighlightColor() const
{
    // Channels 1, 112 and 235, which is 0170EB in hex.
    return QColor::fromRgbF(1.0f / 255.0f, 112.0f / 255.0f, 235.0f / 255.0f, 1.0f);
}
// Four fifths opaque, so a white area beneath still shows as a dark grey of about 51 out of 255.
QColor AppStylesheet::dragOverlayBackgroundColor() const { return hex("000000", 0.8); }
QColor AppStylesheet::warmGrayColor() const
{
    // One value serves all three channels, which makes this the neutral grey 888888.
    const float white = 136.0f / 255.0f;
    return QColor::fromRgbF(white, white, white, 1.0f);
}

FontDescriptor AppStylesheet::applicationFontOfSize(double size) const { return FontDescriptor::systemFont(size); }

FontDescriptor AppStylesheet::mediumApplicationFontOfSize(double size) const
{
    FontDescriptor font = applicationFontOfSize(size);
    // One step above whatever weight the system font descriptor has, rather than a fixed weight.
    // The descriptor is a local copy, so other users of the application font are not affected.
    font.weight += 1;
    return font;
}

FontDescriptor AppStylesheet::applicationFont() const { return applicationFontOfSize(13); }

AppTextAttributes AppStylesheet::attributesWithFontSize(double size, const QColor& color, TextAlignment alignment) const
{
    // Always the system font; text that needs another weight has to go through
    // attributesWithFont(), as the sandbox notification does.
    return attributesWithFont(applicationFontOfSize(size), color, alignment);
}

AppTextAttributes AppStylesheet::attributesWithFont(const FontDescriptor& font, const QColor& textColor,
                                                    TextAlignment alignment) const
{
    // Starts from the default paragraph style and changes only the alignment, so spacing and
    // indents stay at their defaults.
    ParagraphStyle paragraph = ParagraphStyle::defaultStyle();
    paragraph.alignment = alignment;
    // Tail truncation is not set here; getters that need it wrap the result in truncatedAtTail().
    AppTextAttributes result;
    result.attributes.font = font;
    result.attributes.foregroundColor = textColor;
    result.attributes.paragraphStyle = paragraph;
    return result;
}

AppTextAttributes AppStylesheet::flatButtonTitleAttributes() const
{
    return attributesWithFontSize(16, flatButtonTitleColor(), TextAlignment::Center);
}
AppTextAttributes AppStylesheet::flatDefaultButtonTitleAttributes() const
{
    // Same size and alignment as the ordinary flat button, so the two differ in title colour only
    // and their titles take equal room.
    return attributesWithFontSize(16, flatDefaultButtonTitleColor(), TextAlignment::Center);
}
AppTextAttributes AppStylesheet::smallFlatButtonTitleAttributes() const
{
    return attributesWithFontSize(13, flatButtonTitleColor(), TextAlignment::Center);
}
AppTextAttributes AppStylesheet::smallFlatDefaultButtonTitleAttributes() const
{
    return attributesWithFontSize(13, flatDefaultButtonTitleColor(), TextAlignment::Center);
}
AppTextAttributes AppStylesheet::presenterDisplaySlideNumberAttributes() const
{
    return attributesWithFontSize(20, Qt::white, TextAlignment::Left);
}
AppTextAttributes AppStylesheet::presenterDisplayClockAttributes() const
{
    // Right-aligned, while the slide number is left-aligned, so a longer time grows to the left.
    return attributesWithFontSize(50, Qt::white, TextAlignment::Right);
}
AppTextAttributes AppStylesheet::themeTitleAttributes() const
{
    return attributesWithFontSize(12, warmGrayColor(), TextAlignment::Center);
}
AppTextAttributes AppStylesheet::dragOverlayAttributes() const
{
    return attributesWithFontSize(30, Qt::white, TextAlignment::Center);
}
AppTextAttributes AppStylesheet::warningAttributes() const
{
    // A warning too long for its space is cut at the end.
    return truncatedAtTail(attributesWithFontSize(11, Qt::white, TextAlignment::Center));
}
AppTextAttributes AppStylesheet::sandboxNotificationAttributes() const
{
    return attributesWithFont(mediumApplicationFontOfSize(13), Qt::white, TextAlignment::Left);
}
AppTextAttributes AppStylesheet::sandboxNotificationButtonAttributes() const
{
    // Differs from the notification text in alignment alone; both use the medium weight at 13
    // points.
    return attributesWithFont(mediumApplicationFontOfSize(13), Qt::white, TextAlignment::Center);
}
AppTextAttributes AppStylesheet::recentCellTitleAttributes(bool selected) const
{
    // White when selected, otherwise the dark 303030 that flat button titles use too.
    const QColor color = selected ? QColor(Qt::white) : lightBackgroundActiveColor();
    return truncatedAtTail(attributesWithFontSize(13, color, TextAlignment::Center));
}

} // namespace sm
