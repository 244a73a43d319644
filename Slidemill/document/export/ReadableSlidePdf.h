#pragma once
// One slide as a one-page PDF (for the clipboard and the scripting
// command), its text made readable as an export's is: drawn with a text
// record attached, then the record applied (PDFRecordedText.h).

#include <QByteArray>

namespace sm {

class OffScreenSlideRenderer;

// The prepared slide's page; empty when nothing is prepared. When the pass
// over the written page fails, the page as Qt wrote it (logged).
QByteArray readableSlidePdf(OffScreenSlideRenderer& renderer);

} // namespace sm
