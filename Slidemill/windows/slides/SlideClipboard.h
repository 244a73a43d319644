#pragma once
// What copying a slide puts on the clipboard: the slide's Markdown source
// as text, its PDF (the complete slide at the reference size), and the same
// page as a PNG at twice its size, since few Linux programs paste PDF.

#include <QMimeData>

#include <memory>

namespace sm {

class Document;
class Presentation;

namespace SlideClipboard {

inline const QString pdfMimeType = QStringLiteral("application/pdf");
inline const QString pngMimeType = QStringLiteral("image/png");

// Null when the presentation has no slide at the index. The text is empty
// when the slide's range does not fit the document's text.
std::unique_ptr<QMimeData> mimeDataForSlideAtIndex(const Document& document, const Presentation& presentation, std::size_t index);

} // namespace SlideClipboard

} // namespace sm
