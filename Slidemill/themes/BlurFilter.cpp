/*
 * Applies a clamped gaussian blur and then lays the overlay colour on the blurred result, so the
 * colour itself is never blurred. The hash, description and comparison all use the same two
 * parameters, and a new one belongs in each.
 */
#include "themes/BlurFilter.h"

namespace sm {

QImage BlurFilter::apply(const QImage& image, const FilterGeometry& geometry) const
{
    // A radius of 20 at a scale factor of 0.5 blurs by 10 pixels.
    const QImage blurred = ImageFilterOps::gaussianBlurClamped(image, blurRadius * geometry.effectScaleFactor);
    return ImageFilterOps::compositeColorOver(blurred, overlayColor);
}

Hash BlurFilter::hash() const
{
    return hashMembers(std::string_view("blur"), blurRadius, overlayColor);
}

QVariantMap BlurFilter::description() const
{
    return {{QStringLiteral("kind"), QStringLiteral("blur")},
            {QStringLiteral("radius"), blurRadius},
            {QStringLiteral("color"), overlayColor}};
}

bool BlurFilter::hasEqualParameters(const ImageFilter& other) const
{
    // The cast holds only if the caller has already found that both filters are of this class.
    const auto& blur = static_cast<const BlurFilter&>(other);
    return blurRadius == blur.blurRadius && overlayColor == blur.overlayColor;
}

} // namespace sm
