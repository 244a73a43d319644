#pragma once
// Small GIF89a files written byte by byte for the GIF tests: a four-colour
// palette (red, green, blue, white), one solid colour per frame, chosen
// delays and an optional loop block. No image tool is needed.

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace sm::test {

struct GifFrameSpec {
    // Hundredths of a second; none: the frame has no control extension.
    std::optional<int> delay = 10;
    // Palette index 0 red, 1 green, 2 blue, 3 white.
    int color = 0;
};

inline const std::vector<QColor>& gifPalette()
{
    static const std::vector<QColor> palette{Qt::red, Qt::green, Qt::blue, Qt::white};
    return palette;
}

inline void appendLittleEndian16(QByteArray& data, int value)
{
    data.append(char(value & 0xFF));
    data.append(char((value >> 8) & 0xFF));
}

// The pixels as LZW codes of 3 bits, each after a clear code so that the
// code size never grows; packed least significant bit first.
inline QByteArray gifImageData(int pixelCount, int color)
{
    constexpr int clear = 4, end = 5;
    std::vector<int> codes;
    for (int i = 0; i < pixelCount; ++i) {
        codes.push_back(clear);
        codes.push_back(color);
    }
    codes.push_back(end);
    QByteArray packed;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (int code : codes) {
        buffer |= std::uint32_t(code) << bits;
        bits += 3;
        while (bits >= 8) {
            packed.append(char(buffer & 0xFF));
            buffer >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        packed.append(char(buffer & 0xFF));
    QByteArray data;
    data.append(char(2)); // minimum code size
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        data.append(char(block.size()));
        data.append(block);
    }
    data.append(char(0));
    return data;
}

// loopCount: none writes no loop block.
inline QByteArray gifData(const std::vector<GifFrameSpec>& frames, std::optional<int> loopCount = std::nullopt, int width = 8, int height = 6)
{
    QByteArray data("GIF89a");
    appendLittleEndian16(data, width);
    appendLittleEndian16(data, height);
    data.append(char(0x81)); // a global table of 4 colours
    data.append(char(0));
    data.append(char(0));
    for (const QColor& color : gifPalette()) {
        data.append(char(color.red()));
        data.append(char(color.green()));
        data.append(char(color.blue()));
    }
    if (loopCount) {
        data.append("\x21\xFF\x0B", 3);
        data.append("NETSCAPE2.0", 11);
        data.append("\x03\x01", 2);
        appendLittleEndian16(data, *loopCount);
        data.append(char(0));
    }
    for (const GifFrameSpec& frame : frames) {
        if (frame.delay) {
            data.append("\x21\xF9\x04", 3);
            data.append(char(0x04)); // disposal: none, keep the frame
            appendLittleEndian16(data, *frame.delay);
            data.append(char(0));
            data.append(char(0));
        }
        data.append(char(0x2C));
        appendLittleEndian16(data, 0);
        appendLittleEndian16(data, 0);
        appendLittleEndian16(data, width);
        appendLittleEndian16(data, height);
        data.append(char(0));
        data.append(gifImageData(width * height, frame.color));
    }
    data.append(char(0x3B));
    return data;
}

// The picture at 72 dots per inch, so that its size in points is its size
// in pixels whatever the machine's default resolution.
inline QImage at72Dpi(QImage image)
{
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    return image;
}

inline bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace sm::test
