#include "rendering/text/PdfTextRecord.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace sm {

namespace {
struct Attachments {
    QMutex mutex;
    QHash<const QPaintDevice*, PdfTextRecord*> records;
};

Attachments& attachments()
{
    static Attachments shared;
    return shared;
}
} // namespace

PdfTextRecord::~PdfTextRecord() { detach(); }

void PdfTextRecord::attach(QPaintDevice* device)
{
    detach();
    Attachments& all = attachments();
    QMutexLocker lock(&all.mutex);
    all.records.insert(device, this);
    m_device = device;
}

void PdfTextRecord::detach()
{
    if (!m_device)
        return;
    Attachments& all = attachments();
    QMutexLocker lock(&all.mutex);
    if (all.records.value(m_device) == this)
        all.records.remove(m_device);
    m_device = nullptr;
}

PdfTextRecord* PdfTextRecord::recordForDevice(const QPaintDevice* device)
{
    Attachments& all = attachments();
    QMutexLocker lock(&all.mutex);
    return all.records.value(device);
}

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
