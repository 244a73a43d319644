/*
 * Stores the text of drawn glyph runs page by page in shared strings and reads it back as views.
 * Runs and links go to the last page, which currentPage opens if needed. Adding a run to a page
 * can invalidate views taken from it earlier.
 */
#include "rendering/text/PdfTextRecord.h"

#include <algorithm>

namespace sm {

PdfTextRecord::~PdfTextRecord() { detach(); }

void PdfTextRecord::attach(QPaintDevice* device) { m_attachment.attach(device); }

void PdfTextRecord::detach() { m_attachment.detach(); }

PdfTextRecord* PdfTextRecord::recordForDevice(const QPaintDevice* device) { return PaintDeviceAttachment<PdfTextRecord>::attachedTo(device); }

void PdfTextRecord::beginPage() { m_pages.emplace_back(); }

PdfTextRecord::Page& PdfTextRecord::currentPage()
{
    // A run or link that comes before any beginPage opens the first page; a beginPage after it
    // then starts a second.
    if (m_pages.empty())
        m_pages.emplace_back();
    return m_pages.back();
}

void PdfTextRecord::addGlyphRun(const GlyphRun& run) { currentPage().addGlyphRun(run); }

void PdfTextRecord::Page::addGlyphRun(const GlyphRun& run)
{
    Run kept;
    kept.firstGlyph = std::uint32_t(m_glyphTextEnds.size());
    if (!m_runs.empty() && m_sizes[m_runs.back().size] == run.pixelSize) {
        kept.size = m_runs.back().size;
    } else {
        // A known size keeps its index; a new one gets the place push_back is about to fill.
        const auto [found, added] = m_sizeIndex.try_emplace(run.pixelSize, std::uint32_t(m_sizes.size()));
        if (added)
            m_sizes.push_back(run.pixelSize);
        kept.size = found->second;
    }
    for (const QString& text : run.glyphText) {
        m_text += text;
        // An empty text repeats the previous end: "ffi", "", "x" give 3, 3, 4, which glyphText
        // reads back as lengths 3, 0, 1.
        m_glyphTextEnds.push_back(std::uint32_t(m_text.size()));
    }
    if (!run.actualText.isEmpty()) {
        // The run itself is pushed last, so m_runs.size() is still its index here; entries stay
        // sorted by run, as the binary search in actualText needs.
        m_actualTexts.push_back({std::uint32_t(m_runs.size()), std::uint32_t(m_actualText.size()), std::uint32_t(run.actualText.size())});
        m_actualText += run.actualText;
    }
    m_runs.push_back(kept);
}

std::size_t PdfTextRecord::Page::glyphCount(std::size_t run) const
{
    // The last run has no follower and ends with the page's glyphs.
    const std::size_t end = run + 1 < m_runs.size() ? m_runs[run + 1].firstGlyph : m_glyphTextEnds.size();
    return end - m_runs[run].firstGlyph;
}

QStringView PdfTextRecord::Page::glyphText(std::size_t run, std::size_t glyph) const
{
    const std::size_t index = m_runs[run].firstGlyph + glyph;
    const std::uint32_t start = index == 0 ? 0 : m_glyphTextEnds[index - 1];
    return QStringView(m_text).mid(start, m_glyphTextEnds[index] - start);
}

QStringView PdfTextRecord::Page::actualText(std::size_t run) const
{
    const auto found = std::lower_bound(m_actualTexts.begin(), m_actualTexts.end(), run,
                                        [](const ActualText& text, std::size_t index) { return text.run < index; });
    if (found == m_actualTexts.end() || found->run != run)
        return {};
    return QStringView(m_actualText).mid(found->start, found->length);
}

void PdfTextRecord::addLink(Link link) { currentPage().links.push_back(std::move(link)); }

} // namespace sm
