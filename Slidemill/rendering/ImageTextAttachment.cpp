/*
 * Wraps a picture, its opacity and its baseline shift in one shared, immutable attachment object.
 */
#include "rendering/ImageTextAttachment.h"

namespace sm {

std::shared_ptr<const ImageTextAttachment> ImageTextAttachment::attachmentWithImage(QImage image, double alpha, double baselineOffset)
{
    return std::make_shared<const ImageTextAttachment>(std::move(image), alpha, baselineOffset);
}

} // namespace sm
