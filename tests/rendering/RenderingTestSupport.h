#pragma once
// Text for the rendering tests, set in a bundled Latin face so that the
// geometry does not depend on the fonts installed on the machine.

#include "foundation/Services.h"
#include "platform/AttributedString.h"
#include "rendering/text/TypesettingFonts.h"
#include "themes/FontManager.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace sm::test {

inline FontDescriptor workSans(double size)
{
    const std::optional<FontDescriptor> font = FontManager::fontWithFamily(QStringLiteral("Work Sans"), 0, 5, size);
    if (!font) {
        ADD_FAILURE() << "Work Sans is not bundled";
        return FontDescriptor::systemFont(size);
    }
    return *font;
}

inline TextAttributes textAttributes(double size, const QColor& color = Qt::black)
{
    TextAttributes a;
    a.font = workSans(size);
    a.foregroundColor = color;
    return a;
}

inline TextAttributes withParagraph(TextAttributes a, const ParagraphStyle& style)
{
    a.paragraphStyle = style;
    return a;
}

inline const TypesettingFonts::Entry& fontEntry(double size) { return Services::current().typesettingFonts().entry(workSans(size)); }

// A white picture of the size with the painting done on it at scale 1.
template <class Paint>
QImage picture(QSize size, Paint paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter);
    painter.end();
    return image;
}

// Whether every pixel of the rows [top, bottom) is white.
inline bool rowsAreBlank(const QImage& image, int top, int bottom)
{
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

} // namespace sm::test
