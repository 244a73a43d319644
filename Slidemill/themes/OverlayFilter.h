#pragma once
// Lays a colour over the picture with an opacity that depends on how dark
// the colour is: black gets the maximum opacity, white the minimum.

#include "themes/ImageFilter.h"

#include <QColor>

#include <memory>

namespace sm {

class OverlayFilter : public ImageFilter {
public:
    // A new filter in the colour with the opacity range.
    static std::shared_ptr<OverlayFilter> overlay(const QColor& color, double minimumOpacity = 0.5, double maximumOpacity = 0.85);

    // The geometry takes no part.
    QImage apply(const QImage& image, const FilterGeometry& geometry) const override;
    Hash hash() const override;
    QVariantMap description() const override;

    // maximum - (r + g + b) / 3 * (maximum - minimum); the colour's own alpha
    // is ignored.
    double overlayOpacity() const;

    QColor overlayColor;
    double minimumOpacity = 0.5;
    double maximumOpacity = 0.85;

protected:
    bool hasEqualParameters(const ImageFilter& other) const override;
};

} // namespace sm
