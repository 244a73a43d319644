/*
 * Turns a picture file into an attachment that sits in text. The decoded picture comes from a
 * shared cache, imageTextAttachmentSize gives its size in points, and the pixels are then reduced
 * and tagged so the image itself carries that size. Without a usable picture or size, the
 * attachment gets a null image.
 */
#include "rendering/text/ImageTextAttachments.h"

#include "foundation/Services.h"
#include "rendering/assets/DecodedPictureCache.h"
#include "rendering/text/TypesettingFonts.h"

#include <algorithm>
#include <cmath>

namespace sm {

QSizeF imageTextAttachmentSize(QSizeF naturalSize, std::optional<double> relativeSize, double capHeight)
{
    if (relativeSize)
        return naturalSize * *relativeSize;
    // Guards the division below; the negated test also catches a NaN height.
    if (!(naturalSize.height() > 0.0))
        return {};
    return QSizeF(naturalSize.width() * capHeight / naturalSize.height(), capHeight);
}

std::shared_ptr<const ImageTextAttachment> imageTextAttachmentForFile(const std::optional<QUrl>& file, std::optional<double> relativeSize,
                                                                      const std::optional<FontDescriptor>& font)
{
    const DecodedPicturePtr picture = file ? Services::current().decodedPictures().picture(*file) : nullptr;
    if (!picture || picture->image.isNull())
        return ImageTextAttachment::attachmentWithImage(QImage(), 1.0);
    const double capHeight = Services::current().typesettingFonts().entry(font).capHeight;
    const QSizeF size = imageTextAttachmentSize(picture->pointSize, relativeSize, capHeight);
    if (!(size.width() > 0.0) || !(size.height() > 0.0))
        return ImageTextAttachment::attachmentWithImage(QImage(), 1.0);
    // The cell's size is the picture's device-independent size.
    QImage image = picture->image;
    const QSize most(int(std::ceil(size.width() * imageTextAttachmentPixelsPerPoint)), int(std::ceil(size.height() * imageTextAttachmentPixelsPerPoint)));
    // A 200 by 100 point picture at cap height 10 becomes 20 by 10 points, so at most 80 by 40
    // pixels; smaller images are not enlarged.
    if (image.width() > most.width() || image.height() > most.height())
        image = image.scaled(most, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Needs the height left after scaling: 40 pixels over 10 points give a ratio of 4.
    image.setDevicePixelRatio(double(image.height()) / size.height());
    return ImageTextAttachment::attachmentWithImage(std::move(image), 1.0);
}

} // namespace sm
