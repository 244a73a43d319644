#include "themes/OverlayFilter.h"

namespace sm {

double OverlayFilter::overlayOpacity() const
{
    const double brightness = (overlayColor.redF() + overlayColor.greenF() + overlayColor.blueF()) / 3.0;
    return maximumOpacity - brightness * (maximumOpacity - minimumOpacity);
}

std::optional<QImage> OverlayFilter::outputImage() const
{
    if (!inputImage())
        return std::nullopt;
    QColor veil = overlayColor;
    veil.setAlphaF(float(overlayOpacity()));
    return ImageFilterOps::compositeColorOver(*inputImage(), veil);
}

} // namespace sm
