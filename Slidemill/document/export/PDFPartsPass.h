#pragma once
// The link pass over a long PDF, part by part, on threads of its own: each
// part that Qt's writer has finished is read and given its text and links
// (PDFLinkRewriting.h) while the next part is drawn, several parts at once,
// each in a document of its own; the parts are appended to the document
// (StreamedPDFDocument.h) strictly in their order, so what is written is
// the same however many threads pass them. At most one part waits for a
// thread, so what is held stays bounded however long the document is: the
// part being drawn, the one waiting and one in each thread.

#include "document/export/PDFLinkRewriting.h"
#include "document/export/StreamedPDFDocument.h"

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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

    // How many parts are passed at once unless told: a few, and fewer than
    // the machine's cores, as drawing the next part keeps one busy.
    static int defaultThreadCount();

    // The document goes to output, which the pass's threads alone write to
    // (one at a time) until finish() has returned. The rewriting gives the
    // author and where anchors lead in the whole document; it is called on
    // those threads, at the same time from several.
    PDFPartsPass(QIODevice& output, PDFLinkRewriting rewriting, int threads = defaultThreadCount());
    // Stops after the parts in the pass; the parts left are dropped.
    ~PDFPartsPass();
    PDFPartsPass(const PDFPartsPass&) = delete;
    PDFPartsPass& operator=(const PDFPartsPass&) = delete;

    // Hands the next part to the pass, first waiting while another part is
    // waiting already. False once a part has failed (error()).
    bool add(Part part);
    // Waits for every part handed over and ends the document. False with
    // error() when a part or the end failed.
    bool finish();

    // Why the pass failed: the first part in the document's order that
    // failed; empty while nothing did.
    QString error() const;
    // Every link left out so far, in the order of the pages.
    QStringList warnings() const;

private:
    struct Passed;

    void run();
    // Sets the flag (closing or stopping) under the lock, wakes the threads
    // and waits for them to end.
    void endThreads(bool& reason);
    // Reads the part and rewrites it, apart from the other parts.
    std::unique_ptr<Passed> rewrite(Part& part, QStringList* warnings) const;
    // Waits for the part's turn, then appends it to the document.
    void append(std::size_t order, Passed* passed, const QStringList& warnings, QString error);

    StreamedPDFDocument m_document;
    PDFLinkRewriting m_rewriting;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Part> m_waiting;
    // Parts taken by a thread so far, and parts appended (or failed).
    std::size_t m_taken = 0;
    std::size_t m_appended = 0;
    bool m_closing = false;
    bool m_stopping = false;
    QString m_error;
    QStringList m_warnings;
    std::vector<std::thread> m_threads;
};

} // namespace sm
