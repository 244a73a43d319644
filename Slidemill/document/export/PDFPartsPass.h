#pragma once
// The link pass over a long PDF, part by part, on a thread of its own: each
// part that Qt's writer has finished is read, given its text and links
// (PDFLinkRewriting.h) and appended to the document (StreamedPDFDocument.h)
// while the next part is drawn. At most one part waits for the pass, so
// what is held stays bounded however long the document is: the part being
// drawn, the one waiting and the one in the pass.

#include "document/export/PDFLinkRewriting.h"
#include "document/export/StreamedPDFDocument.h"

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class QIODevice;

namespace sm {

class OutputFile;
class PdfTextRecord;

class PDFPartsPass {
public:
    struct Part {
        // The part as Qt's writer wrote it, complete (flushed).
        std::unique_ptr<OutputFile> pages;
        std::unique_ptr<PdfTextRecord> text;
        // The index of its first page in the whole document.
        std::size_t firstPage = 0;
    };

    // The document goes to output, which the pass's thread alone writes to
    // until finish() has returned. The rewriting gives the author and where
    // anchors lead in the whole document; it is called on that thread.
    PDFPartsPass(QIODevice& output, PDFLinkRewriting rewriting);
    // Stops after the part in the pass; the parts left are dropped.
    ~PDFPartsPass();
    PDFPartsPass(const PDFPartsPass&) = delete;
    PDFPartsPass& operator=(const PDFPartsPass&) = delete;

    // Hands the next part to the pass, first waiting while another part is
    // waiting already. False once a part has failed (error()).
    bool add(Part part);
    // Waits for every part handed over and ends the document. False with
    // error() when a part or the end failed.
    bool finish();

    // Why the pass failed; empty while nothing did.
    QString error() const;
    // Every link left out so far.
    QStringList warnings() const;

private:
    void run();
    // Reads the part, rewrites it and appends it to the document.
    void pass(Part& part, QStringList* warnings);

    StreamedPDFDocument m_document;
    PDFLinkRewriting m_rewriting;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Part> m_waiting;
    bool m_closing = false;
    bool m_stopping = false;
    QString m_error;
    QStringList m_warnings;
    std::thread m_thread;
};

} // namespace sm
