#pragma once
// A picture as Qt's PDF writer embeds it when told to keep it lossless: its
// colours as 8-bit RGB samples, rows from the top, and, when some pixels
// are not opaque, its alpha as a second image (a grey soft mask when some
// are partly transparent, a one-bit stencil when each is either opaque or
// clear), each compressed with zlib at its default level. The samples
// and their compression are the writer's own, so a picture encoded here,
// put in a document in place of the writer's, looks the same to the last
// pixel.

#include <QByteArray>
#include <QImage>

namespace sm {

struct PdfEncodedImage {
    enum class Mask { None,
                      Soft,
                      Stencil };

    int width = 0;
    int height = 0;
    // Three bytes a pixel, compressed.
    QByteArray samples;
    Mask mask = Mask::None;
    // Soft: a byte of alpha a pixel; stencil: a bit a pixel, set where the
    // pixel shows, rows padded to whole bytes; compressed.
    QByteArray maskSamples;

    // The compressed bytes held.
    qsizetype sizeInBytes() const { return samples.size() + maskSamples.size(); }
};

// Whether encodePdfImage takes the picture: any but a one-bit picture,
// which the writer keeps as a bitmap of its own.
bool isPdfEncodable(const QImage& image);

// The picture's samples as the writer would embed them. Throws
// std::runtime_error (or std::bad_alloc) when they cannot be made.
PdfEncodedImage encodePdfImage(const QImage& image);

} // namespace sm
