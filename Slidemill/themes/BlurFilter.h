#pragma once
// Blurs the picture and lays a colour, with its own alpha, over it.

#include "themes/ImageFilter.h"

#include <QColor>

namespace sm {

class BlurFilter : public ImageFilter {
public:
    // Blur radius blurRadius x effectScaleFactor pixels; not cropped.
    QImage apply(const QImage& image, const FilterGeometry& geometry) const override;
    Hash hash() const override;
    QVariantMap description() const override;

    // Points at the slide's reference size.
    double blurRadius = 0.0;
    QColor overlayColor;

protected:
    bool hasEqualParameters(const ImageFilter& other) const override;
};

} // namespace sm
