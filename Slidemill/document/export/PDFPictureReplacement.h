#pragma once
// The step of the pass over a written PDF that puts the pictures drawn
// through stand-ins (PdfPictureStandIns.h) in their stand-ins' place: each
// stand-in image the pages show, found by its samples, gets the picture's
// encoding, and a soft mask or stencil when the picture has one. A picture
// whose encoding failed is embedded by Qt's PDF writer after all, on its
// own, and its image taken from there; a stand-in is never left in the
// document. Works on any document the pass is given, each stand-in of the
// set in it replaced, whatever pages it holds.

#include "rendering/media/PdfImageEncoding.h"

#include <memory>
#include <vector>

class QPDF;

namespace sm {

class PdfPictureStandIns;

// The encodings put in the document: it reads them where they are when it
// is written, so they are kept until then. Throws std::runtime_error when a
// stand-in cannot be replaced.
[[nodiscard]] std::vector<std::shared_ptr<const PdfEncodedImage>> replacePictureStandIns(QPDF& pdf, PdfPictureStandIns& standIns);

} // namespace sm
