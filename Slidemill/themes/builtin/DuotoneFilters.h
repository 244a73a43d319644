#pragma once
// The background filters of the themes that tint pictures in two colours of
// their own: the picture's darkest parts take color1, its lightest color2.
// Zurich first turns the picture into a dot screen, Sketchnote darkens its
// edges afterwards. Nothing is cached: every apply() filters afresh.

#include "themes/ImageFilter.h"

#include <QColor>

namespace sm {

class DuotoneFilter : public ImageFilter {
public:
    // The picture through the chain.
    QImage apply(const QImage& image, const FilterGeometry& geometry) const override;
    Hash hash() const override;
    QVariantMap description() const override;

    // Missing (invalid) colours do not fail: color1 then is black, color2 white.
    QColor color1;
    QColor color2;

protected:
    bool hasEqualParameters(const ImageFilter& other) const override;

    // The steps around the two-colour map; by default none.
    virtual QImage beforeDuotone(const QImage& image, const FilterGeometry&) const { return image; }
    virtual QImage afterDuotone(const QImage& image) const { return image; }
};

// The colour mixed with `fraction` of `other`, component by component in
// sRGB, alpha included: how the themes derive the filters' two shades from
// their background colour.
QColor blendedColor(const QColor& color, double fraction, const QColor& other);

// "Titillium": the two-colour map alone.
class TitilliumFilter : public DuotoneFilter {};

// "Letters from Sweden": the two-colour map alone.
class LettersFromSwedenFilter : public DuotoneFilter {};

// "Zurich": a dot screen, then the two-colour map.
class ZurichFilter : public DuotoneFilter {
public:
    // 4.6 points from dot to dot, in image pixels; at least one pixel, and
    // one pixel when the scale factor is not a finite number.
    static double dotWidth(double effectScaleFactor);

    Hash hash() const override;
    QVariantMap description() const override;

protected:
    QImage beforeDuotone(const QImage& image, const FilterGeometry& geometry) const override;
};

// "Sketchnote": the two-colour map, then darker edges.
class SketchnoteFilter : public DuotoneFilter {
public:
    Hash hash() const override;
    QVariantMap description() const override;

protected:
    QImage afterDuotone(const QImage& image) const override;
};

} // namespace sm
