/*
 * Collects an image's bitmap representations into one QIcon, skipping other kinds; an image
 * without bitmaps gives a null icon.
 */
#include "toolkit/ImageIcon.h"

#include "foundation/ImageExtras.h"

#include <QPixmap>

namespace sm {

QIcon iconFromImage(const Image& image)
{
    QIcon icon;
    for (const ImageRepresentation& representation : image.representations()) {
        if (!representation.isBitmap())
            continue;
        QPixmap pixmap = QPixmap::fromImage(representation.bitmap);
        // A bitmap 64 pixels wide with a size of 32 points gets the ratio 2.
        pixmap.setDevicePixelRatio(double(representation.bitmap.width()) / representation.size.width());
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace sm
