// Pictures drawn on a PDF page through stand-ins, encoded on other threads
// and put in place by the pass: the document's image decodes to the
// picture's own pixels and is what Qt's writer would have embedded, opaque
// or not; a picture on several pages is one image; a picture whose encoding
// fails is embedded by the writer after all; every part of a document
// written in parts gets its pictures; pictures beyond the memory budget
// stay with the writer; and an exported deck shows each picture once, a
// picture of several slides too, opaque or not, with no stand-in left.
#include "rendering/media/PdfPictureStandIns.h"
#include "ExportTestDeck.h"
#include "document/export/ExportOperation.h"
#include "document/export/PDFPictureReplacement.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QThreadPool>

// No transitional PointerHolder: this code uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <set>

using namespace sm;
using namespace sm::test;

namespace {

struct EmbeddedImage {
    std::map<std::string, std::string> dictionary; // each key's value unparsed, the stream's own keys left out
    QByteArray raw;                                // as stored
    QByteArray samples;                            // decoded
    QByteArray maskSamples;                        // decoded soft mask or stencil; empty without
};

QByteArray bytesOf(const std::shared_ptr<Buffer>& buffer)
{
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

std::map<std::string, std::string> dictionaryOf(QPDFObjectHandle stream)
{
    std::map<std::string, std::string> keys;
    for (auto [key, value] : stream.getDict().getDictAsMap())
        if (key != "/Length" && key != "/SMask" && key != "/Mask")
            keys[key] = value.unparse();
    return keys;
}

// Every image the pages show, once each, in the order the pages show them.
std::vector<EmbeddedImage> imagesOf(const QByteArray& pdfBytes)
{
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile("document", pdfBytes.constData(), std::size_t(pdfBytes.size()));
    std::vector<EmbeddedImage> images;
    std::set<QPDFObjGen> seen;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        for (auto [name, image] : page.getImages()) {
            if (!seen.insert(image.getObjGen()).second)
                continue;
            EmbeddedImage embedded{dictionaryOf(image), bytesOf(image.getRawStreamData()), bytesOf(image.getStreamData()), {}};
            for (const char* key : {"/SMask", "/Mask"}) {
                QPDFObjectHandle mask = image.getDict().getKey(key);
                if (mask.isStream()) {
                    for (const auto& [maskKey, value] : dictionaryOf(mask))
                        embedded.dictionary[key + maskKey] = value;
                    embedded.maskSamples = bytesOf(mask.getStreamData());
                }
            }
            images.push_back(std::move(embedded));
        }
    }
    return images;
}

// The picture drawn on each of `pages` pages, through the stand-ins when
// given; the writer's document.
QByteArray drawnPdf(const QImage& picture, int pages, PdfPictureStandIns* standIns)
{
    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(400, 300), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF());
    if (standIns)
        standIns->attach(&writer);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.setRenderHint(QPainter::LosslessImageRendering);
        PdfPictureStandIns::drawPicture(painter, QRectF(20 + page, 30, 300, 200), picture);
    }
    painter.end();
    if (standIns)
        standIns->detach();
    return written;
}

QByteArray withPicturesInPlace(const QByteArray& pdfBytes, PdfPictureStandIns& standIns)
{
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile("document", pdfBytes.constData(), std::size_t(pdfBytes.size()));
    const auto encodings = replacePictureStandIns(pdf, standIns);
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    return bytesOf(writer.getBufferSharedPointer());
}

// The picture's pixels as a PDF reader sees them: its colours not
// premultiplied and its alpha, each a byte.
std::pair<QByteArray, QByteArray> pixelsOf(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QByteArray colours;
    QByteArray alpha;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            colours.append(char(qRed(pixel))).append(char(qGreen(pixel))).append(char(qBlue(pixel)));
            alpha.append(char(qAlpha(pixel)));
        }
    return {colours, alpha};
}

// A stencil: a bit a pixel, set where it shows, rows padded to bytes.
QByteArray stencilOf(const QByteArray& alpha, int width, int height)
{
    const int bytesPerLine = (width + 7) / 8;
    QByteArray bits(bytesPerLine * height, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (alpha[y * width + x] != 0)
                bits[y * bytesPerLine + x / 8] = char(bits[y * bytesPerLine + x / 8] | (0x80 >> (x % 8)));
    return bits;
}

enum class Alpha { Opaque,
                   Partly,
                   ClearOrOpaque };

QImage photo(int width, int height, QImage::Format format, Alpha alpha)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int a = alpha == Alpha::Opaque ? 255 : alpha == Alpha::Partly ? (x * 7 + y * 3) % 256
                                                                                : ((x / 9 + y / 5) % 3 == 0 ? 0 : 255);
            image.setPixel(x, y, qRgba((x * 13 + y) % 256, (y * 11) % 256, (x * y) % 256, a));
        }
    return image.convertToFormat(format);
}

struct PictureCase {
    const char* name;
    QImage picture;
    // Drawn through a stand-in (else left to the writer).
    bool standIn;
};

std::vector<PictureCase> pictureCases()
{
    return {
        {"opaque", photo(300, 200, QImage::Format_RGB32, Alpha::Opaque), true},
        {"partly transparent", photo(301, 199, QImage::Format_ARGB32_Premultiplied, Alpha::Partly), true},
        {"transparent or opaque", photo(257, 130, QImage::Format_ARGB32_Premultiplied, Alpha::ClearOrOpaque), true},
        {"alpha channel, all opaque", photo(200, 200, QImage::Format_ARGB32, Alpha::Opaque), true},
        {"grey", photo(160, 120, QImage::Format_Grayscale8, Alpha::Opaque), true},
        {"small", photo(40, 30, QImage::Format_RGB32, Alpha::Opaque), false},
    };
}

// The picture's image decodes to its pixels: colours, and its alpha as a
// soft mask, or as a stencil when every pixel is clear or opaque.
void expectPixelsOf(const EmbeddedImage& image, const QImage& picture)
{
    const auto [colours, alpha] = pixelsOf(picture);
    EXPECT_EQ(image.dictionary.at("/Width"), std::to_string(picture.width()));
    EXPECT_EQ(image.dictionary.at("/Height"), std::to_string(picture.height()));
    EXPECT_EQ(image.dictionary.at("/ColorSpace"), "/DeviceRGB");
    EXPECT_TRUE(image.samples == colours);
    const bool opaque = std::all_of(alpha.begin(), alpha.end(), [](char a) { return uchar(a) == 255; });
    const bool clearOrOpaque = std::all_of(alpha.begin(), alpha.end(), [](char a) { return uchar(a) == 0 || uchar(a) == 255; });
    if (opaque)
        EXPECT_TRUE(image.maskSamples.isEmpty());
    else if (clearOrOpaque)
        EXPECT_TRUE(image.maskSamples == stencilOf(alpha, picture.width(), picture.height()));
    else
        EXPECT_TRUE(image.maskSamples == alpha);
}

} // namespace

TEST(PdfPictureStandIns, EachPictureIsOneImageWithItsPixelsAsTheWriterEmbedsIt)
{
    for (const PictureCase& c : pictureCases()) {
        SCOPED_TRACE(c.name);
        QThreadPool pool;
        PdfPictureStandIns standIns(pool);
        const QByteArray drawn = drawnPdf(c.picture, 3, &standIns);
        EXPECT_EQ(standIns.pictureCount(), c.standIn ? 1u : 0u);
        const std::vector<EmbeddedImage> images = imagesOf(withPicturesInPlace(drawn, standIns));
        const std::vector<EmbeddedImage> writers = imagesOf(drawnPdf(c.picture, 3, nullptr));
        ASSERT_EQ(images.size(), 1u);
        ASSERT_EQ(writers.size(), 1u);
        expectPixelsOf(images[0], c.picture);
        EXPECT_EQ(images[0].dictionary, writers[0].dictionary);
        EXPECT_TRUE(images[0].raw == writers[0].raw);
        EXPECT_TRUE(images[0].maskSamples == writers[0].maskSamples);
    }
}

TEST(PdfPictureStandIns, APictureWhoseEncodingFailsIsTheWritersOwn)
{
    for (const PictureCase& c : pictureCases()) {
        if (!c.standIn)
            continue;
        SCOPED_TRACE(c.name);
        QThreadPool pool;
        PdfPictureStandIns standIns(pool);
        standIns.setEncodingFailsForTesting(true);
        const QByteArray drawn = drawnPdf(c.picture, 2, &standIns);
        ASSERT_EQ(standIns.pictureCount(), 1u);
        const std::vector<EmbeddedImage> images = imagesOf(withPicturesInPlace(drawn, standIns));
        EXPECT_FALSE(standIns.failureOf(0).isEmpty());
        ASSERT_EQ(images.size(), 1u);
        expectPixelsOf(images[0], c.picture);
        const std::vector<EmbeddedImage> writers = imagesOf(drawnPdf(c.picture, 1, nullptr));
        ASSERT_EQ(writers.size(), 1u);
        EXPECT_EQ(images[0].dictionary, writers[0].dictionary);
        EXPECT_TRUE(images[0].raw == writers[0].raw);
    }
}

TEST(PdfPictureStandIns, EveryPartOfADocumentGetsItsPictures)
{
    // A document written in parts: each part drawn and passed on its own,
    // a picture shown in both encoded once.
    QThreadPool pool;
    PdfPictureStandIns standIns(pool);
    const QImage shared = photo(300, 200, QImage::Format_RGB32, Alpha::Opaque);
    const QImage second = photo(210, 150, QImage::Format_ARGB32_Premultiplied, Alpha::Partly);
    const QByteArray first = drawnPdf(shared, 2, &standIns);
    QByteArray last;
    {
        QBuffer buffer(&last);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        standIns.attach(&writer);
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::LosslessImageRendering);
        PdfPictureStandIns::drawPicture(painter, QRectF(0, 0, 100, 100), second);
        PdfPictureStandIns::drawPicture(painter, QRectF(100, 0, 100, 100), shared);
        painter.end();
        standIns.detach();
    }
    EXPECT_EQ(standIns.pictureCount(), 2u);
    const std::vector<EmbeddedImage> firstImages = imagesOf(withPicturesInPlace(first, standIns));
    ASSERT_EQ(firstImages.size(), 1u);
    expectPixelsOf(firstImages[0], shared);
    const std::vector<EmbeddedImage> lastImages = imagesOf(withPicturesInPlace(last, standIns));
    ASSERT_EQ(lastImages.size(), 2u);
    expectPixelsOf(lastImages[0], second);
    expectPixelsOf(lastImages[1], shared);
}

TEST(PdfPictureStandIns, AnExportShowsEachPictureOnceWithItsPixelsAndNoStandInLeft)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QImage opaque = photo(320, 240, QImage::Format_RGB32, Alpha::Opaque);
    const QImage partly = photo(300, 200, QImage::Format_ARGB32, Alpha::Partly);
    // Clear pixels are black: what the decoded picture keeps of them.
    QImage clearOrOpaque = photo(240, 160, QImage::Format_ARGB32, Alpha::ClearOrOpaque);
    for (int y = 0; y < clearOrOpaque.height(); ++y)
        for (int x = 0; x < clearOrOpaque.width(); ++x)
            if (qAlpha(clearOrOpaque.pixel(x, y)) == 0)
                clearOrOpaque.setPixel(x, y, 0);
    ASSERT_TRUE(opaque.save(folder.filePath(QStringLiteral("opaque.png"))));
    ASSERT_TRUE(partly.save(folder.filePath(QStringLiteral("partly.png"))));
    ASSERT_TRUE(clearOrOpaque.save(folder.filePath(QStringLiteral("clear-or-opaque.png"))));
    const auto presentation = presentationOfText(QStringLiteral("# One\n\n![bg right](opaque.png)\n\n---\n\n"
                                                                "# Two\n\n![bg right](partly.png)\n\n---\n\n"
                                                                "# Three\n\n![bg right](opaque.png)\n\n---\n\n"
                                                                "# Four\n\n![bg right](clear-or-opaque.png)\n\n---\n\n"
                                                                "# Five\n\n![bg right](opaque.png)\n"),
                                                 AspectRatio::Ratio16x9, folder.path());
    const QString path = folder.filePath(QStringLiteral("talk.pdf"));
    const ExportResult result = ExportOperation(*presentation, ExportOptions(), path).run();
    ASSERT_TRUE(result.ok()) << result.message().toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<EmbeddedImage> images = imagesOf(file.readAll());
    ASSERT_EQ(images.size(), 3u);
    expectPixelsOf(images[0], opaque);
    // Pictures are drawn premultiplied, which partly clear pixels' colours
    // do not come through exactly.
    expectPixelsOf(images[1], partly.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    expectPixelsOf(images[2], clearOrOpaque);
}

TEST(PdfPictureStandIns, PicturesBeyondTheMemoryBudgetAreLeftToTheWriterForGood)
{
    QThreadPool pool;
    // One colour: its encoding is far smaller than its pixels.
    QImage first(300, 200, QImage::Format_RGB32);
    first.fill(Qt::darkCyan);
    const QImage second = photo(200, 300, QImage::Format_RGB32, Alpha::Opaque);
    // Room for the first picture while it waits for its encoding, not for
    // both.
    const qint64 budget = first.sizeInBytes() + first.sizeInBytes() / 2;
    PdfPictureStandIns standIns(pool, budget);
    const QImage firstStandIn = standIns.standInFor(first);
    EXPECT_EQ(firstStandIn.size(), PdfPictureStandIns::standInSize);
    EXPECT_TRUE(standIns.standInFor(second).isNull());
    const std::shared_ptr<const PdfEncodedImage> encoding = standIns.encodingOf(0);
    ASSERT_TRUE(encoding);
    // Its encoding is smaller than the picture, which is let go: there is
    // room now, but the writer keeps the picture it was given.
    EXPECT_TRUE(standIns.pictureAt(0).isNull());
    ASSERT_LT(encoding->sizeInBytes() + second.sizeInBytes(), budget);
    EXPECT_TRUE(standIns.standInFor(second).isNull());
    EXPECT_EQ(standIns.standInFor(first).cacheKey(), firstStandIn.cacheKey());
    EXPECT_EQ(standIns.pictureCount(), 1u);
}
