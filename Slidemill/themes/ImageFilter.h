#pragma once
// Filters for the pictures that fill a slide's background, so that text
// stays readable on them. The image view sets the input image, the scale
// factor and the visible rectangle, then draws the output instead of the
// picture.

#include <QImage>
#include <QRectF>

#include <optional>

namespace sm {

class ImageFilter {
public:
    virtual ~ImageFilter() = default;

    // A new filtered image; none without an input image. The filter is not
    // changed.
    virtual std::optional<QImage> outputImage() const = 0;

    const std::optional<QImage>& inputImage() const { return m_inputImage; }
    void setInputImage(std::optional<QImage> image) { m_inputImage = std::move(image); }
    // Image pixels per point at the slide's reference size; effects sized
    // in points are multiplied by it.
    double effectScaleFactor() const { return m_effectScaleFactor; }
    void setEffectScaleFactor(double factor) { m_effectScaleFactor = factor; }
    // The visible part of the image, in image coordinates.
    QRectF visibleRect() const { return m_visibleRect; }
    void setVisibleRect(const QRectF& rect) { m_visibleRect = rect; }

private:
    std::optional<QImage> m_inputImage;
    double m_effectScaleFactor = 0.0;
    QRectF m_visibleRect;
};

// Pixel operations the filters are made of.
namespace ImageFilterOps {
// An image of the same size, the colour (with its own alpha) composited
// source-over on the picture. The result is premultiplied ARGB; no colour
// (an invalid one) lays nothing over.
QImage compositeColorOver(const QImage& image, const QColor& color);
// A Gaussian blur whose standard deviation is the radius, in pixels, with
// the picture's edge pixels repeated beyond its borders so that the edges
// do not darken. The same size as the picture: beyond its borders the
// clamped, blurred picture only repeats what the view crops away.
QImage gaussianBlurClamped(const QImage& image, double radius);
} // namespace ImageFilterOps

} // namespace sm
