/*
 * Recolours pictures pixel by pixel: a two-colour blend by luminance, a screen of black dots on
 * white, and a darkening towards the corners. Each operation passes a small function to
 * mapPixels(), which unpacks every pixel to plain components, calls the function and packs the
 * result into a new image, leaving the source unchanged. Transparency is kept, except that
 * falseColor() multiplies in the alpha of its two colours.
 */
#include "themes/builtin/DuotoneFilterOps.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sm::DuotoneFilterOps {

namespace {

// Unpremultiplied components from 0 to 1.
struct Rgba {
    double r, g, b, a;
};

Rgba unpremultiplied(QRgb p)
{
    const double a = qAlpha(p) / 255.0;
    // A fully transparent pixel has no colour to recover, and dividing by its alpha would fail.
    if (a <= 0.0)
        return {0, 0, 0, 0};
    return {qRed(p) / 255.0 / a, qGreen(p) / 255.0 / a, qBlue(p) / 255.0 / a, a};
}

// Clamping before multiplying keeps every component at or below the alpha, as the premultiplied
// format requires. Full red at alpha 0.5 gives 128 for both.
QRgb premultiplied(const Rgba& c)
{
    auto channel = [](double v) { return std::clamp(int(std::lround(v * 255.0)), 0, 255); };
    const double a = std::clamp(c.a, 0.0, 1.0);
    auto component = [&](double v) { return channel(std::clamp(v, 0.0, 1.0) * a); };
    return qRgba(component(c.r), component(c.g), component(c.b), channel(a));
}

double luminance(const Rgba& c)
{
    return std::clamp(0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b, 0.0, 1.0);
}

Rgba rgbaOf(const QColor& color, Qt::GlobalColor missing)
{
    const QColor c = color.isValid() ? color.toRgb() : QColor(missing);
    return {c.redF(), c.greenF(), c.blueF(), c.alphaF()};
}

// A new image of the picture's size whose pixels `map` makes from the
// picture's pixel at (x, y).
QImage mapPixels(const QImage& image, const std::function<Rgba(const Rgba&, int x, int y)>& map)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            out[x] = premultiplied(map(unpremultiplied(in[x]), x, y));
    }
    return result;
}

double smoothstep(double edge0, double edge1, double x)
{
    // Equal edges, as dotScreen() passes at sharpness 1, would divide by zero; they give a hard
    // step instead.
    if (edge1 <= edge0)
        return x < edge0 ? 0.0 : 1.0;
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

} // namespace

QImage falseColor(const QImage& image, const QColor& dark, const QColor& light)
{
    const Rgba c0 = rgbaOf(dark, Qt::black);
    const Rgba c1 = rgbaOf(light, Qt::white);
    return mapPixels(image, [&](const Rgba& p, int, int) {
        // Luminance 0 gives the dark colour and 1 the light one. At 0.25, a channel running from
        // 0.2 to 1.0 becomes 0.4.
        const double t = luminance(p);
        auto mix = [t](double from, double to) { return from + (to - from) * t; };
        return Rgba{mix(c0.r, c1.r), mix(c0.g, c1.g), mix(c0.b, c1.b), p.a * mix(c0.a, c1.a)};
    });
}

QImage dotScreen(const QImage& image, QPointF center, double angle, double width, double sharpness)
{
    const double cosA = std::cos(angle), sinA = std::sin(angle);
    // Half the blurred rim of a dot, in cells: none at sharpness 1.
    const double softness = (1.0 - std::clamp(sharpness, 0.0, 1.0)) * 0.5;
    // A fully dark cell is covered up to its corners.
    const double largestRadius = std::sqrt(0.5);
    return mapPixels(image, [&](const Rgba& p, int x, int y) {
        // Pixel centres, in cells of the turned grid.
        const double dx = x + 0.5 - center.x(), dy = y + 0.5 - center.y();
        // The angle is in radians, and the width, the side of a cell in pixels, must not be zero.
        const double u = (cosA * dx + sinA * dy) / width, v = (cosA * dy - sinA * dx) / width;
        const double fu = u - std::floor(u) - 0.5, fv = v - std::floor(v) - 0.5;
        const double distance = std::sqrt(fu * fu + fv * fv);
        // The square root makes a dot's area grow evenly with darkness until, at luminance 0.5,
        // its radius of 0.5 touches the cell's sides.
        const double radius = largestRadius * std::sqrt(1.0 - luminance(p));
        const double white = smoothstep(radius - softness, radius + softness, distance);
        return Rgba{white, white, white, p.a};
    });
}

QImage vignette(const QImage& image, double radius, double intensity)
{
    const double cx = image.width() / 2.0, cy = image.height() / 2.0;
    const double halfDiagonal = std::hypot(cx, cy);
    return mapPixels(image, [&](const Rgba& p, int x, int y) {
        const double d = halfDiagonal > 0.0 ? std::hypot(x + 0.5 - cx, y + 0.5 - cy) / halfDiagonal : 0.0;
        // The distance is 1 at the corners. With radius 2 and intensity 1 a corner turns black,
        // while a pixel halfway out keeps 0.75 of its colour.
        const double reach = std::min(1.0, d * radius / 2.0);
        const double keep = 1.0 - intensity * reach * reach;
        return Rgba{p.r * keep, p.g * keep, p.b * keep, p.a};
    });
}

} // namespace sm::DuotoneFilterOps
