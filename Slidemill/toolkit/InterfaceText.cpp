/*
 * Converts font descriptors and text attributes to Qt fonts and alignment flags, and measures or
 * draws single lines with them. Measuring and drawing both get their font from fontOf, so a size
 * from interfaceTextSize fits what drawInterfaceText paints untruncated.
 */
#include "toolkit/InterfaceText.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace sm {

namespace {

// The font manager's weight scale (0-15, 5 regular, 9 bold) on CSS weights.
QFont::Weight qtWeight(int weight)
{
    // Weight 5 maps to 400 and 9 to 700; values outside the scale are clamped, so 20 counts as 15
    // and gives 900.
    static constexpr std::array<int, 16> css{100, 100, 200, 300, 300, 400, 500, 600, 600, 700, 800, 800, 900, 900, 900, 900};
    return QFont::Weight(css[std::clamp(weight, 0, 15)]);
}

} // namespace

QFont interfaceFont(const FontDescriptor& font)
{
    QFont result = QApplication::font();
    // The system family and an empty family both keep the application font's family.
    if (font.family != FontDescriptor::systemFontFamily() && !font.family.isEmpty())
        result.setFamily(font.family);
    // The bold trait only raises the weight: 5 becomes 9, while 11 stays 11.
    result.setWeight(qtWeight(font.isBold() ? std::max(font.weight, 9) : font.weight));
    result.setItalic(font.isItalic());
    // Qt needs a pixel size above zero, so 0.3, which rounds to 0, becomes 1.
    result.setPixelSize(std::max(1, int(std::lround(font.pointSize))));
    result.setStyleStrategy(QFont::NoSubpixelAntialias);
    return result;
}

Qt::Alignment interfaceAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Right:
        return Qt::AlignRight;
    case TextAlignment::Center:
        return Qt::AlignHCenter;
    case TextAlignment::Justified:
        return Qt::AlignJustify;
    case TextAlignment::Left:
    case TextAlignment::Natural:
        break;
    }
    return Qt::AlignLeft;
}

namespace {
QFont fontOf(const AppTextAttributes& attributes)
{
    // Attributes without a font fall back to the system font at 13.
    return interfaceFont(attributes.attributes.font.value_or(FontDescriptor::systemFont(13)));
}
} // namespace

QSizeF interfaceTextSize(const QString& text, const AppTextAttributes& attributes)
{
    const QFontMetricsF metrics(fontOf(attributes));
    return {metrics.horizontalAdvance(text), metrics.height()};
}

void drawInterfaceText(QPainter& painter, const QRectF& rect, const QString& text, const AppTextAttributes& attributes)
{
    const QFont font = fontOf(attributes);
    QString shown = text;
    // Shortened with the same font that paints it, or the ellipsis would be placed for the wrong
    // width.
    if (attributes.truncatesTail)
        shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
    const auto& paragraph = attributes.attributes.paragraphStyle;
    const Qt::Alignment horizontal = interfaceAlignment(paragraph ? paragraph->alignment : TextAlignment::Natural);

    // Saved and restored so that the caller's font, pen and render hints survive.
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(attributes.attributes.foregroundColor.value_or(QColor(Qt::black)));
    painter.drawText(rect, int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), shown);
    painter.restore();
}

} // namespace sm
