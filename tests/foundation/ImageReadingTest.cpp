// Pictures read by their content: PNG and JPEG files go to their own reader
// whatever their names say, and give the pixels Qt's own detection gives;
// everything else is left to that detection.
#include "foundation/ImageReading.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sm;

namespace {

QImage picture()
{
    QImage image(64, 40, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 6, (x + y) * 2));
    return image;
}

TEST(ImageReading, PNGAndJPEGGoToTheirReaderAndReadAsDetected)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char* name;
        const char* encoding; // nullptr: the bytes below
        QByteArray bytes;
        QByteArray chosen; // empty: left to Qt's detection
    } cases[] = {
        {"picture.png", "PNG", {}, "png"},
        {"photo.jpg", "JPEG", {}, "jpeg"},
        {"photo-named.png", "JPEG", {}, "jpeg"},
        {"picture-named.jpg", "PNG", {}, "png"},
        {"drawing.bmp", "BMP", {}, {}},
        {"empty.png", nullptr, {}, {}},
        {"text.png", nullptr, "not a picture at all", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        if (c.encoding)
            ASSERT_TRUE(picture().save(&file, c.encoding));
        else
            file.write(c.bytes);
        file.close();

        QImageReader chosen(path);
        chooseReaderByContent(chosen, path);
        EXPECT_EQ(chosen.autoDetectImageFormat(), c.chosen.isEmpty());
        if (!c.chosen.isEmpty()) {
            EXPECT_EQ(chosen.format(), c.chosen);
        }
        QImageReader detected(path);
        const QImage expected = detected.read();
        EXPECT_EQ(chosen.read(), expected);
    }
    // A file that is not there is left alone.
    QImageReader missing(folder.filePath(QStringLiteral("missing.png")));
    chooseReaderByContent(missing, folder.filePath(QStringLiteral("missing.png")));
    EXPECT_TRUE(missing.autoDetectImageFormat());
}

} // namespace
