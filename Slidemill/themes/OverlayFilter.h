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

    std::optional<QImage> outputImage() const override;
    // maximum - (r + g + b) / 3 * (maximum - minimum); the colour's own alpha
    // is ignored.
    double overlayOpacity() const;

    QColor overlayColor;
    double minimumOpacity = 0.5;
    double maximumOpacity = 0.85;
};

} // namespace sm
