#include "rendering/text/PdfTextRecord.h"

namespace sm {

PdfTextRecord::~PdfTextRecord() { detach(); }

void PdfTextRecord::attach(QPaintDevice* device) { m_attachment.attach(device); }

void PdfTextRecord::detach() { m_attachment.detach(); }

PdfTextRecord* PdfTextRecord::recordForDevice(const QPaintDevice* device) { return PaintDeviceAttachment<PdfTextRecord>::attachedTo(device); }

void PdfTextRecord::beginPage() { m_pages.emplace_back(); }

PdfTextRecord::Page& PdfTextRecord::currentPage()
{
    if (m_pages.empty())
        m_pages.emplace_back();
    return m_pages.back();
}

void PdfTextRecord::addGlyphRun(GlyphRun run) { currentPage().runs.push_back(std::move(run)); }

void PdfTextRecord::addLink(Link link) { currentPage().links.push_back(std::move(link)); }

} // namespace sm
