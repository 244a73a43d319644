/*
 * Passes the parts of a document through worker threads and joins the results in order. add()
 * queues a part; a thread in run() takes it with an order number, rewrites it in a QPDF of its own
 * without the lock, then waits in append() until m_appended reaches that number. The queue,
 * counters, flags, error and warnings are shared under m_mutex, and m_changed serves every wait,
 * so it is notified with notify_all. finish() comes after the last add(), since it ends the
 * threads.
 */
#include "document/export/PDFPartsPass.h"

#include "foundation/OutputFile.h"
#include "rendering/text/PdfTextRecord.h"

#include <QFile>

// No transitional PointerHolder: this code uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace sm {

// A part read and rewritten, waiting for its turn to be appended.
struct PDFPartsPass::Passed {
    // Declared first, gone last: the document reads from its file's mapping.
    Part part;
    // Between the part and the document, so destruction runs document, mapped file, part.
    std::unique_ptr<QFile> input;
    QPDF pdf;
    // A link into another part leads to an object that stands for the
    // destination until the whole document is written.
    std::map<std::size_t, QPDFObjectHandle> destinationOfPage;
    // The same placeholders the other way round, by object id: appendPart() gets this map to tell
    // which page each one stands for.
    std::map<QPDFObjGen, std::size_t> pageOfDestination;
    // Read by the document as the part is appended.
    std::vector<std::shared_ptr<const PdfEncodedImage>> pictures;
};

int PDFPartsPass::defaultThreadCount()
{
    // hardware_concurrency() may give 0 when the count is unknown; the clamp turns the resulting
    // -1 into 1. 3 cores give 2 threads, 8 give 3.
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 3);
}

PDFPartsPass::PDFPartsPass(QIODevice& output, PDFLinkRewriting rewriting, int threads)
    : m_document(output)
    , m_rewriting(std::move(rewriting))
{
    // The threads use the other members at once, which works because m_threads is declared last
    // and so the rest are constructed by now.
    for (int i = 0; i < std::max(threads, 1); ++i)
        m_threads.emplace_back([this] { run(); });
}

PDFPartsPass::~PDFPartsPass()
{
    endThreads(m_stopping);
}

void PDFPartsPass::endThreads(bool& reason)
{
    {
        // Without the lock, a thread that has just tested its condition but not yet gone to sleep
        // could miss the notification and never wake.
        std::lock_guard lock(m_mutex);
        reason = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads)
        if (thread.joinable())
            thread.join();
}

bool PDFPartsPass::add(Part part)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_waiting.empty() || !m_error.isEmpty(); });
    if (!m_error.isEmpty())
        return false;
    m_waiting.push_back(std::move(part));
    lock.unlock();
    m_changed.notify_all();
    return true;
}

bool PDFPartsPass::finish()
{
    endThreads(m_closing);
    // Read without the lock: the pass's threads have been joined.
    if (!m_error.isEmpty())
        return false;
    try {
        m_document.finish();
    } catch (const std::exception& failure) {
        m_error = QString::fromLocal8Bit(failure.what());
        return false;
    }
    return true;
}

QString PDFPartsPass::error() const
{
    std::lock_guard lock(m_mutex);
    return m_error;
}

QStringList PDFPartsPass::warnings() const
{
    std::lock_guard lock(m_mutex);
    return m_warnings;
}

namespace {

QString reasonOfPartsPassFailure(const std::exception& failure)
{
    // An empty m_error means success, so a failure without a message needs a text of its own.
    const QString reason = QString::fromLocal8Bit(failure.what());
    return reason.isEmpty() ? QStringLiteral("the pages could not be written") : reason;
}

} // namespace

void PDFPartsPass::run()
{
    for (;;) {
        Part part;
        std::size_t order = 0;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_stopping || m_closing || !m_error.isEmpty() || !m_waiting.empty(); });
            // Closing alone does not end a thread while a part is waiting, so finish() drains the
            // queue; stopping or an error leaves it.
            if (m_stopping || !m_error.isEmpty() || m_waiting.empty())
                return;
            part = std::move(m_waiting.front());
            m_waiting.pop_front();
            // Numbered under the same lock as the pop, so the numbers follow the order of the
            // add() calls.
            order = m_taken++;
        }
        m_changed.notify_all();
        QStringList warnings;
        QString error;
        std::unique_ptr<Passed> passed;
        try {
            passed = rewrite(part, &warnings);
        } catch (const std::exception& failure) {
            error = reasonOfPartsPassFailure(failure);
        }
        part = Part();
        // Called after a failed rewriting too, with no document: the failure waits its turn. If
        // part 4 fails before part 3 does, part 3's reason is still the one kept.
        append(order, passed.get(), warnings, error);
        passed.reset(); // its file goes now, apart from the others' turns
        std::lock_guard lock(m_mutex);
        if (m_stopping || !m_error.isEmpty())
            return;
    }
}

std::unique_ptr<PDFPartsPass::Passed> PDFPartsPass::rewrite(Part& part, QStringList* warnings) const
{
    auto passed = std::make_unique<Passed>();
    passed->part = std::move(part);
    QPDF& pdf = passed->pdf;
    passed->input = readPDF(passed->part.pages->temporaryPath(), pdf);
    PDFLinkRewriting rewriting = m_rewriting;
    rewriting.text = passed->part.text.get();
    rewriting.firstPage = passed->part.firstPage;
    // One empty array per target page, shared by all the part's links to it. It is an indirect
    // object, so the links hold a reference that can be filled in later.
    rewriting.destinationOutside = [&](std::size_t page) {
        auto [it, added] = passed->destinationOfPage.try_emplace(page);
        if (added) {
            it->second = pdf.makeIndirectObject(QPDFObjectHandle::newArray());
            passed->pageOfDestination.emplace(it->second.getObjGen(), page);
        }
        return it->second;
    };
    passed->pictures = rewritePDFLinks(pdf, rewriting, warnings);
    return passed;
}

void PDFPartsPass::append(std::size_t order, Passed* passed, const QStringList& warnings, QString error)
{
    {
        // The parts before it are appended first, or one of them failed.
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_appended == order || m_stopping || !m_error.isEmpty(); });
        if (m_stopping || !m_error.isEmpty())
            return;
    }
    // Its turn: no other thread writes to the document until it is over.
    if (error.isEmpty()) {
        // Done without the lock, so add() and the other rewritings go on meanwhile; the turn
        // itself keeps other appends out.
        try {
            m_document.appendPart(passed->pdf, passed->pageOfDestination);
        } catch (const std::exception& failure) {
            error = reasonOfPartsPassFailure(failure);
        }
    }
    {
        std::lock_guard lock(m_mutex);
        m_warnings += warnings;
        // Overwrites nothing: only the thread whose turn it is gets here, and m_error was empty
        // when the turn began.
        m_error = error;
        ++m_appended;
    }
    m_changed.notify_all();
}

} // namespace sm
