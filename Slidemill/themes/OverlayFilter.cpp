/*
 * Tints a picture with one colour. apply works on a copy of the colour, gives it the alpha that
 * overlayOpacity computes and leaves the blending to compositeColorOver; hash and
 * hasEqualParameters read the same three fields, so equal filters hash alike.
 */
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
    // With the default range, pure red has brightness 1/3 and gets 0.85 - 0.35 / 3, about 0.73.
    return maximumOpacity - brightness * (maximumOpacity - minimumOpacity);
}

QImage OverlayFilter::apply(const QImage& image, const FilterGeometry&) const
{
    QColor veil = overlayColor;
    veil.setAlphaF(float(overlayOpacity()));
    return ImageFilterOps::compositeColorOver(image, veil);
}

Hash OverlayFilter::hash() const
{
    return hashMembers(std::string_view("overlay"), overlayColor, minimumOpacity, maximumOpacity);
}

QVariantMap OverlayFilter::description() const
{
    return {{QStringLiteral("kind"), QStringLiteral("overlay")},
            {QStringLiteral("color"), overlayColor},
            {QStringLiteral("minimumOpacity"), minimumOpacity},
            {QStringLiteral("maximumOpacity"), maximumOpacity}};
}

bool OverlayFilter::hasEqualParameters(const ImageFilter& other) const
{
    // The cast relies on operator== having compared the classes before calling this.
    const auto& overlay = static_cast<const OverlayFilter&>(other);
    return overlayColor == overlay.overlayColor && minimumOpacity == overlay.minimumOpacity
        && maximumOpacity == overlay.maximumOpacity;
}

} // namespace sm
