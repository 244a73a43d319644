#pragma once
// Thumbnails: a source image scaled down to about 290 pixels wide (never
// below a quarter of its width, never enlarged), or a PDF's first page drawn
// 290 pixels wide, and written as PNG. The PNG records the source's size in
// points, so a thumbnail lays out exactly like the full picture. A source
// that is no readable image (or has more pixels than any picture may) gets a
// symbolic link to itself in place of the thumbnail; one that is no regular
// file of a picture's size (PictureFile.h) gets nothing.

#include "rendering/assets/AssetFormatProducer.h"

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

class QThreadPool;

namespace sm {

namespace DownSampleOperation {
// The text key of the PNG chunk holding the source's size in points, "W×H".
inline constexpr const char* pointSizeKey = "PointSize";
// Thumbnails aim at this width in pixels.
inline constexpr double thumbnailWidth = 290.0;

// The scale for a source of that width: 290 / width clamped to [0.25, 1];
// a width that gives no number counts as 0.25, an infinite scale as 1.
double scaleForWidth(double width);
// The size in points of a picture of that many pixels at that resolution;
// no resolution (0) counts as 72 dpi, and so does 72.009 dpi (2835 dots per
// metre), which programs write when they mean 72.
QSizeF pointSizeOf(const QSize& pixels, int dotsPerMeterX, int dotsPerMeterY);
// The size in points of the picture file at the path, of that many pixels,
// decoded as the image: a file that records no resolution counts as 72 dpi
// (see PictureResolution.h; for other kinds of file, the resolution Qt gives
// every new image stands for none).
QSizeF pointSizeOfFile(const QString& path, const QSize& pixels, const QImage& decoded);
// The size a thumbnail recorded under pointSizeKey, "W×H"; nothing when
// the text is no such size.
std::optional<QSizeF> parsePointSize(const QString& text);
// The thumbnail's pixel size for a source of that size (floored, at least 1).
QSize scaledSize(const QSize& source);
// Writes the thumbnail of source to destination (atomically), or a symbolic
// link to source when it cannot be decoded. Failures are logged.
void downSample(const QString& sourcePath, const QString& destinationPath);
} // namespace DownSampleOperation

struct ImageWithPointSize {
    QImage image;
    // The size in points recorded with the image, else its own size in points.
    QSizeF pointSize;
};

// A cached image with the source size recorded in it; nothing when the file
// cannot be read as an image.
std::optional<ImageWithPointSize> cachedImageWithPointSize(const QUrl& url);

// Runs down-sampling jobs on a thread pool.
class DownSampleProducer : public AssetFormatProducer {
public:
    explicit DownSampleProducer(QThreadPool& pool)
        : m_pool(pool)
    {
    }
    void start(const AssetInfo& asset, const QUrl& localSource, const QUrl& destination,
               std::function<void()> done) override;

private:
    QThreadPool& m_pool;
};

} // namespace sm
