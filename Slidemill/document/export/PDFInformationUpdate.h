#pragma once
// The pass over a written PDF for a document without links: it needs only
// its author and an identifier, which an update appended to the document
// gives (a newer document information dictionary and a trailer naming it),
// so the pages are copied as they are and never read. The pass over the
// links reads every object of the document into memory; a deck of
// thousands of slides without a link never needs that.
//
// It reads only what Qt's PDF writer writes: one cross-reference table at
// the end, and the information dictionary it names. Anything else answers
// false before a byte is written, and the caller takes the link pass.

#include <QString>

class QIODevice;

namespace sm {

// Writes the PDF at inputPath to output with the author added and an
// identifier made from its bytes. False, with the output untouched, when
// the input is not as Qt writes it (reason empty) or cannot be read; false
// with a reason when a write fails.
bool appendPDFDocumentAuthor(const QString& inputPath, QIODevice& output, const QString& author, QString* error);

} // namespace sm
