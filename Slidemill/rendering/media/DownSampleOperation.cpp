/*
 * Makes picture thumbnails and reads them back. A pool job opens the source, decodes it or draws
 * its first PDF page, scales it down and saves a PNG whose text carries the source's size in
 * points. Reading back prefers that text and otherwise works the size out from the pixels and
 * resolution, so writer and parser must agree on its format.
 */
#include "rendering/media/DownSampleOperation.h"

#include "platform/Log.h"
#include "rendering/assets/DecodedPictureCache.h"
#include "rendering/media/PdfPicture.h"
#include "rendering/media/PictureFile.h"
#include "rendering/media/PictureResolution.h"

#include <QFile>
#include <QImageReader>
#include <QSaveFile>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace sm {

namespace {

// 72 dpi as dots per metre (72.009 dpi): written by programs that mean 72.
constexpr int dotsPerMeterAt72Dpi = 2835;
constexpr double metresPerInch = 0.0254;
const QString multiplicationSign = QStringLiteral("\u00d7");

// 11811 dots per metre gives about 300 dpi; zero, negative and 2835 all give exactly 72.
double dotsPerInch(int dotsPerMeter)
{
    if (dotsPerMeter <= 0 || dotsPerMeter == dotsPerMeterAt72Dpi)
        return 72.0;
    return dotsPerMeter * metresPerInch;
}

} // namespace

namespace DownSampleOperation {

// Each axis uses its own resolution: 600 pixels at 300 dpi are 144 points.
QSizeF pointSizeOf(const QSize& pixels, int dotsPerMeterX, int dotsPerMeterY)
{
    return QSizeF(pixels.width() * 72.0 / dotsPerInch(dotsPerMeterX), pixels.height() * 72.0 / dotsPerInch(dotsPerMeterY));
}

QSizeF pointSizeOfFile(const QString& path, const QSize& pixels, const QImage& decoded)
{
    switch (recordedResolution(path)) {
    case RecordedResolution::Recorded:
        return pointSizeOf(pixels, decoded.dotsPerMeterX(), decoded.dotsPerMeterY());
    case RecordedResolution::None:
        return pixels;
    case RecordedResolution::Unknown:
        break;
    }
    // Other kinds of file: what Qt gives every new image stands for none.
    const QImage unrecorded(1, 1, QImage::Format_Mono);
    // An axis still at Qt's default becomes 0, which dotsPerInch turns into 72 dpi.
    const auto known = [](int dotsPerMeter, int none) { return dotsPerMeter == none ? 0 : dotsPerMeter; };
    return pointSizeOf(pixels, known(decoded.dotsPerMeterX(), unrecorded.dotsPerMeterX()),
                       known(decoded.dotsPerMeterY(), unrecorded.dotsPerMeterY()));
}

// Text without the sign, as when the key is missing, splits into one part and gives nothing; so
// does a part that is no number.
std::optional<QSizeF> parsePointSize(const QString& text)
{
    const QStringList parts = text.split(multiplicationSign);
    if (parts.size() != 2)
        return std::nullopt;
    bool okWidth = false, okHeight = false;
    const double width = parts[0].toDouble(&okWidth);
    const double height = parts[1].toDouble(&okHeight);
    if (!okWidth || !okHeight)
        return std::nullopt;
    return QSizeF(width, height);
}

// 580 pixels give 0.5; 2000 give 0.145, raised to 0.25, so that thumbnail is 500 wide; 200 give
// 1.45, cut to 1. A width of 0 divides to infinity and gives 1.
double scaleForWidth(double width)
{
    double scale = thumbnailWidth / width;
    // This has to come before the clamp, which would let NaN through.
    if (std::isnan(scale))
        scale = 0.25;
    if (std::isinf(scale))
        return 1.0;
    return std::clamp(scale, 0.25, 1.0);
}

// The width alone sets the scale. A 1160×3 source gets 0.25, and its height of 0.75 floors to 0
// and is raised to 1, as an image with no rows would be null.
QSize scaledSize(const QSize& source)
{
    const double scale = scaleForWidth(source.width());
    return QSize(std::max(1, int(std::floor(source.width() * scale))),
                 std::max(1, int(std::floor(source.height() * scale))));
}

void downSample(const QString& sourcePath, const QString& destinationPath)
{
    // A FIFO, a device or a huge file gets no thumbnail, not even the link
    // that marks a file that is no picture: readers would follow it there.
    QFile sourceFile;
    QString problem;
    if (!openPictureFile(sourceFile, sourcePath, &problem)) {
        logWarning(QStringLiteral("Picture not read, %1: %2").arg(problem, sourcePath));
        return;
    }
    QImage image;
    QSizeF points;
    QString failure;
    if (PdfPicture::isPdf(sourceFile)) {
        // A page is drawn at the thumbnail's width, whatever its size.
        const auto pixelsFor = [](QSizeF pagePoints) {
            // Unlike scaleForWidth this has no limits, so small pages grow: 145×100 points become
            // 290×200 pixels.
            const double scale = thumbnailWidth / pagePoints.width();
            return QSize(std::max(1, int(std::floor(pagePoints.width() * scale))), std::max(1, int(std::floor(pagePoints.height() * scale))));
        };
        if (std::optional<PdfPicture::Page> page = PdfPicture::renderFirstPage(sourceFile, pixelsFor, &failure)) {
            image = std::move(page->image);
            points = page->pointSize;
        }
    } else {
        // Read at full size: a reader that scales while reading also scales
        // the recorded resolution, and the source's own resolution gives its
        // size in points.
        DecodedPictureCache::allowDecodingMaximumPixelCount();
        QImageReader reader(&sourceFile);
        choosePictureReader(reader, sourceFile, sourcePath);
        const QSize declared = reader.size();
        QImage source;
        // The declared size is checked before decoding, so an oversized picture is never read into
        // memory. The product needs 64 bits: 50000×50000 exceeds an int. A format that declares no
        // size goes straight to reading.
        if (declared.isValid() && qint64(declared.width()) * declared.height() > DecodedPictureCache::maximumPixelCount)
            failure = QStringLiteral("more than %1 megapixels").arg(DecodedPictureCache::maximumPixelCount / 1'000'000);
        else if (source = reader.read(); source.isNull())
            failure = reader.errorString();
        if (!source.isNull()) {
            // Taken from the full-size source, because the scaled image has fewer pixels and would
            // give a smaller size in points.
            points = DownSampleOperation::pointSizeOfFile(sourcePath, source.size(), source);
            const QSize size = scaledSize(source.size());
            // The size already follows the proportions apart from rounding, so the aspect ratio is
            // ignored to get exactly those pixels.
            image = size == source.size() ? source : source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    // Every failed decode, PDF or picture, ends here with a null image. Its reason is logged only
    // if the link cannot be made either.
    if (image.isNull()) {
        if (!QFile::link(sourcePath, destinationPath))
            logError(QStringLiteral("error creating symbolic link: %1")
                         .arg(QStringLiteral("%1 -> %2 (%3)").arg(destinationPath, sourcePath, failure)));
        return;
    }
    // The text must be set before saving to get into the PNG. QString::number keeps six
    // significant digits.
    image.setText(QString::fromLatin1(pointSizeKey),
                  QString::number(points.width()) + multiplicationSign + QString::number(points.height()));
    // The data goes to a temporary file that replaces the destination only on commit, so a failed
    // save leaves no half-written thumbnail there.
    QSaveFile file(destinationPath);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        logError(QStringLiteral("error writing thumbnail: %1 (%2)").arg(destinationPath, file.errorString()));
}

} // namespace DownSampleOperation

std::optional<ImageWithPointSize> cachedImageWithPointSize(const QUrl& url)
{
    QFile file;
    if (!openPictureFile(file, url.toLocalFile()))
        return std::nullopt;
    QImageReader reader(&file);
    choosePictureReader(reader, file, url.toLocalFile());
    const QString recorded = reader.text(QString::fromLatin1(DownSampleOperation::pointSizeKey));
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    const std::optional<QSizeF> fromThumbnail = DownSampleOperation::parsePointSize(recorded);
    // A picture without a recorded size, such as a full source reached through a link, is measured
    // by its own pixels and resolution.
    const QSizeF points = fromThumbnail ? *fromThumbnail : DownSampleOperation::pointSizeOfFile(url.toLocalFile(), image.size(), image);
    return ImageWithPointSize{std::move(image), points};
}

// The job outlives this call, so it holds its own copies of the paths. The callback runs on the
// pool's thread, after failures too, and is not told the outcome.
void DownSampleProducer::start(const AssetInfo&, const QUrl& localSource, const QUrl& destination,
                               std::function<void()> done)
{
    m_pool.start([source = localSource.toLocalFile(), target = destination.toLocalFile(), done = std::move(done)] {
        DownSampleOperation::downSample(source, target);
        done();
    });
}

} // namespace sm
