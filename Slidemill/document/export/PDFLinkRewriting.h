#pragma once
// The pass over a written PDF that makes its links fit to be handed on:
// links to a slide's anchor ("#name") become jumps to the top of that
// slide's first page, links that lead nowhere or outside the web and mail
// go (a file on this machine means nothing to the reader, and a click must
// never start a program), and the document gets its author and an
// identifier that depends only on its content. With a text record of the
// drawing, its text and links are put in first (PDFRecordedText.h); with
// picture stand-ins, the pictures take their place (PDFPictureReplacement.h).

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFile;
class QIODevice;
class QPDF;
class QPDFObjectHandle;

namespace sm {

class PdfPictureStandIns;
class PdfTextRecord;
struct PdfEncodedImage;

struct PDFLinkRewriting {
    // The page index (from 0) that an anchor name leads to; none for an
    // anchor no slide has.
    std::function<std::optional<std::size_t>(const QString& anchor)> pageForAnchor;
    QString author;
    // What the drawing recorded of the pages' text and links; none: the
    // document's text and links stay as written.
    const PdfTextRecord* text = nullptr;
    // The stand-ins the pictures were drawn through; none: the document's
    // pictures are the writer's own.
    PdfPictureStandIns* pictures = nullptr;
    // When the document is one part of a larger one: the index in the whole
    // of its first page, and the object that a link's destination becomes
    // when its page is in another part (the whole's writer fills it in).
    std::size_t firstPage = 0;
    std::function<QPDFObjectHandle(std::size_t page)> destinationOutside;
};

// Reads the PDF at inputPath and writes the rewritten document to output.
// False with a reason when the input cannot be read or the output written;
// every left-out link adds a warning.
bool rewritePDFLinks(const QString& inputPath, QIODevice& output, const PDFLinkRewriting& rewriting, QStringList* warnings,
                     QString* error);

// Reads the PDF at inputPath into the document (from the file mapped into
// memory, which the document reads from until it is gone: the mapping
// lives as long as the returned object). Throws when it cannot be read.
std::unique_ptr<QFile> readPDF(const QString& inputPath, QPDF& pdf);

// The pass on a document read already, which is then the caller's to write.
// The pictures' encodings put in the document: it reads them where they are
// when it is written, so they are kept until then. Throws when the
// document cannot be rewritten.
[[nodiscard]] std::vector<std::shared_ptr<const PdfEncodedImage>> rewritePDFLinks(QPDF& pdf, const PDFLinkRewriting& rewriting,
                                                                                  QStringList* warnings);

// Whether a link target may stay in a shared document: http, https, mailto.
bool isShareableLink(const QString& target);

// The user's full name (the first field of the account's comment), else
// the login name; empty when neither is known.
QString documentAuthorName();

} // namespace sm
