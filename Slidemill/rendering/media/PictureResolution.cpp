/*
 * Reads just enough of a PNG or JPEG to tell whether it states a usable physical resolution. The
 * signature picks the walker, which steps through the open file from chunk to chunk or segment to
 * segment, so each step must leave the file position at the start of the next. A file that ends
 * early or breaks the structure counts as recording none.
 */
#include "rendering/media/PictureResolution.h"

#include <QFile>
#include <QtEndian>

namespace sm {

namespace {

// Neither this helper nor the next checks bounds: callers first make sure that four or two bytes
// follow the offset.
quint32 bigEndian32(const QByteArray& bytes, qsizetype at) { return qFromBigEndian<quint32>(bytes.constData() + at); }
quint16 bigEndian16(const QByteArray& bytes, qsizetype at) { return qFromBigEndian<quint16>(bytes.constData() + at); }

// The chunks before the image data: a pHYs chunk in pixels per metre.
RecordedResolution pngResolution(QFile& file)
{
    // A 13-byte chunk is passed by seeking 13 + 4 bytes on. The length is widened to 64 bits for
    // that sum, so a huge one cannot wrap round to an earlier position.
    for (;;) {
        const QByteArray header = file.read(8);
        if (header.size() < 8)
            return RecordedResolution::None;
        const quint32 length = bigEndian32(header, 0);
        const QByteArray type = header.mid(4, 4);
        if (type == "IDAT" || type == "IEND")
            return RecordedResolution::None;
        if (type == "pHYs") {
            const QByteArray data = file.read(9);
            if (data.size() < 9 || length != 9)
                return RecordedResolution::None;
            // With any other unit the two numbers give only the pixels' aspect ratio.
            const bool perMetre = data[8] == 1;
            return perMetre && bigEndian32(data, 0) > 0 && bigEndian32(data, 4) > 0 ? RecordedResolution::Recorded
                                                                                    : RecordedResolution::None;
        }
        // The chunk's data and its checksum.
        if (!file.seek(file.pos() + qint64(length) + 4))
            return RecordedResolution::None;
    }
}

// The segments before the scan: a JFIF header in dots per inch or per
// centimetre.
RecordedResolution jpegResolution(QFile& file)
{
    for (;;) {
        const QByteArray marker = file.read(2);
        if (marker.size() < 2 || quint8(marker[0]) != 0xFF)
            return RecordedResolution::None;
        const quint8 kind = quint8(marker[1]);
        // Fill bytes, and markers that carry no segment.
        if (kind == 0xFF) {
            // In FF FF E0 the second FF may begin the marker, so it is read again and the next
            // pass sees FF E0.
            file.seek(file.pos() - 1);
            continue;
        }
        if (kind == 0x01 || (kind >= 0xD0 && kind <= 0xD7))
            continue;
        // The start of the scan, or the end of the image.
        if (kind == 0xDA || kind == 0xD9)
            return RecordedResolution::None;
        const QByteArray lengthBytes = file.read(2);
        if (lengthBytes.size() < 2)
            return RecordedResolution::None;
        const quint16 length = bigEndian16(lengthBytes, 0);
        if (length < 2)
            return RecordedResolution::None;
        // The length counts its own two bytes: 16 leaves 14 bytes of data.
        const QByteArray data = file.read(length - 2);
        if (data.size() < length - 2)
            return RecordedResolution::None;
        if (kind == 0xE0 && data.startsWith(QByteArrayLiteral("JFIF\0")) && data.size() >= 12) {
            // Five bytes of name and two of version come first, then the unit at 7 and the
            // densities at 8 and 10, hence the least size of 12.
            const quint8 units = quint8(data[7]);
            return (units == 1 || units == 2) && bigEndian16(data, 8) > 0 && bigEndian16(data, 10) > 0 ? RecordedResolution::Recorded
                                                                                                       : RecordedResolution::None;
        }
    }
}

} // namespace

RecordedResolution recordedResolution(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return RecordedResolution::Unknown;
    const QByteArray signature = file.read(8);
    if (signature == QByteArrayLiteral("\x89PNG\r\n\x1a\n"))
        return pngResolution(file);
    if (signature.startsWith(QByteArrayLiteral("\xFF\xD8"))) {
        // Eight bytes have been read, but the first marker follows the two-byte start of image. A
        // PNG signature is eight bytes long and needs no seek.
        file.seek(2);
        return jpegResolution(file);
    }
    return RecordedResolution::Unknown;
}

} // namespace sm
