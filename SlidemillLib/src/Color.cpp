/*
 * Turns hexadecimal text into a QColor, with the number of digits choosing the layout, and makes
 * random colours. The text goes through TextScanner, which gives the value; the digits are counted
 * separately, because leading zeros do not show in the value. Text without a number counts as zero
 * digits and ends as opaque black.
 */
#include "SlidemillLib/Color.h"
#include "SlidemillLib/TextScanner.h"

#include <QRandomGenerator>

namespace sm {

namespace {

struct HexNumber {
    std::uint64_t value = 0;
    qsizetype digits = 0;
};

HexNumber scanHexNumber(const std::optional<QString>& hex)
{
    if (!hex)
        return {};
    TextScanner scanner(*hex);
    const auto value = scanner.scanHexUnsigned();
    if (!value)
        return {};
    // The scanner reports only where it stopped, so the digits are counted backwards from there.
    // The x of a prefix ends the count: 0x0f gives two digits.
    qsizetype start = scanner.position();
    const auto isHexDigit = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    while (start > 0 && isHexDigit(hex->at(start - 1)))
        --start;
    return {*value, scanner.position() - start};
}

// One hexadecimal digit widened to a component: f -> ff.
double shortComponent(std::uint64_t value, int shift) { return double(((value >> shift) & 0xF) * 17) / 255.0; }

} // namespace

QColor colorWithHexColorString(const std::optional<QString>& hex, double alpha)
{
    const QColor color = colorWithHexColorString(hex);
    // The given alpha replaces the one from the text, even with four or eight digits.
    return QColor::fromRgbF(color.redF(), color.greenF(), color.blueF(), float(alpha));
}

QColor colorWithHexColorString(const std::optional<QString>& hex)
{
    const HexNumber number = scanHexNumber(hex);
    const std::uint64_t value = number.value;
    switch (number.digits) {
    case 3: // #RGB
        return QColor::fromRgbF(float(shortComponent(value, 8)), float(shortComponent(value, 4)),
                                float(shortComponent(value, 0)), 1.0f);
    case 4: // #RGBA
        return QColor::fromRgbF(float(shortComponent(value, 12)), float(shortComponent(value, 8)),
                                float(shortComponent(value, 4)), float(shortComponent(value, 0)));
    case 8: // #RRGGBBAA
        return QColor::fromRgbF(float(double((value >> 24) & 0xFF) / 255.0), float(double((value >> 16) & 0xFF) / 255.0),
                                float(double((value >> 8) & 0xFF) / 255.0), float(double(value & 0xFF) / 255.0));
    default:
        break;
    }
    // Red is not masked, so with seven digits it can pass 1: 1ff0000 gives 511 / 255, about 2.
    const double red = double(value >> 16) / 255.0;
    const double green = double((value >> 8) & 0xFF) / 255.0;
    const double blue = double(value & 0xFF) / 255.0;
    // QColor::fromRgbF switches to the extended-range model by itself when a
    // component lies above 1.
    return QColor::fromRgbF(float(red), float(green), float(blue), 1.0f);
}

QColor randomColor()
{
    // At most 255 / 256, so the hue stays below 1, where the circle returns to red.
    const int byte = int(QRandomGenerator::global()->bounded(256));
    return QColor::fromHsvF(float(byte) / 256.0f, 1.0f, 1.0f, 0.5f);
}

} // namespace sm
