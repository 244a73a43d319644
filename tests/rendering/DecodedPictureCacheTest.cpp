// The process's decoded pictures: decoded once per file version, no larger
// than a full-slide frame needs, never when the header declares too many
// pixels, and ahead of time on a pool.

#include "rendering/DecodedPictureCache.h"
#include "AssetTestSupport.h"
#include "GifTestFiles.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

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
