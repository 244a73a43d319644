/*
 * Turns local picture files into shared, immutable bitmaps and keeps them in a least-recently-used
 * cache bounded by kilobytes. Callers on any thread go through a claim: a version key placed in
 * m_decoding under m_mutex makes one thread the decoder while others wait on m_decoded. The
 * decoding itself runs without the lock, so lookups of other pictures are not held up by it. Its
 * result or its failure is recorded first and the claim released afterwards, which is what lets
 * waiters find an answer. PDF pages take a separate path, because they are drawn to a size rather
 * than read at one.
 */
#include "rendering/assets/DecodedPictureCache.h"

#include "foundation/Services.h"
#include "platform/Log.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/media/DownSampleOperation.h"
#include "rendering/media/PdfPicture.h"
#include "rendering/media/PictureFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QThreadPool>
#include <mutex>

#include <algorithm>
#include <cmath>

namespace sm {

namespace {
// A 3840 x 2160 picture at four bytes a pixel is 33,177,600 bytes and costs 32,400. The default
// capacity is 131,072 such units, so four of them fit. The minimum of 1 keeps tiny pictures from
// being free and thus unbounded in number.
int costOf(const DecodedPicture& picture)
{
    // QCache counts in int: whole kilobytes keep 128 MB far from its limit.
    return int(std::max<qsizetype>(1, picture.image.sizeInBytes() / 1024));
}
} // namespace

DecodedPictureCache::DecodedPictureCache(std::int64_t capacityBytes)
    : m_cache(int(std::max<std::int64_t>(1, capacityBytes / 1024)))
    , m_frameSize(minimumFrameSize)
{
}

DecodedPictureCache& Services::decodedPictures()
{
    return made(m_decodedPictures, [] {
        auto cache = std::make_shared<DecodedPictureCache>();
        // Set before the cache is handed out, so that its first decoding already uses the screen's
        // size and not the minimum the constructor starts with.
        cache->setFrameSize(DecodedPictureCache::largestScreenFrameSize());
        return cache;
    });
}

QSize DecodedPictureCache::largestScreenFrameSize()
{
    QSize largest = minimumFrameSize;
    // Screens exist only under a QGuiApplication. With a plain QCoreApplication, or no application
    // object, the minimum stands.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        for (const QScreen* screen : QGuiApplication::screens()) {
            const QSize pixels = (QSizeF(screen->size()) * screen->devicePixelRatio()).toSize();
            // Sizes compare by pixel count, in 64 bits. A 2560 x 1440 screen at ratio 2 gives 5120
            // x 2880, which replaces the 3840 x 2160 minimum.
            if (qint64(pixels.width()) * pixels.height() > qint64(largest.width()) * largest.height())
                largest = pixels;
        }
    }
    return largest;
}

QString DecodedPictureCache::versionKey(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return QStringLiteral("%1|%2|%3").arg(info.absoluteFilePath()).arg(info.lastModified().toMSecsSinceEpoch()).arg(info.size());
}

// The larger of the two ratios makes both sides reach the frame. A 7680 x 5760 picture in a 3840 x
// 2160 frame has ratios 0.5 and 0.375; 0.5 gives 3840 x 2880. Rounding up keeps a side from ending
// one pixel short of the frame. An empty size on either side gives the picture's size back, which
// also avoids dividing by zero.
QSize DecodedPictureCache::decodingSize(QSize pictureSize, QSize frameSize)
{
    if (pictureSize.isEmpty() || frameSize.isEmpty())
        return pictureSize;
    const double cover = std::max(double(frameSize.width()) / pictureSize.width(), double(frameSize.height()) / pictureSize.height());
    if (cover >= 1.0)
        return pictureSize;
    return QSize(std::max(1, int(std::ceil(pictureSize.width() * cover))), std::max(1, int(std::ceil(pictureSize.height() * cover))));
}

void DecodedPictureCache::allowDecodingMaximumPixelCount()
{
    static const bool allowed = [] {
        // Qt takes the limit in whole megabytes: 800,000,000 bytes come to 762 after the division,
        // and the added 1 makes up for what it cut off.
        QImageReader::setAllocationLimit(int(maximumPixelCount * 8 / (1024 * 1024)) + 1);
        return true;
    }();
    Q_UNUSED(allowed);
}

namespace {
// A PDF's first page just large enough to cover the frame (never more than
// the most pixels any picture may have).
DecodedPicturePtr decodePdf(QIODevice& file, const QString& path, const QString& key, QSize frameSize, QString* failure)
{
    const auto pixelsFor = [frameSize](QSizeF points) {
        // Unlike decodingSize, this may scale up, since a page is drawn at whatever size is asked.
        // A page of 960 x 540 points in a 3840 x 2160 frame gets scale 4.
        double scale = std::max(double(frameSize.width()) / points.width(), double(frameSize.height()) / points.height());
        const double pixels = points.width() * points.height() * scale * scale;
        if (pixels > double(DecodedPictureCache::maximumPixelCount)) {
            // Pixels grow with the square of the scale, hence the root. A strip of 1000 x 10
            // points needs scale 216 to cover a 2160-pixel height, 466,560,000 pixels; this brings
            // the scale to about 100. Sides are cut down here, not rounded up, to stay within the
            // limit.
            scale *= std::sqrt(double(DecodedPictureCache::maximumPixelCount) / pixels);
            return QSize(std::max(1, int(points.width() * scale)), std::max(1, int(points.height() * scale)));
        }
        return QSize(std::max(1, int(std::ceil(points.width() * scale))), std::max(1, int(std::ceil(points.height() * scale))));
    };
    QString reason;
    std::optional<PdfPicture::Page> page = PdfPicture::renderFirstPage(file, pixelsFor, &reason);
    if (!page) {
        logWarning(QStringLiteral("Picture not decoded, %1: %2").arg(reason, path));
        if (failure)
            *failure = reason;
        return nullptr;
    }
    QImage image = page->image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return std::make_shared<const DecodedPicture>(DecodedPicture{std::move(image), page->pointSize, key});
}
} // namespace

DecodedPicturePtr DecodedPictureCache::decode(const QString& path, QSize frameSize, QString* failure)
{
    // Taken before the file is read: if the file changes meanwhile, the picture stays under the
    // older version's key and a later lookup, with a new key, reads the file again.
    const QString key = versionKey(path);
    if (key.isEmpty()) {
        if (failure)
            *failure = QStringLiteral("no such file");
        return nullptr;
    }
    QFile file;
    QString problem;
    if (!openPictureFile(file, path, &problem)) {
        logWarning(QStringLiteral("Picture not decoded, %1: %2").arg(problem, path));
        if (failure)
            *failure = problem;
        return nullptr;
    }
    if (PdfPicture::isPdf(file))
        return decodePdf(file, path, key, frameSize, failure);
    allowDecodingMaximumPixelCount();
    QImageReader reader(&file);
    choosePictureReader(reader, file, path);
    const QSize declared = reader.size();
    // Checked from the header, before any pixels are decoded. The product is made in 64 bits
    // because two int sides can overflow. 10000 x 10000 just passes, 12000 x 9000 does not.
    if (declared.isValid() && qint64(declared.width()) * declared.height() > maximumPixelCount) {
        logWarning(QStringLiteral("Picture not decoded, %1 x %2 pixels is more than %3 megapixels: %4")
                       .arg(declared.width())
                       .arg(declared.height())
                       .arg(maximumPixelCount / 1'000'000)
                       .arg(path));
        if (failure)
            *failure = QStringLiteral("%1 x %2 pixels is more than %3 megapixels")
                           .arg(declared.width())
                           .arg(declared.height())
                           .arg(maximumPixelCount / 1'000'000);
        return nullptr;
    }
    const QString recorded = reader.text(QString::fromLatin1(DownSampleOperation::pointSizeKey));
    const QSize target = declared.isValid() ? decodingSize(declared, frameSize) : QSize();
    // JPEG scales while decoding, far faster than scaling afterwards, and
    // keeps the file's resolution. Other formats are decoded whole (a
    // reader that scales them also scales the resolution they record, which
    // gives the size in points), their resolution read, and then scaled.
    const bool scaleWhileDecoding = reader.format() == "jpeg";
    if (scaleWhileDecoding && target.isValid() && target != declared)
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull()) {
        logWarning(QStringLiteral("Picture not decoded, %1: %2").arg(reader.errorString(), path));
        if (failure)
            *failure = reader.errorString();
        return nullptr;
    }
    QSizeF points;
    // A recorded point size wins over one worked out from the file, because a thumbnail has fewer
    // pixels than the source whose size it must keep.
    if (const std::optional<QSizeF> fromThumbnail = DownSampleOperation::parsePointSize(recorded))
        points = *fromThumbnail;
    else
        points = DownSampleOperation::pointSizeOfFile(path, declared.isValid() ? declared : image.size(), image);
    if (!scaleWhileDecoding && target.isValid() && image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Both formats take four bytes a pixel and are the ones QPainter draws fastest, so the
    // conversion is paid once here and not at each drawing.
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return std::make_shared<const DecodedPicture>(DecodedPicture{std::move(image), points, key});
}

// Returns the cached picture, waits for a decoding under way, or claims the key and decodes on
// this thread. A failure recorded earlier does not stop a new call from trying again; only a
// caller that has waited accepts it.
DecodedPicturePtr DecodedPictureCache::picture(const QUrl& fileURL)
{
    const QString path = fileURL.toLocalFile();
    const QString key = versionKey(path);
    if (key.isEmpty())
        return nullptr;
    QSize frame;
    {
        std::unique_lock lock(m_mutex);
        bool waited = false;
        // The loop looks again after each wake, since m_decoded is shared by all keys and may
        // signal another file. If the finished picture has already been dropped from the cache,
        // the waiter leaves the loop and decodes it itself.
        while (true) {
            if (const DecodedPicturePtr* found = m_cache.object(key))
                return *found;
            if (!m_decoding.contains(key))
                break;
            m_decoded.wait(lock);
            waited = true;
        }
        // The decoding waited for failed: it is not tried again at once.
        if (waited && m_failures.contains(key))
            return nullptr;
        m_decoding.insert(key);
        frame = m_frameSize;
    }
    return decodeClaimed(path, key, frame);
}

// The caller must have put the key into m_decoding. The outcome is stored before the claim is
// erased; in the other order a second thread could find neither and start the same decoding again.
DecodedPicturePtr DecodedPictureCache::decodeClaimed(const QString& path, const QString& key, QSize frameSize)
{
    QString failure;
    DecodedPicturePtr decoded = decode(path, frameSize, &failure);
    if (decoded)
        insert(decoded);
    else
        recordFailure(key, failure);
    {
        const std::lock_guard lock(m_mutex);
        m_decoding.erase(key);
    }
    // One waiter would not do: it might be waiting for a different key and go back to sleep.
    m_decoded.notify_all();
    return decoded;
}

QString DecodedPictureCache::failureForURL(const QUrl& fileURL) const
{
    const QString key = versionKey(fileURL.toLocalFile());
    const std::lock_guard lock(m_mutex);
    const QString* failure = key.isEmpty() ? nullptr : m_failures.object(key);
    return failure ? *failure : QString();
}

void DecodedPictureCache::recordFailure(const QString& key, const QString& failure)
{
    const std::lock_guard lock(m_mutex);
    m_failures.insert(key, new QString(failure.isEmpty() ? QStringLiteral("it cannot be decoded") : failure));
}

bool DecodedPictureCache::contains(const QUrl& fileURL) const
{
    const QString key = versionKey(fileURL.toLocalFile());
    const std::lock_guard lock(m_mutex);
    return !key.isEmpty() && m_cache.contains(key);
}

void DecodedPictureCache::insert(const DecodedPicturePtr& picture)
{
    const std::lock_guard lock(m_mutex);
    // The cache owns only this extra shared pointer. Dropping the entry leaves the bitmap alive
    // for whoever still holds it.
    m_cache.insert(picture->key, new DecodedPicturePtr(picture), costOf(*picture));
}

void DecodedPictureCache::prefetch(const std::vector<QUrl>& fileURLs, QThreadPool& pool)
{
    QSize frame;
    {
        const std::lock_guard lock(m_mutex);
        frame = m_frameSize;
    }
    for (const QUrl& url : fileURLs) {
        if (!url.isLocalFile() || contains(url))
            continue;
        // The check above only saves queueing. Two queued tasks can name the same file, so each
        // checks again and claims under the lock. Tasks hold a plain pointer to this cache, which
        // must outlive them.
        pool.start([this, path = url.toLocalFile(), frame] {
            // Decoded or being decoded since it was asked for: nothing to do.
            const QString key = versionKey(path);
            {
                const std::lock_guard lock(m_mutex);
                if (key.isEmpty() || m_cache.contains(key) || m_decoding.contains(key))
                    return;
                m_decoding.insert(key);
            }
            decodeClaimed(path, key, frame);
        });
    }
}

void DecodedPictureCache::prefetch(const std::vector<QUrl>& fileURLs)
{
    prefetch(fileURLs, Services::current().assetCache().threadPool());
}

std::int64_t DecodedPictureCache::capacityBytes() const
{
    const std::lock_guard lock(m_mutex);
    return std::int64_t(m_cache.maxCost()) * 1024;
}

std::int64_t DecodedPictureCache::usedBytes() const
{
    const std::lock_guard lock(m_mutex);
    return std::int64_t(m_cache.totalCost()) * 1024;
}

// Claims in m_decoding stay, as their decodings still run and will insert their results after the
// clearing.
void DecodedPictureCache::clear()
{
    const std::lock_guard lock(m_mutex);
    m_cache.clear();
    m_failures.clear();
}

} // namespace sm
