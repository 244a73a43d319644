#pragma once
// The palette of the program's own windows and controls (slides are styled
// by themes): named colours, the application font and ready-made text
// attribute sets. Every control of the toolkit takes its look from here, so
// that it is defined in one place. Every value is made fresh on request.

#include "platform/TextAttributes.h"

#include <QColor>

namespace sm {

// A text-attribute set of the interface: exactly a font, a foreground colour
// and a paragraph style, and whether lines are cut short at the tail with an
// ellipsis (a line-break mode the paragraph style does not carry).
struct AppTextAttributes {
    TextAttributes attributes;
    bool truncatesTail = false;

    bool operator==(const AppTextAttributes&) const = default;
    Hash hash() const { return hashMembers(attributes, truncatesTail); }
};

class AppStylesheet {
public:
    // The one stylesheet, made on first use.
    static const AppStylesheet& sharedInstance();

    // Named colours.
    QColor errorViewColor() const;
    QColor windowBackgroundColor() const;
    QColor windowBackgroundColorForDragOver() const;
    QColor slideCellBackgroundColor() const;
    QColor selectionColor() const;
    QColor selectionForegroundColor() const;
    QColor themePickerActiveBackgroundColor() const;
    QColor themePickerInactiveBackgroundColor() const;
    QColor notificationWarningColor() const;
    QColor lightBackgroundActiveColor() const;
    QColor flatButtonTitleColor() const;
    QColor flatButtonBackgroundColor() const;
    QColor flatButtonHighlightedBackgroundColor() const;
    QColor flatButtonHoverBackgroundColor() const;
    QColor flatButtonDragOverBackgroundColor() const;
    QColor veryLightGray() const;
    QColor newDeckButtonColor() const;
    QColor flatDefaultButtonTitleColor() const;
    QColor flatDefaultButtonBackgroundColor() const;
    QColor flatDefaultButtonHighlightedBackgroundColor() const;
    QColor flatDefaultButtonHoverBackgroundColor() const;
    QColor presentationModeBackgroundColor() const;
    QColor themeColorSwatchContrastBorderColor() const;
    QColor blueHighlightColor() const;
    QColor dragOverlayBackgroundColor() const;
    QColor warmGrayColor() const;

    // Fonts and sizes (points; the interface draws one point a logical pixel).
    FontDescriptor applicationFontOfSize(double size) const;
    // One weight step heavier than the application font.
    FontDescriptor mediumApplicationFontOfSize(double size) const;
    FontDescriptor applicationFont() const;
    // The height the windows give the warning strips.
    double errorViewHeight() const { return 40.0; }

    // Text-attribute sets.
    AppTextAttributes flatButtonTitleAttributes() const;
    AppTextAttributes flatDefaultButtonTitleAttributes() const;
    AppTextAttributes smallFlatButtonTitleAttributes() const;
    AppTextAttributes smallFlatDefaultButtonTitleAttributes() const;
    AppTextAttributes presenterDisplaySlideNumberAttributes() const;
    AppTextAttributes presenterDisplayClockAttributes() const;
    AppTextAttributes themeTitleAttributes() const;
    AppTextAttributes dragOverlayAttributes() const;
    AppTextAttributes warningAttributes() const;
    AppTextAttributes sandboxNotificationAttributes() const;
    AppTextAttributes sandboxNotificationButtonAttributes() const;
    AppTextAttributes recentCellTitleAttributes(bool selected) const;

    // The builders every set above is made with: the font (the application
    // font of the size), the colour, and a copy of the default paragraph
    // style with the alignment.
    AppTextAttributes attributesWithFontSize(double size, const QColor& color, TextAlignment alignment) const;
    AppTextAttributes attributesWithFont(const FontDescriptor& font, const QColor& textColor, TextAlignment alignment) const;
};

// Short for AppStylesheet::sharedInstance(), for the controls.
inline const AppStylesheet& appStyle() { return AppStylesheet::sharedInstance(); }

} // namespace sm
