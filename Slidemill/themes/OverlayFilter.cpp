#include "themes/OverlayFilter.h"

namespace sm {

std::shared_ptr<OverlayFilter> OverlayFilter::overlay(const QColor& color, double minimumOpacity, double maximumOpacity)
{
    auto filter = std::make_shared<OverlayFilter>();
    filter->overlayColor = color;
    filter->minimumOpacity = minimumOpacity;
    filter->maximumOpacity = maximumOpacity;
    return filter;
}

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
