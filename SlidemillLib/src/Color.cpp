#include "SlidemillLib/Color.h"
#include "SlidemillLib/TextScanner.h"

#include <QRandomGenerator>

namespace sm {

QColor colorWithHexColorString(const std::optional<QString>& hex, double alpha)
{
    std::uint64_t value = 0;
    if (hex) {
        TextScanner scanner(*hex);
        value = scanner.scanHexUnsigned().value_or(0);
    }
    const double red = double(value >> 16) / 255.0;
    const double green = double((value >> 8) & 0xFF) / 255.0;
    const double blue = double(value & 0xFF) / 255.0;
    // QColor::fromRgbF switches to the extended-range model by itself when a
    // component lies above 1.
    return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
}

QColor colorWithHexColorString(const std::optional<QString>& hex)
{
    return colorWithHexColorString(hex, 1.0);
}

QColor randomColor()
{
    const int byte = int(QRandomGenerator::global()->bounded(256));
    return QColor::fromHsvF(float(byte) / 256.0f, 1.0f, 1.0f, 0.5f);
}

} // namespace sm
