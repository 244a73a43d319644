/*
 * Turns a QImage into deflated RGB samples and, when some pixels are not opaque, a deflated mask.
 * encodePdfImage brings the picture to 32-bit pixels, lets alphaKindOf choose the mask's form, and
 * feeds one reused row buffer to a PdfFlateStream, line by line. Colours and mask each have their
 * own stream, complete only after finish(). Failures leave as exceptions, and the stream's
 * destructor frees zlib's state on the way out.
 */
#include "rendering/media/PdfImageEncoding.h"

#include <zlib.h>

#include <stdexcept>
#include <vector>

namespace sm {

namespace {

// A zlib stream at the default level, as the writer compresses its
// streams, made a row at a time: the uncompressed samples are never held
// whole.
class PdfFlateStream {
public:
    explicit PdfFlateStream(qsizetype expectedInput)
    {
        if (deflateInit(&m_stream, Z_DEFAULT_COMPRESSION) != Z_OK)
            throw std::runtime_error("the picture's samples could not be compressed");
        // Only a first guess at the output's size, at least 64 KiB; append grows it when the
        // samples compress badly.
        m_compressed.reserve(std::max<qsizetype>(64 * 1024, expectedInput / 4));
    }
    // A copy would share zlib's internal state, and both destructors would free it.
    PdfFlateStream(const PdfFlateStream&) = delete;
    PdfFlateStream& operator=(const PdfFlateStream&) = delete;
    ~PdfFlateStream() { deflateEnd(&m_stream); }

    void write(const std::vector<uchar>& bytes) { run(bytes.data(), bytes.size(), Z_NO_FLUSH); }

    // To be called once, after the last row: it ends the stream and moves the buffer out.
    QByteArray finish()
    {
        run(nullptr, 0, Z_FINISH);
        m_compressed.squeeze();
        return std::move(m_compressed);
    }

private:
    void run(const uchar* bytes, std::size_t length, int flush)
    {
        m_stream.next_in = const_cast<uchar*>(bytes);
        // zlib counts input in uInt, so length must fit one; callers pass a single row.
        m_stream.avail_in = uInt(length);
        int result = Z_OK;
        // A full output buffer may mean more is waiting, so deflate runs again. With Z_FINISH the
        // loop also goes on until Z_STREAM_END, as the stream's end may need several rounds.
        // Z_BUF_ERROR only says there was nothing left to do, so it does not throw.
        do {
            m_stream.next_out = m_buffer;
            m_stream.avail_out = sizeof m_buffer;
            result = deflate(&m_stream, flush);
            if (result == Z_STREAM_ERROR)
                throw std::runtime_error("the picture's samples could not be compressed");
            m_compressed.append(reinterpret_cast<const char*>(m_buffer), qsizetype(sizeof m_buffer - m_stream.avail_out));
        } while (m_stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    }

    z_stream m_stream{};
    uchar m_buffer[64 * 1024];
    QByteArray m_compressed;
};

enum class AlphaKind { Opaque,
                       ClearOrOpaque,
                       Partly };

AlphaKind alphaKindOf(const QImage& image)
{
    // The fourth byte of RGB32 carries no alpha, so it is not looked at.
    if (image.format() == QImage::Format_RGB32)
        return AlphaKind::Opaque;
    bool someClear = false;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(pixel[x]);
            // One such pixel settles the answer, whatever the rest hold.
            if (alpha != 0 && alpha != 255)
                return AlphaKind::Partly;
            someClear |= alpha == 0;
        }
    }
    return someClear ? AlphaKind::ClearOrOpaque : AlphaKind::Opaque;
}

} // namespace

bool isPdfEncodable(const QImage& image) { return !image.isNull() && image.depth() > 1; }

PdfEncodedImage encodePdfImage(const QImage& picture)
{
    if (!isPdfEncodable(picture))
        throw std::runtime_error("a one-bit picture is left to the writer");
    // The writer reads 32-bit pixels, the alpha not premultiplied.
    const QImage image = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                             ? picture
                             : picture.convertToFormat(QImage::Format_ARGB32);
    // convertToFormat answers a null image when memory runs out.
    if (image.isNull())
        throw std::bad_alloc();
    const int width = image.width();
    const int height = image.height();
    const AlphaKind alpha = alphaKindOf(image);

    PdfEncodedImage encoded;
    encoded.width = width;
    encoded.height = height;
    {
        // The enclosing block frees this stream's zlib state and buffer before the mask's stream
        // is made. Widening width first keeps the product out of int: 30000 x 30000 x 3 is 2.7
        // billion.
        PdfFlateStream colours(qsizetype(width) * height * 3);
        std::vector<uchar> row(std::size_t(width) * 3);
        for (int y = 0; y < height; ++y) {
            const QRgb* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            uchar* rgb = row.data();
            for (int x = 0; x < width; ++x) {
                *rgb++ = uchar(qRed(pixel[x]));
                *rgb++ = uchar(qGreen(pixel[x]));
                *rgb++ = uchar(qBlue(pixel[x]));
            }
            colours.write(row);
        }
        encoded.samples = colours.finish();
    }
    if (alpha == AlphaKind::Opaque)
        return encoded;

    // Partly transparent: a byte of alpha a pixel. Else a stencil: a bit a
    // pixel, set where the pixel shows.
    const bool soft = alpha == AlphaKind::Partly;
    // A stencil row is rounded up to whole bytes: width 10 takes (10 + 7) / 8 = 2.
    PdfFlateStream mask(soft ? qsizetype(width) * height : qsizetype(width + 7) / 8 * height);
    std::vector<uchar> row(soft ? std::size_t(width) : std::size_t(width + 7) / 8);
    for (int y = 0; y < height; ++y) {
        const QRgb* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (soft) {
            for (int x = 0; x < width; ++x)
                row[std::size_t(x)] = uchar(qAlpha(pixel[x]));
        } else {
            // The loop below only sets bits, so those of the row before must go first; the padding
            // bits stay 0. The leftmost pixel is the highest bit: x = 9 sets 0x40 in byte 1.
            std::fill(row.begin(), row.end(), uchar(0));
            for (int x = 0; x < width; ++x)
                if (qAlpha(pixel[x]) != 0)
                    row[std::size_t(x >> 3)] |= uchar(0x80 >> (x & 7));
        }
        mask.write(row);
    }
    encoded.mask = soft ? PdfEncodedImage::Mask::Soft : PdfEncodedImage::Mask::Stencil;
    encoded.maskSamples = mask.finish();
    return encoded;
}

} // namespace sm
