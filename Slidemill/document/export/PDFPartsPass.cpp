#include "document/export/PDFPartsPass.h"

#include "foundation/OutputFile.h"
#include "rendering/text/PdfTextRecord.h"

#include <QFile>

// No transitional PointerHolder: this code uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <map>
#include <stdexcept>

namespace sm {

PDFPartsPass::PDFPartsPass(QIODevice& output, PDFLinkRewriting rewriting)
    : m_document(output)
    , m_rewriting(std::move(rewriting))
    , m_thread([this] { run(); })
{
}

PDFPartsPass::~PDFPartsPass()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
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
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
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

void PDFPartsPass::run()
{
    for (;;) {
        Part part;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_stopping || m_closing || !m_waiting.empty(); });
            if (m_stopping || m_waiting.empty())
                return;
            part = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
        m_changed.notify_all();
        QStringList warnings;
        QString error;
        try {
            pass(part, &warnings);
        } catch (const std::exception& failure) {
            error = QString::fromLocal8Bit(failure.what());
            if (error.isEmpty())
                error = QStringLiteral("the pages could not be written");
        }
        part = Part(); // its file goes now
        {
            std::lock_guard lock(m_mutex);
            m_warnings += warnings;
            m_error = error;
        }
        if (!error.isEmpty()) {
            m_changed.notify_all();
            return;
        }
    }
}

void PDFPartsPass::pass(Part& part, QStringList* warnings)
{
    // The mapping outlives the document, which reads from it to the end.
    std::unique_ptr<QFile> input;
    QPDF pdf;
    input = readPDF(part.pages->temporaryPath(), pdf);
    // A link into another part leads to an object that stands for the
    // destination until the whole document is written.
    std::map<std::size_t, QPDFObjectHandle> destinationOfPage;
    std::map<QPDFObjGen, std::size_t> pageOfDestination;
    PDFLinkRewriting rewriting = m_rewriting;
    rewriting.text = part.text.get();
    rewriting.firstPage = part.firstPage;
    rewriting.destinationOutside = [&](std::size_t page) {
        auto [it, added] = destinationOfPage.try_emplace(page);
        if (added) {
            it->second = pdf.makeIndirectObject(QPDFObjectHandle::newArray());
            pageOfDestination.emplace(it->second.getObjGen(), page);
        }
        return it->second;
    };
    // The pictures' encodings are read as the part is appended.
    const auto pictures = rewritePDFLinks(pdf, rewriting, warnings);
    m_document.appendPart(pdf, pageOfDestination);
}

} // namespace sm
