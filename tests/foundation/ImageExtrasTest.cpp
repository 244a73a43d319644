/*
 * Checks how images are rasterised, drawn into a PDF, exported as PNG and tinted, and how the
 * interface art looks, mostly by reading single pixels back. An Image has a size in points and
 * holds representations, each with its own point size and either a bitmap or PDF data. Many checks
 * depend on keeping points and pixels apart, so the samples are built with both given separately.
 */
#include "foundation/ImageDrawing.h"
#include "foundation/ImageExtras.h"
#include "foundation/ImageInterfaceArt.h"

#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace sm;

namespace {

// A bitmap filled with one colour, as a representation of the point size.
ImageRepresentation solid(QSize pixels, QSizeF points, QColor color)
{
    QImage bitmap(pixels, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(color);
    return ImageRepresentation::fromBitmap(bitmap, points);
}

Image redSquare()
{
    Image image({10, 10});
    image.addRepresentation(solid({10, 10}, {10, 10}, Qt::red));
    return image;
}

// Data that cannot be decoded gives a null image of size 0 by 0, so the callers' size checks fail
// on it.
QImage decodedPng(const QByteArray& data)
{
    QImage image;
    image.loadFromData(data, "PNG");
    return image;
}

} // namespace

TEST(BitmapDrawing, RasterisingDropsThePixelFractionAndKeepsThePointSize)
{
    // 200.7 by 100.2 pixels are cut to 200 by 100, while the size in points stays 100 by 50.
    const Image raster = BitmapDrawing::brk_rasterizedImageWithSize(redSquare(), {100, 50}, {200.7, 100.2});
    EXPECT_EQ(raster.size(), QSizeF(100, 50));
    ASSERT_EQ(raster.representations().size(), 1u);
    const ImageRepresentation& bitmap = raster.representations().front();
    EXPECT_EQ(bitmap.bitmap.size(), QSize(200, 100));
    EXPECT_EQ(bitmap.size, QSizeF(100, 50));
    EXPECT_EQ(bitmap.bitmap.pixelColor(199, 99), QColor(Qt::red)) << "the image fills the whole bitmap";

    // With no pixel size given, one pixel is used for each point.
    const Image same = BitmapDrawing::brk_rasterizedImageWithSize(redSquare(), {30, 20});
    EXPECT_EQ(same.representations().front().bitmap.size(), QSize(30, 20));
}

TEST(BitmapDrawing, PdfImageIsOnePageOfTheSizeAndDrawsItsCallback)
{
    int calls = 0;
    const Image pdf = BitmapDrawing::brk_pdfImageWithSize({40, 30}, [&](QPainter& painter) {
        ++calls;
        painter.fillRect(QRectF(0, 0, 20, 30), Qt::blue); // the left half
    });
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(pdf.representations().size(), 1u);
    const ImageRepresentation& page = pdf.representations().front();
    EXPECT_FALSE(page.isBitmap());
    EXPECT_TRUE(page.pdfData.startsWith("%PDF"));
    // The page size is read from the raw PDF text. Latin-1 turns each byte into one character, so
    // binary parts of the data do no harm to the search.
    const auto box = QRegularExpression(QStringLiteral(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])"))
                         .match(QString::fromLatin1(page.pdfData));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_DOUBLE_EQ(box.captured(1).toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(box.captured(2).toDouble(), 30.0);
    // The line break in the pattern keeps the page tree's "/Type /Pages" from being counted.
    EXPECT_EQ(page.pdfData.count("/Type /Page\n"), 1);

    // 40 by 30 points go onto 80 by 60 pixels, so the blue half should end at x 40. The samples at
    // x 10 and x 70 lie well inside each half.
    const QImage drawn = BitmapDrawing::brk_rasterizedImageWithSize(pdf, {40, 30}, {80, 60}).representations().front().bitmap;
    EXPECT_EQ(drawn.pixelColor(10, 30), QColor(Qt::blue));
    EXPECT_EQ(drawn.pixelColor(70, 30).alpha(), 0) << "stays a vector drawing, scaled to the pixels";
}

TEST(ImageExtras, PngDataComesFromTheWidestBitmap)
{
    Image pdfOnly = BitmapDrawing::brk_pdfImageWithSize({10, 10}, [](QPainter&) {});
    // Without a bitmap representation there is nothing to encode, so the result is empty and not a
    // rendering of the PDF.
    EXPECT_FALSE(ImageExtras::brk_pngData(pdfOnly));
    EXPECT_FALSE(ImageExtras::brk_pngData(Image({10, 10})));

    Image twoDensities({10, 10});
    twoDensities.addRepresentation(solid({10, 10}, {10, 10}, Qt::red));
    // Twice the pixels but the same 10 points as the first. Width is compared in points, so this
    // one does not win.
    twoDensities.addRepresentation(solid({20, 20}, {10, 10}, Qt::green));
    const auto png = ImageExtras::brk_pngData(twoDensities);
    ASSERT_TRUE(png);
    EXPECT_EQ(decodedPng(*png).size(), QSize(10, 10)) << "equal point widths: the first";

    Image wider({10, 10});
    wider.addRepresentation(solid({10, 10}, {10, 10}, Qt::red));
    wider.addRepresentation(solid({12, 12}, {12, 12}, Qt::green));
    EXPECT_EQ(decodedPng(*ImageExtras::brk_pngData(wider)).size(), QSize(12, 12));
}

TEST(ImageExtras, TintCoversOpaquePartsAndKeepsTransparency)
{
    // Opaque, half transparent and clear pixels, all black, so any white in the result comes from
    // the tint.
    QImage shape(4, 1, QImage::Format_ARGB32);
    shape.setPixelColor(0, 0, QColor(0, 0, 0, 255));
    shape.setPixelColor(1, 0, QColor(0, 0, 0, 128));
    shape.setPixelColor(2, 0, QColor(0, 0, 0, 0));
    shape.setPixelColor(3, 0, QColor(0, 0, 0, 0));
    Image image({4, 1});
    image.addRepresentation(ImageRepresentation::fromBitmap(shape, {4, 1}));
    image.setTemplate(true);

    // No colour means an unchanged copy, template flag included. A real tint clears the flag,
    // since the colour is now part of the picture.
    const Image copy = ImageExtras::brk_imageTintedWithColor(image, std::nullopt);
    EXPECT_TRUE(copy.isTemplate());
    EXPECT_EQ(copy.representations().front().bitmap, shape);

    const Image tinted = ImageExtras::brk_imageTintedWithColor(image, QColor(Qt::white));
    EXPECT_FALSE(tinted.isTemplate());
    const QImage pixels = tinted.representations().front().bitmap.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(pixels.pixelColor(0, 0), QColor(Qt::white));
    // One step of tolerance allows for rounding when alpha is blended and converted.
    EXPECT_NEAR(pixels.pixelColor(1, 0).alpha(), 128, 1);
    EXPECT_EQ(pixels.pixelColor(1, 0).red(), 255);
    EXPECT_EQ(pixels.pixelColor(2, 0).alpha(), 0);
}

TEST(SlidemillImages, InterfaceArtIsDrawnAndTinted)
{
    const Image tile = SlidemillImages::newPresentationImage();
    EXPECT_EQ(tile.size(), QSizeF(290, 163));
    const QImage tilePixels = ImageExtras::brk_largestBitmapImageRepresentation(tile)->bitmap;
    EXPECT_EQ(tilePixels.size(), QSize(290, 163));
    EXPECT_EQ(tilePixels.pixelColor(3, 3), QColor(Qt::white));
    // The centre of 290 by 163, halved and rounded down. The sample at y 60 is 21 pixels higher
    // and already white, which limits the length of the plus sign's upright arm.
    EXPECT_EQ(tilePixels.pixelColor(145, 81), QColor(Qt::blue)) << "the plus sign in the centre";
    EXPECT_EQ(tilePixels.pixelColor(145, 60), QColor(Qt::white));

    for (const Image& arrow : {SlidemillImages::themePickerLeftArrowImage(), SlidemillImages::themePickerRightArrowImage()}) {
        EXPECT_FALSE(arrow.isTemplate());
        const QImage pixels = arrow.representations().front().bitmap;
        // Visible pixels must be pure white whatever their alpha, so soft edges may differ in
        // transparency but not in colour.
        int white = 0, other = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
                const QColor c = pixels.pixelColor(x, y);
                if (c.alpha() == 0)
                    continue;
                (c.red() == 255 && c.green() == 255 && c.blue() == 255 ? white : other)++;
            }
        // Guards against an empty picture, which would pass the check for other colours.
        EXPECT_GT(white, 10);
        EXPECT_EQ(other, 0);
    }
    EXPECT_TRUE(SlidemillImages::goLeftTemplateImage().isTemplate());

    // Saves the pictures for viewing by eye when the variable is set. Nothing is asserted here,
    // and a failed save does not fail the test.
    if (qEnvironmentVariableIsSet("SLIDEMILL_SHOTS")) {
        tilePixels.save(QStringLiteral("/tmp/shots/newPresentation.png"));
        QImage arrows(40, 20, QImage::Format_ARGB32_Premultiplied);
        // A dark ground, as white arrows would not show on a light one.
        arrows.fill(QColor(0x26, 0x26, 0x26));
        QPainter painter(&arrows);
        SlidemillImages::themePickerLeftArrowImage().draw(painter, QRectF(4, 2, 10, 16));
        SlidemillImages::themePickerRightArrowImage().draw(painter, QRectF(24, 2, 10, 16));
        // Painting has to be finished before the image is scaled and saved.
        painter.end();
        arrows.scaled(160, 80).save(QStringLiteral("/tmp/shots/arrows.png"));
    }
}
