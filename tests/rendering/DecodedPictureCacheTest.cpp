// The process's decoded pictures: decoded once per file version, no larger
// than a full-slide frame needs, never when the header declares too many
// pixels, and ahead of time on a pool.

#include "rendering/assets/DecodedPictureCache.h"
#include "AssetTestSupport.h"
#include "GifTestFiles.h"
#include "rendering/media/DownSampleOperation.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtEndian>

#include <gtest/gtest.h>

namespace sm::test {
namespace {

QString savePicture(const QTemporaryDir& folder, const QString& name, QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = folder.filePath(name);
    EXPECT_TRUE(at72Dpi(image).save(path, "PNG"));
    return path;
}

quint32 crc32Of(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG that declares the size in its header and holds no pixels: its
// image data stops right after the chunk's length and name.
QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    QByteArray chunk("IHDR");
    for (quint32 v : {width, height})
        for (int shift : {24, 16, 8, 0})
            chunk.append(char((v >> shift) & 0xFF));
    chunk.append("\x08\x02\x00\x00\x00", 5);
    const quint32 crc = crc32Of(chunk);
    QByteArray data("\x89PNG\r\n\x1a\n", 8);
    data.append("\x00\x00\x00\x0d", 4);
    data.append(chunk);
    for (int shift : {24, 16, 8, 0})
        data.append(char((crc >> shift) & 0xFF));
    data.append("\x00\x00\x10\x00IDAT", 8);
    return data;
}

TEST(DecodedPictureCacheTest, DecodingSizeCoversTheFrameAndNeverGrows)
{
    struct Case {
        QSize picture, frame, decoded;
    };
    const Case cases[] = {
        {{4000, 3000}, {1920, 1080}, {1920, 1440}}, // covers the width
        {{3000, 4000}, {1920, 1080}, {1920, 2560}},
        {{1000, 500}, {1920, 1080}, {1000, 500}},   // smaller: as it is
        {{8000, 1000}, {1920, 1080}, {8000, 1000}}, // a panorama keeps its height
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodedPictureCache::decodingSize(c.picture, c.frame), c.decoded) << c.picture.width() << "x" << c.picture.height();
}

TEST(DecodedPictureCacheTest, OneDecodingPerFileVersionAtItsOwnPointSize)
{
    QTemporaryDir folder;
    DecodedPictureCache cache;
    cache.setFrameSize(QSize(100, 100));
    const QString path = savePicture(folder, QStringLiteral("a.png"), QSize(400, 200), Qt::red);
    const QUrl url = QUrl::fromLocalFile(path);
    const DecodedPicturePtr first = cache.picture(url);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->image.size(), QSize(200, 100)); // just covers the frame
    EXPECT_EQ(first->pointSize, QSizeF(400, 200));   // the file's own size
    EXPECT_EQ(cache.picture(url), first);
    EXPECT_GT(cache.usedBytes(), 0);

    // A new version of the file is read anew.
    savePicture(folder, QStringLiteral("a.png"), QSize(400, 200), Qt::blue);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    const DecodedPicturePtr second = cache.picture(url);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->image.pixelColor(0, 0), QColor(Qt::blue));

    EXPECT_FALSE(cache.picture(QUrl::fromLocalFile(folder.filePath(QStringLiteral("none.png")))));
    ASSERT_TRUE(writeFile(folder.filePath(QStringLiteral("text.png")), "not a picture"));
    EXPECT_FALSE(cache.picture(QUrl::fromLocalFile(folder.filePath(QStringLiteral("text.png")))));
}

// The picture's bytes with its resolution taken out: a PNG without its
// pHYs chunk, a JPEG whose JFIF header gives an aspect ratio only.
QByteArray withoutResolution(QByteArray data, const QByteArray& format)
{
    if (format == "png") {
        for (qsizetype at = 8; at + 8 <= data.size();) {
            const qsizetype length = qsizetype(qFromBigEndian<quint32>(data.constData() + at));
            if (data.mid(at + 4, 4) == "pHYs") {
                data.remove(at, 12 + length);
                return data;
            }
            at += 12 + length;
        }
        ADD_FAILURE() << "no pHYs chunk";
        return data;
    }
    // The start of the image, then the JFIF segment: its units, then its densities.
    EXPECT_EQ(data.mid(6, 5), QByteArray("JFIF\0", 5));
    data[13] = 0;
    data.replace(14, 4, QByteArray("\x00\x01\x00\x01", 4));
    return data;
}

// A picture's size in points is its pixels at the resolution it records;
// one that records none counts as 72 dpi (Qt reports 96 dpi for it).
TEST(DecodedPictureCacheTest, APictureWithoutAResolutionCountsAs72Dpi)
{
    const struct {
        const char* format;
        int dpi; // 0: none recorded
        QSizeF points;
    } rows[] = {
        {"png", 72, {400, 200}},
        {"png", 144, {200, 100}},
        {"png", 96, {300, 150}},
        {"png", 0, {400, 200}},
        {"jpeg", 72, {400, 200}},
        {"jpeg", 144, {200, 100}},
        {"jpeg", 0, {400, 200}},
    };
    QTemporaryDir folder;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.format) + " " + std::to_string(row.dpi));
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const int dotsPerMeter = qRound((row.dpi ? row.dpi : 300) / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, row.format));
        if (!row.dpi)
            bytes = withoutResolution(bytes, row.format);
        const QString path = folder.filePath(QStringLiteral("%1-%2.%1").arg(QLatin1String(row.format)).arg(row.dpi));
        ASSERT_TRUE(writeFile(path, bytes));

        const DecodedPicturePtr picture = DecodedPictureCache::decode(path, QSize());
        ASSERT_TRUE(picture);
        EXPECT_NEAR(picture->pointSize.width(), row.points.width(), 0.5);
        EXPECT_NEAR(picture->pointSize.height(), row.points.height(), 0.5);
        // Its thumbnail records the same size.
        const QString thumbnail = path + QStringLiteral(".thumbnail.png");
        DownSampleOperation::downSample(path, thumbnail);
        const std::optional<ImageWithPointSize> small = cachedImageWithPointSize(QUrl::fromLocalFile(thumbnail));
        ASSERT_TRUE(small);
        EXPECT_NEAR(small->pointSize.width(), row.points.width(), 0.5);
        EXPECT_NEAR(small->pointSize.height(), row.points.height(), 0.5);
    }
}

TEST(DecodedPictureCacheTest, APictureOfMoreThanAHundredMegapixelsIsNotDecoded)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("huge.png"));
    ASSERT_TRUE(writeFile(path, pngHeaderOnly(20000, 6000)));
    CapturedLog log;
    DecodedPictureCache cache;
    EXPECT_FALSE(cache.picture(QUrl::fromLocalFile(path)));
    EXPECT_TRUE(log.contains(QStringLiteral("20000 x 6000")));
}

TEST(DecodedPictureCacheTest, PrefetchDecodesOnThePoolAndTheCapacityBoundsTheCache)
{
    QTemporaryDir folder;
    DecodedPictureCache cache(1024 * 1024); // a megabyte: one 400 x 400 picture
    QThreadPool pool;
    const QUrl a = QUrl::fromLocalFile(savePicture(folder, QStringLiteral("a.png"), QSize(400, 400), Qt::red));
    const QUrl b = QUrl::fromLocalFile(savePicture(folder, QStringLiteral("b.png"), QSize(400, 400), Qt::green));
    cache.prefetch({a}, pool);
    pool.waitForDone();
    EXPECT_TRUE(cache.contains(a));
    cache.picture(b);
    EXPECT_TRUE(cache.contains(b));
    EXPECT_FALSE(cache.contains(a));
    EXPECT_LE(cache.usedBytes(), cache.capacityBytes());
}

} // namespace
} // namespace sm::test
