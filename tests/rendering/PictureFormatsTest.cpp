// Pictures in every format the program reads (Qt's own and its plugins':
// PNG, JPEG, GIF, TIFF, WebP, SVG) and PDF files, whose first page Qt's PDF
// module draws just large enough to cover the frame; pictures as large as
// the program's rule allows; and the reason kept for a picture that cannot
// be decoded.
#include "GifTestFiles.h"
#include "common/UndecodablePictures.h"
#include "rendering/assets/DecodedPictureCache.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
#include <zlib.h>

namespace sm::test {
namespace {

const QColor Red(220, 20, 30);

// A 40 x 30 picture filled with red, in the format.
QString writePicture(const QTemporaryDir& folder, const QByteArray& format)
{
    const QString path = folder.filePath(QStringLiteral("picture.") + QString::fromLatin1(format));
    if (format == "svg") {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"><rect width="40" height="30" fill="#dc141e"/></svg>)");
    } else if (format == "gif") {
        // Qt reads GIF but writes none; this one is red in its palette.
        EXPECT_TRUE(sm::test::writeFile(path, gifData({{std::nullopt, 0}}, std::nullopt, 40, 30)));
    } else if (format == "pdf") {
        QPdfWriter writer(path);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(40, 30), QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        painter.fillRect(QRectF(0, 0, 40, 30), Red);
    } else {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Red);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        EXPECT_TRUE(image.save(path, format.constData())) << format.constData();
    }
    return path;
}

QByteArray chunk(const char* type, const QByteArray& data)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(quint32(data.size()), bytes.data());
    const QByteArray typed = QByteArray(type) + data;
    bytes += typed;
    QByteArray crc(4, '\0');
    qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))), crc.data());
    return bytes + crc;
}

// A white 8-bit RGB PNG of the size, its rows compressed as they are made.
QString writeLargePng(const QTemporaryDir& folder, QSize size)
{
    QByteArray header(13, '\0');
    qToBigEndian(quint32(size.width()), header.data());
    qToBigEndian(quint32(size.height()), header.data() + 4);
    header[8] = 8; // bits per sample
    header[9] = 2; // RGB
    z_stream stream{};
    EXPECT_EQ(deflateInit(&stream, Z_BEST_SPEED), Z_OK);
    QByteArray row(1 + 3 * size.width(), char(0xFF));
    row[0] = 0; // no filter
    QByteArray compressed;
    char buffer[1 << 16];
    for (int y = 0; y <= size.height(); ++y) {
        const bool last = y == size.height();
        stream.next_in = last ? nullptr : reinterpret_cast<Bytef*>(row.data());
        stream.avail_in = last ? 0 : uInt(row.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    const QString path = folder.filePath(QStringLiteral("large.png"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG\r\n\x1a\n");
    file.write(chunk("IHDR", header));
    file.write(chunk("IDAT", compressed));
    file.write(chunk("IEND", {}));
    return path;
}

TEST(PictureFormats, EveryFormatIsDecoded)
{
    QTemporaryDir folder;
    for (const QByteArray format : {"png", "jpeg", "gif", "tiff", "webp", "svg", "pdf"}) {
        SCOPED_TRACE(format.constData());
        QString failure;
        const DecodedPicturePtr picture = DecodedPictureCache::decode(writePicture(folder, format), QSize(400, 300), &failure);
        ASSERT_TRUE(picture) << failure.toStdString();
        EXPECT_TRUE(failure.isEmpty());
        // Its own proportions (a size in points from the resolution the
        // file records, which GIF, WebP and SVG files do not).
        EXPECT_FALSE(picture->pointSize.isEmpty());
        EXPECT_NEAR(picture->pointSize.width() / picture->pointSize.height(), 4.0 / 3.0, 0.001);
        if (format == "png" || format == "tiff" || format == "pdf") {
            EXPECT_NEAR(picture->pointSize.width(), 40.0, 0.01);
        }
        const QColor centre = picture->image.pixelColor(picture->image.rect().center());
        const QColor expected = format == "gif" ? QColor(Qt::red) : Red;
        EXPECT_NEAR(centre.red(), expected.red(), 12);
        EXPECT_NEAR(centre.green(), expected.green(), 12);
        EXPECT_NEAR(centre.blue(), expected.blue(), 12);
        // A bitmap is never enlarged; a PDF page is drawn to cover the frame.
        EXPECT_EQ(picture->image.size(), format == "pdf" ? QSize(400, 300) : QSize(40, 30));
    }
}

TEST(PictureFormats, APdfPageIsDrawnNoLargerThanAnyPictureMayBe)
{
    QTemporaryDir folder;
    const DecodedPicturePtr picture = DecodedPictureCache::decode(writePicture(folder, "pdf"), QSize(40000, 30000));
    ASSERT_TRUE(picture);
    EXPECT_LE(qint64(picture->image.width()) * picture->image.height(), DecodedPictureCache::maximumPixelCount);
    EXPECT_GT(qint64(picture->image.width()) * picture->image.height(), DecodedPictureCache::maximumPixelCount * 99 / 100);
}

TEST(PictureFormats, AsManyPixelsAsTheRuleAllowsAreDecodedAtTheSizeNeeded)
{
    // 45 megapixels: more than Qt's own allocation limit lets a PNG have.
    QTemporaryDir folder;
    const QString path = writeLargePng(folder, QSize(7800, 5800));
    QString failure;
    const DecodedPicturePtr picture = DecodedPictureCache::decode(path, QSize(3840, 2160), &failure);
    ASSERT_TRUE(picture) << failure.toStdString();
    EXPECT_EQ(picture->image.size(), DecodedPictureCache::decodingSize(QSize(7800, 5800), QSize(3840, 2160)));
    EXPECT_EQ(picture->image.pixelColor(10, 10), QColor(Qt::white));
}

TEST(PictureFormats, APictureThatCannotBeDecodedSaysWhy)
{
    QTemporaryDir folder;
    const QString corruptJpeg = folder.filePath(QStringLiteral("corrupt.jpg"));
    QFile jpeg(corruptJpeg);
    ASSERT_TRUE(jpeg.open(QIODevice::WriteOnly));
    jpeg.write(corruptJpegBytes());
    jpeg.close();
    const QString emptyPdf = folder.filePath(QStringLiteral("empty.pdf"));
    QFile pdf(emptyPdf);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(pagelessPdfBytes());
    pdf.close();

    const struct {
        QString path;
        const char* reason;
    } rows[] = {{corruptJpeg, ""}, {emptyPdf, "the PDF has no pages"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        DecodedPictureCache cache;
        const QUrl url = QUrl::fromLocalFile(row.path);
        EXPECT_FALSE(cache.picture(url));
        const QString failure = cache.failureForURL(url);
        EXPECT_FALSE(failure.isEmpty());
        if (*row.reason) {
            EXPECT_EQ(failure, QString::fromLatin1(row.reason));
        }
    }
}

} // namespace
} // namespace sm::test
