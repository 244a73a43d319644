// The image export's pages: the PNG writer gives back every pixel of every
// kind of image and says when the file refuses its bytes; the pool hands
// out the same memory again once a page is encoded.
#include "document/export/PNGPageWriter.h"
#include "document/export/PageImagePool.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace sm;

namespace {

QImage noise(QSize size, QImage::Format format, quint32 seed)
{
    QImage image(size, QImage::Format_ARGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Flat runs beside noise, as on a slide.
            const QRgb value = x % 7 < 3 ? qRgba(x % 256, y % 256, 200, 255) : random.generate();
            image.setPixel(x, y, value);
        }
    return image.convertToFormat(format);
}

TEST(PNGPageWriter, EveryPixelComesBack)
{
    struct Case {
        const char* name;
        QSize size;
        QImage::Format format;
    } cases[] = {
        {"opaque page", {1280, 720}, QImage::Format_RGB32},
        {"one pixel", {1, 1}, QImage::Format_RGB32},
        {"odd width", {333, 17}, QImage::Format_RGB32},
        {"straight alpha", {64, 48}, QImage::Format_ARGB32},
        {"premultiplied alpha", {64, 48}, QImage::Format_ARGB32_Premultiplied},
        {"other opaque format", {50, 20}, QImage::Format_RGB888},
    };
    quint32 seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = noise(c.size, c.format, seed++);
        image.setDotsPerMeterX(5669);
        image.setDotsPerMeterY(2835);
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        QString error;
        ASSERT_TRUE(writePNGPage(image, file, &error)) << error.toStdString();
        QBuffer input(&file.buffer());
        input.open(QIODevice::ReadOnly);
        QImageReader reader(&input, "png");
        const QImage read = reader.read();
        ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(read.hasAlphaChannel(), image.hasAlphaChannel());
        EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), image.convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(read.dotsPerMeterX(), 5669);
        EXPECT_EQ(read.dotsPerMeterY(), 2835);
    }
}

TEST(PNGPageWriter, AFileThatRefusesItsBytesIsAFailureWithTheReason)
{
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        GTEST_SKIP() << "no /dev/full here";
    QString error;
    EXPECT_FALSE(writePNGPage(noise({200, 200}, QImage::Format_RGB32, 7), full, &error));
    EXPECT_FALSE(error.isEmpty());

    QBuffer closed;
    EXPECT_FALSE(writePNGPage(noise({20, 20}, QImage::Format_RGB32, 8), closed, &error));
    EXPECT_FALSE(writePNGPage(QImage(), closed, &error));
}

TEST(PageImagePool, APageEncodedGivesItsMemoryToTheNext)
{
    PageImagePool pool(QSize(1280, 720), QImage::Format_RGB32);
    QImage first = pool.take();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(1280, 720));
    EXPECT_EQ(first.format(), QImage::Format_RGB32);
    const uchar* memory = first.constBits();
    pool.giveBack(std::move(first));
    QImage second = pool.take();
    EXPECT_EQ(second.constBits(), memory);
    EXPECT_EQ(pool.imagesMade(), 1u);

    // A copy still held elsewhere (an encoder not done) keeps it out of the
    // pool: painting on it would copy the whole page.
    const QImage held = second;
    pool.giveBack(second);
    QImage third = pool.take();
    EXPECT_NE(third.constBits(), memory);
    EXPECT_EQ(pool.imagesMade(), 2u);
    // Pictures of another size or format are not the pool's.
    pool.giveBack(QImage(10, 10, QImage::Format_RGB32));
    EXPECT_EQ(pool.take().size(), QSize(1280, 720));
}

} // namespace
