#include "rendering/media/PdfImageEncoding.h"

#include <stdexcept>

namespace sm {

namespace {

// Compressed as the writer compresses its streams: a zlib stream at the
// default level, without the length that qCompress puts before it.
QByteArray flateCompressed(const QByteArray& bytes)
{
    constexpr qsizetype lengthPrefix = 4;
    const QByteArray compressed = qCompress(bytes, -1);
    if (compressed.size() <= lengthPrefix)
        throw std::runtime_error("the picture's samples could not be compressed");
    // A copy of just the stream: qCompress's array keeps room for the whole
    // input, and the stream is kept until the pass.
    return QByteArray(compressed.constData() + lengthPrefix, compressed.size() - lengthPrefix);
}

} // namespace

bool isPdfEncodable(const QImage& image) { return !image.isNull() && image.depth() > 1; }

PdfEncodedImage encodePdfImage(const QImage& picture)
{
    if (!isPdfEncodable(picture))
        throw std::runtime_error("a one-bit picture is left to the writer");
    // The writer reads 32-bit pixels, the alpha not premultiplied.
    const bool opaque = picture.format() == QImage::Format_RGB32;
    const QImage image = opaque || picture.format() == QImage::Format_ARGB32 ? picture
                                                                             : picture.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        throw std::bad_alloc();
    const int width = image.width();
    const int height = image.height();
    QByteArray colours(qsizetype(width) * height * 3, Qt::Uninitialized);
    QByteArray alpha(opaque ? 0 : qsizetype(width) * height, Qt::Uninitialized);
    uchar* rgb = reinterpret_cast<uchar*>(colours.data());
    uchar* a = reinterpret_cast<uchar*>(alpha.data());
    bool partlyClear = false;
    bool someClear = false;
    for (int y = 0; y < height; ++y) {
        const QRgb* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x, ++pixel) {
            *rgb++ = uchar(qRed(*pixel));
            *rgb++ = uchar(qGreen(*pixel));
            *rgb++ = uchar(qBlue(*pixel));
            if (opaque)
                continue;
            const int value = qAlpha(*pixel);
            *a++ = uchar(value);
            someClear |= value < 255;
            partlyClear |= value != 0 && value != 255;
        }
    }

    PdfEncodedImage encoded;
    encoded.width = width;
    encoded.height = height;
    encoded.samples = flateCompressed(colours);
    colours = QByteArray();
    if (partlyClear) {
        encoded.mask = PdfEncodedImage::Mask::Soft;
        encoded.maskSamples = flateCompressed(alpha);
    } else if (someClear) {
        const qsizetype bytesPerLine = (width + 7) / 8;
        QByteArray stencil(bytesPerLine * height, '\0');
        const uchar* value = reinterpret_cast<const uchar*>(alpha.constData());
        for (int y = 0; y < height; ++y) {
            uchar* line = reinterpret_cast<uchar*>(stencil.data()) + y * bytesPerLine;
            for (int x = 0; x < width; ++x, ++value)
                if (*value)
                    line[x >> 3] |= uchar(0x80 >> (x & 7));
        }
        encoded.mask = PdfEncodedImage::Mask::Stencil;
        encoded.maskSamples = flateCompressed(stencil);
    }
    return encoded;
}

} // namespace sm
