#pragma once
// Decoded pictures for the slides, kept once for the whole program: every
// slide view that shows a file, and every configuration of it on each
// save, draws from the same decoded bitmap instead of reading the file
// again.
//
// Entries are keyed by the file's path and version (modification time and
// size), so a changed file is read anew. A picture is decoded at most at
// the pixel size that a full-slide frame needs on the largest screen (never
// less than 3840 x 2160, so that headless rendering and export keep their
// detail); its size in points stays the file's. A file whose header
// declares more than 100 megapixels is not decoded at all; up to that, any
// picture is (Qt's own allocation limit is raised to match), a JPEG scaled
// while decoding. A PDF file's first page is drawn just
// large enough to cover that frame. Why a file could not be decoded is kept
// and answered by failureForURL. Thread-safe: pictures decode on the asset
// cache's pool when prefetched, on the calling thread on a miss; a file
// being decoded is decoded once, whoever else asks for it meanwhile waits
// for that decoding.

#include <QCache>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <condition_variable>
#include <mutex>
#include <set>

#include <cstdint>
#include <memory>
#include <vector>

class QThreadPool;

namespace sm {

struct DecodedPicture {
    QImage image;
    // The file's own size in points (a thumbnail's records its source's).
    QSizeF pointSize;
    // The path and version the picture was read from.
    QString key;
};

using DecodedPicturePtr = std::shared_ptr<const DecodedPicture>;

class DecodedPictureCache {
public:
    static constexpr std::int64_t defaultCapacityBytes = 128LL * 1024 * 1024;
    static constexpr std::int64_t maximumPixelCount = 100'000'000;
    // The least decoding bound, whatever the screens.
    static constexpr QSize minimumFrameSize{3840, 2160};

    explicit DecodedPictureCache(std::int64_t capacityBytes = defaultCapacityBytes);

    // The picture of the local file, decoded now when not cached; null when
    // the file cannot be read as a picture or is too large.
    DecodedPicturePtr picture(const QUrl& fileURL);
    // Why the current version of the file could not be decoded when it was
    // last tried; empty when it was not tried or was decoded.
    QString failureForURL(const QUrl& fileURL) const;
    // Whether the file's current version is decoded.
    bool contains(const QUrl& fileURL) const;
    // Decodes the files not cached yet on the pool, without waiting.
    void prefetch(const std::vector<QUrl>& fileURLs, QThreadPool& pool);
    // On the asset cache's pool.
    void prefetch(const std::vector<QUrl>& fileURLs);

    // The largest frame a slide fills, in pixels; pictures are decoded no
    // larger than needed to cover it.
    QSize frameSize() const { return m_frameSize; }
    void setFrameSize(QSize size) { m_frameSize = size; }
    // The size of the largest screen in pixels, at least minimumFrameSize.
    static QSize largestScreenFrameSize();

    std::int64_t capacityBytes() const;
    std::int64_t usedBytes() const;
    void clear();

    // The key of the file's current version; empty when it does not exist.
    static QString versionKey(const QString& path);
    // The pixel size to decode a picture of that size at: scaled down
    // (never up) just enough to cover the frame, its proportions kept.
    static QSize decodingSize(QSize pictureSize, QSize frameSize);
    // Reads the file at most at the decoding size for the frame; null when
    // unreadable or larger than maximumPixelCount (logged), with the reason.
    static DecodedPicturePtr decode(const QString& path, QSize frameSize, QString* failure = nullptr);
    // Lets Qt's image readers allocate what a picture of maximumPixelCount
    // pixels needs (at eight bytes a pixel); once for the process.
    static void allowDecodingMaximumPixelCount();

private:
    void insert(const DecodedPicturePtr& picture);
    void recordFailure(const QString& key, const QString& failure);
    // Decodes the file as the one decoding of its version under way, and
    // keeps what came of it.
    DecodedPicturePtr decodeClaimed(const QString& path, const QString& key, QSize frameSize);

    mutable std::mutex m_mutex;
    QCache<QString, DecodedPicturePtr> m_cache;
    // Why files could not be decoded, by version key; the latest few.
    QCache<QString, QString> m_failures{256};
    // The version keys being decoded now, and the signal that one is done.
    std::set<QString> m_decoding;
    std::condition_variable m_decoded;
    QSize m_frameSize;
};

} // namespace sm
