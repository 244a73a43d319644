#pragma once
// Makes a written PDF's text readable from what its drawing recorded
// (PdfTextRecord): every font's character map says what each of its glyphs
// that was drawn stands for, ligatures and characters beyond the first
// 65,536 included; a run whose glyphs alone do not give its characters in
// reading order is marked with them; each baseline's glyphs are shown with
// one operator (PDFTextObjectRewriting.h) and white space glyphs get an
// extent (TrueTypeWhitespaceGlyphs.h), so that readers find the spaces;
// and each recorded link becomes a link annotation over its text.
//
// The page's text objects are paired with the record's glyph runs in
// drawing order, each pair checked by glyph count and font size; a text
// object with no matching run (drawn by something that keeps no record)
// keeps what the writer gave it, and is logged.

#include <cstddef>

class QPDF;

namespace sm {

class PdfTextRecord;

// Applies the record to the document, page by page (the record's pages are
// the document's from the first). What is logged numbers the pages from
// firstPage (the document's first page's index in a larger one).
void applyRecordedText(QPDF& pdf, const PdfTextRecord& record, std::size_t firstPage = 0);

} // namespace sm
