/*
 * Runs the duotone filters over small images built in memory and checks the result by single
 * pixels, by comparing whole images or by counting dots. A test sets the two colours on a filter
 * first, then applies it with a geometry made of a scale factor and a rectangle. Tests that hold
 * for every filter loop over one shared table of factories, while the others construct the filter
 * they need. Pixel comparisons allow for rounding, and the screen test counts connected dark areas
 * instead of relying on exact dot positions.
 */
#include "themes/builtin/DuotoneFilters.h"

#include <gtest/gtest.h>

#include <QPoint>

#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

using namespace sm;

namespace {

// The premultiplied format matters to callers: setPixel stores its value unconverted, so a test
// must pass components already multiplied by alpha.
QImage filled(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// Within one step of 255 in every component, alpha included.
::testing::AssertionResult pixelNear(const QImage& image, int x, int y, QColor expected)
{
    const QColor actual = image.pixelColor(x, y); // unpremultiplied
    // The one step absorbs rounding through premultiplied storage: 200 at alpha 128 is stored as
    // 100 and reads back as 199.
    const bool near = std::abs(actual.red() - expected.red()) <= 1 && std::abs(actual.green() - expected.green()) <= 1
        && std::abs(actual.blue() - expected.blue()) <= 1 && std::abs(actual.alpha() - expected.alpha()) <= 1;
    if (near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                         << actual.name(QColor::HexArgb).toStdString() << ", expected "
                                         << expected.name(QColor::HexArgb).toStdString();
}

// Holds a factory instead of an instance, so colours set in one test can't leak into the next.
struct NamedFilter {
    const char* name;
    std::function<std::unique_ptr<DuotoneFilter>()> make;
};

const std::vector<NamedFilter>& allFilters()
{
    // Built on the first call and kept, so the returned reference stays valid. The names are more
    // than labels: one test compares them with "Zurich" to choose its expectation.
    static const std::vector<NamedFilter> filters = {
        {"Titillium", [] { return std::make_unique<TitilliumFilter>(); }},
        {"LettersFromSweden", [] { return std::make_unique<LettersFromSwedenFilter>(); }},
        {"Zurich", [] { return std::make_unique<ZurichFilter>(); }},
        {"Sketchnote", [] { return std::make_unique<SketchnoteFilter>(); }},
    };
    return filters;
}

// The number of 4-connected groups of pixels darker than mid grey.
int darkBlobs(const QImage& image)
{
    const int w = image.width(), h = image.height();
    std::vector<char> seen(size_t(w * h), 0);
    // qGray ignores alpha, so a fully transparent premultiplied pixel, stored as 0, counts as
    // dark.
    auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    int blobs = 0;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[size_t(y0 * w + x0)] || !dark(x0, y0))
                continue;
            ++blobs;
            std::vector<QPoint> stack{{x0, y0}};
            // Marked when pushed, not when popped, so a pixel reached from two neighbours is
            // stacked once.
            seen[size_t(y0 * w + x0)] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                // Diagonals are left out: two dots that touch only at a corner count as two.
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    // The bounds tests must come first, as they guard the index into seen and the
                    // pixel read.
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h || seen[size_t(q.y() * w + q.x())] || !dark(q.x(), q.y()))
                        continue;
                    seen[size_t(q.y() * w + q.x())] = 1;
                    stack.push_back(q);
                }
            }
        }
    return blobs;
}

} // namespace

TEST(BuiltinFilters, NullImageGivesNullImage)
{
    for (const NamedFilter& f : allFilters()) {
        SCOPED_TRACE(f.name);
        auto filter = f.make();
        filter->color1 = Qt::red;
        filter->color2 = Qt::blue;
        EXPECT_TRUE(filter->apply(QImage(), FilterGeometry{2.0, {}}).isNull());
    }
}

TEST(BuiltinFilters, DarkestPartsTakeColor1AndLightestColor2)
{
    const QColor dark("#20304a");
    const QColor light("#e0d0c0");
    QImage input = filled(2, 1, Qt::black);
    input.setPixel(1, 0, qRgb(255, 255, 255));
    for (const char* name : {"Titillium", "LettersFromSweden"}) {
        SCOPED_TRACE(name);
        // The std::string makes this a comparison of text, not of pointers. Both branches name the
        // base pointer type because the conditional needs a common one.
        auto filter = name == std::string("Titillium") ? std::unique_ptr<DuotoneFilter>(new TitilliumFilter)
                                                       : std::unique_ptr<DuotoneFilter>(new LettersFromSwedenFilter);
        filter->color1 = dark;
        filter->color2 = light;
        const QImage output = filter->apply(input, FilterGeometry());
        ASSERT_EQ(output.size(), input.size());
        EXPECT_TRUE(pixelNear(output, 0, 0, dark));
        EXPECT_TRUE(pixelNear(output, 1, 0, light));
    }
}

TEST(BuiltinFilters, AlphaIsKeptAndGreysBlendBetweenTheColours)
{
    TitilliumFilter filter;
    filter.color1 = QColor(0, 0, 200);
    filter.color2 = QColor(200, 0, 0);
    QImage input(3, 1, QImage::Format_ARGB32_Premultiplied);
    // Stored premultiplied, so 128 at alpha 128 is full white. A filter that read it without
    // dividing by alpha would take it for mid grey and give about (100, 0, 100) instead of color2.
    input.setPixel(0, 0, qRgba(128, 128, 128, 128)); // half-transparent white
    input.setPixel(1, 0, qRgba(0, 0, 0, 0));         // transparent
    input.setPixel(2, 0, qRgb(128, 128, 128));       // mid grey
    const QImage output = filter.apply(input, FilterGeometry());
    EXPECT_TRUE(pixelNear(output, 0, 0, QColor(200, 0, 0, 128)));
    // Only alpha is checked, since a fully transparent pixel has no meaningful colour.
    EXPECT_EQ(qAlpha(output.pixel(1, 0)), 0);
    // 128 / 255 is about 0.502, so red is 200 * 0.502 = 100.4 and blue 200 * 0.498 = 99.6, both
    // within a step of 100.
    EXPECT_TRUE(pixelNear(output, 2, 0, QColor(100, 0, 100)));
}

TEST(BuiltinFilters, MissingColoursAreBlackAndWhite)
{
    QImage input = filled(2, 1, Qt::black);
    input.setPixel(1, 0, qRgb(255, 255, 255));
    struct Case {
        QColor color1, color2, expectedDark, expectedLight;
    };
    // A default QColor is invalid, which stands for a missing colour. Each side falls back by
    // itself, so setting one leaves the other's default in place.
    const Case cases[] = {
        {QColor(), QColor(), Qt::black, Qt::white},
        {QColor(Qt::red), QColor(), Qt::red, Qt::white},
        {QColor(), QColor(Qt::green), Qt::black, Qt::green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color1.name().toStdString() + " " + c.color2.name().toStdString());
        TitilliumFilter filter;
        filter.color1 = c.color1;
        filter.color2 = c.color2;
        const QImage output = filter.apply(input, FilterGeometry());
        EXPECT_TRUE(pixelNear(output, 0, 0, c.expectedDark));
        EXPECT_TRUE(pixelNear(output, 1, 0, c.expectedLight));
    }
}

TEST(BuiltinFilters, ZurichDotWidthFollowsTheScaleFactorAndStaysAPixelOrMore)
{
    struct Case {
        double factor, width;
    };
    // The width is 4.6 times the factor, as in 2.5 * 4.6 = 11.5, but at least 1. Infinity and NaN
    // also give 1.
    const Case cases[] = {
        {1.0, 4.6},
        {2.5, 11.5},
        {0.5, 2.3},
        {0.2, 1.0}, // 0.92 pixels
        {0.0, 1.0},
        {-3.0, 1.0},
        {std::numeric_limits<double>::infinity(), 1.0},
        {std::numeric_limits<double>::quiet_NaN(), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        EXPECT_DOUBLE_EQ(ZurichFilter::dotWidth(c.factor), c.width);
        // Applying the filter with the same factor shows that even zero, negative and non-finite
        // values still yield an image of the input's size.
        EXPECT_EQ(ZurichFilter().apply(filled(8, 8, QColor(200, 200, 200)), FilterGeometry{c.factor, {}}).size(), QSize(8, 8));
    }
}

TEST(BuiltinFilters, ZurichDotPeriodScalesWithTheScaleFactor)
{
    // A light grey gives separate dots: the count over the same picture
    // falls with the square of the dot distance.
    ZurichFilter filter;
    // The side of 184 is 20 dot distances of 9.2 at factor 2 and 10 of 18.4 at factor 4.
    const QImage grey = filled(184, 184, QColor(204, 204, 204));
    const QImage fine = filter.apply(grey, FilterGeometry{2.0, {}});
    const QImage coarse = filter.apply(grey, FilterGeometry{4.0, {}});
    const int fineDots = darkBlobs(fine), coarseDots = darkBlobs(coarse);
    // About 184² / 9.2² = 400 and 184² / 18.4² = 100, give or take the border.
    EXPECT_GT(fineDots, 330);
    EXPECT_LT(fineDots, 470);
    // This range lies wholly below the fine one, so passing both proves that the count fell.
    EXPECT_GT(coarseDots, 75);
    EXPECT_LT(coarseDots, 130);

    // Black stays dark and white stays light through the screen.
    filter.color1 = QColor("#102030");
    filter.color2 = QColor("#d0e0f0");
    // The pixel is read in the middle, ten pixels in, to keep clear of border effects.
    EXPECT_TRUE(pixelNear(filter.apply(filled(20, 20, Qt::black), FilterGeometry{2.0, {}}), 10, 10, filter.color1));
    EXPECT_TRUE(pixelNear(filter.apply(filled(20, 20, Qt::white), FilterGeometry{2.0, {}}), 10, 10, filter.color2));
}

TEST(BuiltinFilters, OnlyZurichDependsOnTheScaleFactor)
{
    QImage input(40, 40, QImage::Format_ARGB32_Premultiplied);
    // A gradient gives the filters many different greys to work on; the largest component is 39 *
    // 6 = 234, which still fits a byte.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            input.setPixel(x, y, qRgb(x * 6, y * 6, 128));
    for (const NamedFilter& f : allFilters()) {
        SCOPED_TRACE(f.name);
        auto filter = f.make();
        filter->color1 = QColor("#333366");
        filter->color2 = QColor("#ffeecc");
        const QImage first = filter->apply(input, FilterGeometry{1.0, {}});
        const QImage second = filter->apply(input, FilterGeometry{3.0, QRectF(5, 5, 10, 10)}); // the rectangle takes no part
        // The others must match pixel for pixel although both factor and rectangle changed; Zurich
        // must differ.
        EXPECT_EQ(first == second, std::string(f.name) != "Zurich");
    }
}

TEST(BuiltinFilters, SketchnoteDarkensTheCornersNotTheCentre)
{
    SketchnoteFilter filter;
    filter.color1 = Qt::black;
    filter.color2 = QColor(200, 220, 240);
    // Odd sides put a pixel exactly at the centre, (20, 15).
    QImage input = filled(41, 31, Qt::white);
    // The fourth corner is transparent and stays out of the loop below; the last check shows that
    // darkening adds no opacity there.
    input.setPixel(0, 30, qRgba(0, 0, 0, 0));
    const QImage output = filter.apply(input, FilterGeometry());
    EXPECT_TRUE(pixelNear(output, 20, 15, filter.color2));
    // About 216 for color2. Full darkening would leave 216 * 0.36, about 78, and the limit of 0.45
    // allows up to about 97.
    const int centre = qGray(output.pixel(20, 15));
    for (const QPoint corner : {QPoint(0, 0), QPoint(40, 0), QPoint(40, 30)}) {
        SCOPED_TRACE(corner.x() * 100 + corner.y());
        // Close to the full 0.64 of darkening in the very corner.
        EXPECT_LT(qGray(output.pixel(corner)), centre * 0.45);
        EXPECT_EQ(qAlpha(output.pixel(corner)), 255);
    }
    // Half-way out it is darker than the centre, lighter than the corners.
    const int halfway = qGray(output.pixel(30, 15));
    EXPECT_LT(halfway, centre);
    EXPECT_GT(halfway, qGray(output.pixel(0, 0)));
    EXPECT_EQ(qAlpha(output.pixel(0, 30)), 0);
}
