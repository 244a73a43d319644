#include "themes/BlurFilter.h"

namespace sm {

std::optional<QImage> BlurFilter::outputImage() const
{
    if (!inputImage())
        return std::nullopt;
    const QImage blurred = ImageFilterOps::gaussianBlurClamped(*inputImage(), blurRadius * effectScaleFactor());
    return ImageFilterOps::compositeColorOver(blurred, overlayColor);
}

} // namespace sm
