#include "themes/ImageFilter.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace sm::ImageFilterOps {

namespace {

// Blurs wider than twice this radius run on a shrunk picture.
constexpr double reducedBlurRadius = 3.0;

// Premultiplied RGBA as doubles, row by row.
using Pixel = std::array<double, 4>;

std::vector<Pixel> toPixels(const QImage& premultiplied)
{
    const int w = premultiplied.width(), h = premultiplied.height();
    std::vector<Pixel> pixels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        for (int x = 0; x < w; ++x)
            pixels[size_t(y) * size_t(w) + size_t(x)] = {double(qRed(line[x])), double(qGreen(line[x])), double(qBlue(line[x])), double(qAlpha(line[x]))};
    }
    return pixels;
}

QImage fromPixels(const std::vector<Pixel>& pixels, int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    auto channel = [](double v) { return std::clamp(int(std::lround(v)), 0, 255); };
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const Pixel& p = pixels[size_t(y) * size_t(w) + size_t(x)];
            const int a = channel(p[3]);
            // Premultiplied components never exceed alpha.
            line[x] = qRgba(std::min(channel(p[0]), a), std::min(channel(p[1]), a), std::min(channel(p[2]), a), a);
        }
    }
    return image;
}

std::vector<double> gaussianKernel(double sigma)
{
    const int half = int(std::ceil(3.0 * sigma));
    std::vector<double> kernel(size_t(2 * half + 1));
    double sum = 0.0;
    for (int i = -half; i <= half; ++i) {
        const double v = std::exp(-(double(i) * i) / (2.0 * sigma * sigma));
        kernel[size_t(i + half)] = v;
        sum += v;
    }
    for (double& v : kernel)
        v /= sum;
    return kernel;
}

// One pass along x (horizontal) or y, indices clamped to the image: the
// edge pixels repeat beyond the borders.
std::vector<Pixel> blurPass(const std::vector<Pixel>& in, int w, int h, const std::vector<double>& kernel, bool horizontal)
{
    const int half = int(kernel.size() / 2);
    std::vector<Pixel> out(in.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Pixel sum{0, 0, 0, 0};
            for (int k = -half; k <= half; ++k) {
                const int sx = horizontal ? std::clamp(x + k, 0, w - 1) : x;
                const int sy = horizontal ? y : std::clamp(y + k, 0, h - 1);
                const Pixel& p = in[size_t(sy) * size_t(w) + size_t(sx)];
                const double weight = kernel[size_t(k + half)];
                for (int c = 0; c < 4; ++c)
                    sum[size_t(c)] += p[size_t(c)] * weight;
            }
            out[size_t(y) * size_t(w) + size_t(x)] = sum;
        }
    }
    return out;
}

} // namespace

QImage compositeColorOver(const QImage& image, const QColor& color)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!color.isValid())
        return result;
    const double a = std::clamp(color.alphaF(), 0.0f, 1.0f);
    const Pixel over{color.redF() * a * 255.0, color.greenF() * a * 255.0, color.blueF() * a * 255.0, a * 255.0};
    // Each output component depends on its input component alone: one
    // table per component, so a full-size photo takes a few milliseconds.
    std::array<std::array<int, 256>, 4> table{};
    for (size_t c = 0; c < 4; ++c)
        for (int v = 0; v < 256; ++v)
            table[c][size_t(v)] = std::clamp(int(std::lround(over[c] + double(v) * (1.0 - a))), 0, 255);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = line[x];
            const int alpha = table[3][size_t(qAlpha(p))];
            // Premultiplied components never exceed alpha.
            line[x] = qRgba(std::min(table[0][size_t(qRed(p))], alpha), std::min(table[1][size_t(qGreen(p))], alpha),
                            std::min(table[2][size_t(qBlue(p))], alpha), alpha);
        }
    }
    return result;
}

QImage gaussianBlurClamped(const QImage& image, double radius)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!(radius > 0.0) || source.isNull())
        return source;
    // A wide blur keeps no detail finer than a few pixels of its radius: it
    // runs on a picture shrunk until the radius is a few pixels, and the
    // result is scaled back. A background photo's blur then costs
    // milliseconds instead of seconds, and looks the same.
    const double shrink = std::floor(radius / reducedBlurRadius);
    if (shrink >= 2.0 && source.width() >= 2 * shrink && source.height() >= 2 * shrink) {
        const QSize reduced(std::max(1, int(std::lround(source.width() / shrink))), std::max(1, int(std::lround(source.height() / shrink))));
        const QImage small = source.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double smallRadius = radius * double(reduced.height()) / double(source.height());
        return gaussianBlurClamped(small, smallRadius).scaled(source.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const int w = source.width(), h = source.height();
    const std::vector<double> kernel = gaussianKernel(radius);
    const std::vector<Pixel> blurred = blurPass(blurPass(toPixels(source), w, h, kernel, true), w, h, kernel, false);
    return fromPixels(blurred, w, h);
}

} // namespace sm::ImageFilterOps
