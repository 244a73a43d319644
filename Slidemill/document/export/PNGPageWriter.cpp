/*
 * Encodes an image as PNG through libpng. writePNGPage() brings the pixels to one of two 32-bit
 * formats, makes the libpng structures and hands them to encode(), whose output leaves through
 * writeBytes(). One Output on the stack serves as both I/O and error pointer, so the callbacks can
 * reach the device and leave the reason of a failure there. Any libpng error ends in failed(),
 * which jumps back into encode(); that returns false, and writePNGPage() frees the structures on
 * either path.
 */
#include "document/export/PNGPageWriter.h"

#include <QIODevice>

#include <png.h>

#include <csetjmp>

namespace sm {

namespace {

constexpr int CompressionLevel = 1;

struct Output {
    QIODevice* device = nullptr;
    const char* failure = nullptr;
};

void writeBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* output = static_cast<Output*>(png_get_io_ptr(png));
    // A short count is as much a failure as -1. png_error() does not return: it calls failed(),
    // which jumps to encode().
    if (output->device->write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length)) {
        output->failure = "write";
        png_error(png, "write");
    }
}

// Given no flush function, libpng may fall back on its own, which takes the I/O pointer for a
// stdio FILE.
void flushNothing(png_structp) { }

void failed(png_structp png, png_const_charp)
{
    auto* output = static_cast<Output*>(png_get_error_ptr(png));
    // A reason set by writeBytes() is kept, since png_error() comes through here too and "encode"
    // would hide the device's own error.
    if (!output->failure)
        output->failure = "encode";
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) { }

// Plain data only between setjmp and the encoder's calls: a failure jumps
// back here past every frame in between.
bool encode(png_structp png, png_infop info, const QImage& image, bool opaque)
{
    // Zero on the direct call; after the jump from failed() it is nonzero.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(image.dotsPerMeterX()), png_uint_32(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_set_compression_level(png, CompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    // The rows are 32-bit words: blue, green, red, alpha in memory order on
    // a little-endian machine, alpha, red, green, blue on a big-endian one.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        png_set_bgr(png);
        // When writing, a filler means that the fourth byte of each pixel is dropped, as the RGB
        // header promises three.
        if (opaque)
            png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        if (opaque)
            png_set_filler(png, 0, PNG_FILLER_BEFORE);
        else
            png_set_swap_alpha(png);
    }
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
    png_write_end(png, info);
    return true;
}

} // namespace

bool writePNGPage(const QImage& image, QIODevice& device, QString* error)
{
    if (image.isNull()) {
        *error = QStringLiteral("the page is empty");
        return false;
    }
    const bool opaque = !image.hasAlphaChannel();
    // Format_ARGB32 also undoes premultiplied alpha, because PNG stores colours unmultiplied.
    const QImage pixels = image.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    Output output{&device, nullptr};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, failed, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // info is also null when png is, so one check covers both allocations.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        *error = QStringLiteral("out of memory for the PNG encoder");
        return false;
    }
    png_set_write_fn(png, &output, writeBytes, flushNothing);
    const bool written = encode(png, info, pixels, opaque);
    png_destroy_write_struct(&png, &info);
    if (!written)
        *error = output.failure && QByteArray(output.failure) == "write" ? device.errorString() : QStringLiteral("the PNG encoder failed");
    return written;
}

} // namespace sm
