#pragma once
// Filters for the pictures that fill a slide's background, so that text
// stays readable on them. A filter is a value: its parameters decide its
// output, so equal filters make equal pictures and a drawn result can be
// kept under the filter and the picture it came from.

#include "SlidemillLib/Hash.h"

#include <QImage>
#include <QRectF>
#include <QVariantMap>

namespace sm {

// Where the picture is drawn, as far as a filter needs to know.
struct FilterGeometry {
    // Image pixels per point at the slide's reference size; effects sized
    // in points are multiplied by it.
    double effectScaleFactor = 0.0;
    // The visible part of the image, in image coordinates.
    QRectF visibleRect;
};

class ImageFilter {
public:
    virtual ~ImageFilter() = default;

    // A new filtered image of the picture; a null picture gives a null image.
    virtual QImage apply(const QImage& image, const FilterGeometry& geometry) const = 0;

    // The same kind of filter with equal parameters.
    bool operator==(const ImageFilter& other) const;
    // Deterministic: the kind of filter, then its parameters, h = h * 31 + member.
    virtual Hash hash() const = 0;
    // What the filter does: "kind" and its parameters by name (colours as
    // QColor), for listings of a stylesheet.
    virtual QVariantMap description() const = 0;

protected:
    ImageFilter() = default;
    ImageFilter(const ImageFilter&) = default;
    ImageFilter& operator=(const ImageFilter&) = default;

    // `other` is of the same class as this filter.
    virtual bool hasEqualParameters(const ImageFilter& other) const = 0;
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
// clamped, blurred picture only repeats what the view crops away. A radius
// of 6 pixels or more is blurred on a picture shrunk to a radius of about
// 3 pixels and scaled back, which keeps wide blurs fast.
QImage gaussianBlurClamped(const QImage& image, double radius);
} // namespace ImageFilterOps

} // namespace sm
