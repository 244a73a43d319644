#pragma once
// Blurs the picture and lays a colour, with its own alpha, over it.

#include "themes/ImageFilter.h"

#include <QColor>

namespace sm {

class BlurFilter : public ImageFilter {
public:
    // Blur radius blurRadius x effectScaleFactor pixels; not cropped.
    std::optional<QImage> outputImage() const override;

    // Points at the slide's reference size.
    double blurRadius = 0.0;
    QColor overlayColor;
};

} // namespace sm
