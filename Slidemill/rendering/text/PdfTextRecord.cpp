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

void PdfTextRecord::addGlyphRun(const GlyphRun& run) { currentPage().addGlyphRun(run); }

void PdfTextRecord::Page::addGlyphRun(const GlyphRun& run)
{
    Run kept;
    kept.pixelSize = run.pixelSize;
    kept.firstGlyph = std::uint32_t(m_glyphTextEnds.size());
    kept.glyphCount = std::uint32_t(run.glyphText.size());
    kept.textStart = std::uint32_t(m_text.size());
    for (const QString& text : run.glyphText) {
        m_text += text;
        m_glyphTextEnds.push_back(std::uint32_t(m_text.size()));
    }
    kept.actualTextStart = std::uint32_t(m_text.size());
    kept.actualTextLength = std::uint32_t(run.actualText.size());
    m_text += run.actualText;
    m_runs.push_back(kept);
}

QStringView PdfTextRecord::Page::glyphText(std::size_t run, std::size_t glyph) const
{
    const Run& kept = m_runs[run];
    const std::size_t index = kept.firstGlyph + glyph;
    const std::uint32_t start = glyph == 0 ? kept.textStart : m_glyphTextEnds[index - 1];
    return QStringView(m_text).mid(start, m_glyphTextEnds[index] - start);
}

QStringView PdfTextRecord::Page::actualText(std::size_t run) const
{
    return QStringView(m_text).mid(m_runs[run].actualTextStart, m_runs[run].actualTextLength);
}

void PdfTextRecord::addLink(Link link) { currentPage().links.push_back(std::move(link)); }

} // namespace sm
