#include "themes/BlurFilter.h"
#include "themes/OverlayFilter.h"

#include <gtest/gtest.h>

using namespace sm;

namespace {

QImage filled(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// Pixels compared as "r g b a" text so a failure shows the whole value.
std::string pixel(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return std::to_string(qRed(p)) + " " + std::to_string(qGreen(p)) + " " + std::to_string(qBlue(p)) + " " + std::to_string(qAlpha(p));
}

} // namespace

TEST(OverlayFilter, OpacityDependsOnTheColoursBrightness)
{
    struct Case {
        QColor color;
        double minimum, maximum, opacity;
    };
    const Case cases[] = {
        {Qt::black, 0.5, 0.85, 0.85},
        {Qt::white, 0.5, 0.85, 0.5},
        {QColor::fromRgbF(1, 0, 0), 0.5, 0.85, 0.85 - 0.35 / 3},
        {QColor::fromRgbF(0.5, 0.5, 0.5, 0.1), 0.5, 0.85, 0.675}, // own alpha ignored
        {Qt::white, 0.9, 0.2, 0.9}, // minimum above maximum: light colours get more
        {Qt::black, 0.9, 0.2, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color.name(QColor::HexArgb).toStdString());
        OverlayFilter filter;
        filter.overlayColor = c.color;
        filter.minimumOpacity = c.minimum;
        filter.maximumOpacity = c.maximum;
        EXPECT_NEAR(filter.overlayOpacity(), c.opacity, 1e-4); // colours keep 16 bits a component
    }
    EXPECT_EQ(OverlayFilter().minimumOpacity, 0.5);
    EXPECT_EQ(OverlayFilter().maximumOpacity, 0.85);
}

TEST(OverlayFilter, CompositesTheVeilOverEveryPixel)
{
    OverlayFilter filter;
    filter.overlayColor = QColor::fromRgbF(0, 0, 0, 0.2); // black: opacity 0.85, its own alpha ignored
    EXPECT_TRUE(filter.apply(QImage(), FilterGeometry()).isNull());

    QImage input = filled(2, 1, Qt::white);
    input.setPixel(1, 0, qRgba(0, 0, 0, 0)); // transparent
    const QImage output = filter.apply(input, FilterGeometry());
    EXPECT_EQ(output.size(), input.size());
    // 255 x (1 - 0.85) = 38.25 over white; black at 0.85 over nothing.
    EXPECT_EQ(pixel(output, 0, 0), "38 38 38 255");
    EXPECT_EQ(pixel(output, 1, 0), "0 0 0 217");
    // The input is unchanged.
    EXPECT_EQ(pixel(input, 0, 0), "255 255 255 255");

    filter.overlayColor = Qt::white; // opacity 0.5
    EXPECT_EQ(pixel(filter.apply(filled(1, 1, QColor(0, 0, 200)), FilterGeometry()), 0, 0), "128 128 228 255");
}

TEST(BlurFilter, BlursWithClampedEdgesThenLaysTheColourOver)
{
    BlurFilter filter;
    filter.overlayColor = QColor::fromRgbF(1, 0, 0, 0.6);
    EXPECT_TRUE(filter.apply(QImage(), FilterGeometry{1.0, {}}).isNull());

    // Without a scale factor the radius is 0: only the colour, with its own alpha.
    filter.blurRadius = 10;
    QImage input = filled(8, 8, Qt::black);
    for (int y = 0; y < 8; ++y)
        input.setPixel(7, y, qRgb(255, 255, 255));
    const QImage plain = filter.apply(input, FilterGeometry());
    EXPECT_EQ(pixel(plain, 0, 0), "153 0 0 255");
    EXPECT_EQ(pixel(plain, 7, 0), "255 102 102 255");

    // A uniform picture stays uniform right to its edges: they repeat
    // outwards instead of fading into transparency.
    filter.overlayColor = QColor(0, 0, 0, 0);
    const FilterGeometry twoPixels{0.2, {}}; // radius 2 pixels
    const QImage uniform = filter.apply(filled(6, 6, QColor(10, 200, 30)), twoPixels);
    for (auto [x, y] : {std::pair{0, 0}, {5, 5}, {0, 5}, {3, 2}})
        EXPECT_EQ(pixel(uniform, x, y), "10 200 30 255") << x << "," << y;

    // A white column at the right edge spreads leftwards and fades.
    const QImage blurred = filter.apply(input, twoPixels);
    EXPECT_EQ(blurred.size(), input.size());
    const auto red = [&](int x) { return qRed(blurred.pixel(x, 4)); };
    EXPECT_GT(red(7), red(6));
    EXPECT_GT(red(6), red(5));
    EXPECT_GT(red(5), red(2));
    EXPECT_LT(red(7), 255);
    EXPECT_EQ(red(0), 0);
    // Every row alike: the blur is symmetric top to bottom.
    EXPECT_EQ(blurred.pixel(6, 0), blurred.pixel(6, 7));
}

TEST(BlurFilter, KeepsAlphaAndTheVisibleRectTakesNoPart)
{
    BlurFilter filter;
    filter.overlayColor = QColor::fromRgbF(0, 0, 1, 0.25);
    const QImage input = filled(4, 4, QColor(0, 0, 0, 0));
    const QImage output = filter.apply(input, FilterGeometry{0.0, QRectF(1, 1, 2, 2)});
    EXPECT_EQ(pixel(output, 0, 0), "0 0 64 64");
    EXPECT_EQ(pixel(output, 3, 3), "0 0 64 64");
    EXPECT_EQ(output, filter.apply(input, FilterGeometry()));
}
