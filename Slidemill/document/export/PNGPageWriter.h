#pragma once
// Writes a page image as a PNG for speed: deflate at level 1 over rows
// filtered by their difference from the row above, which on slides (flat
// colour, text, pictures) costs a fraction of the adaptive filtering and
// stronger compression of the usual writers for files somewhat larger.
// Lossless: opaque images become 8-bit RGB, others 8-bit RGBA (not
// premultiplied); the image's resolution goes into the file as Qt's writer
// puts it. Safe to call from several threads at once.

#include <QImage>
#include <QString>

class QIODevice;

namespace sm {

// False with the reason when the device refuses the bytes or the image
// cannot be encoded.
bool writePNGPage(const QImage& image, QIODevice& device, QString* error);

} // namespace sm
