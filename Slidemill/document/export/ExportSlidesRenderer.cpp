/*
 * Drives the page loop between a list of export slides and a file writer, with the drawing of a
 * page left to the subclass. The writer hands out a painter per page and keeps ownership of it,
 * and both subclasses draw the slide through one shared off-screen renderer. A cancelled or failed
 * run returns at once and the delegate then hears no DidFinish, so a WillBegin is not always
 * paired with one.
 */
#include "document/export/ExportSlidesRenderer.h"

#include "document/export/ExportOptions.h"
#include "document/export/PresenterNotesBlock.h"
#include "document/export/SlidesFileWriter.h"
#include "model/SlideDisplayMode.h"
#include "rendering/SlidePresentation.h"
#include "themes/PresenterNotesStylesheet.h"

#include <QPainter>

namespace sm {

ExportResult ExportSlidesRenderer::renderPages(const std::vector<ExportSlide>& slides, const SlidePresentation& presentation,
                                               SlidesFileWriter& writer, const std::function<bool()>& isCancelled)
{
    if (m_delegate)
        m_delegate->exportSlidesRendererWillBeginExport(*this);
    for (std::size_t i = 0; i < slides.size(); ++i) {
        if (isCancelled && isCancelled())
            return ExportResult::cancelled();
        QPainter* painter = writer.beginPage();
        // No path is known here, so it stays empty for the caller to fill in. The page number is
        // counted from 1.
        if (!painter)
            return ExportResult::failed(QString(), QStringLiteral("page %1 cannot be drawn").arg(i + 1));
        drawPage(slides[i], presentation, *painter);
        if (ExportResult result = writer.endPage(); !result.ok())
            return result;
        // With four pages the delegate hears 0, 0.25, 0.5 and 0.75 from this loop.
        if (m_delegate)
            m_delegate->exportSlidesRendererDidUpdateProgress(*this, double(i) / double(slides.size()));
    }
    if (m_delegate)
        m_delegate->exportSlidesRendererDidFinish(*this);
    return ExportResult::written();
}

// The view is made on first use for one size and replaced when the reference size changes, which
// ends the life of any reference returned before.
OffScreenSlideRenderer& ExportSlidesRenderer::slideRenderer(const SlidePresentation& presentation)
{
    // One view serves every page: each preparation replaces the last slide's items.
    if (!m_slideRenderer || m_slideRenderer->size() != presentation.referenceSize())
        m_slideRenderer = std::make_unique<OffScreenSlideRenderer>(presentation.referenceSize(), false);
    return *m_slideRenderer;
}

QSizeF DefaultExportSlidesRenderer::pageSize(const SlidePresentation& presentation) const { return presentation.referenceSize(); }

void DefaultExportSlidesRenderer::drawPage(const ExportSlide& slide, const SlidePresentation& presentation, QPainter& painter)
{
    OffScreenSlideRenderer& renderer = slideRenderer(presentation);
    // A slide that cannot be prepared leaves its page undrawn but still counted, so later pages
    // keep their numbers.
    if (renderer.prepare(slide.slide, presentation, slide.buildStep))
        renderer.drawPdfPage(painter);
}

QSizeF PresenterNotesExportSlidesRenderer::pageSize(const SlidePresentation& presentation) const
{
    const QSizeF slide = presentation.referenceSize();
    // A slide of 1024 by 768 gives a page of 1024 by 1536.
    return QSizeF(slide.width(), 2 * slide.height());
}

void PresenterNotesExportSlidesRenderer::drawPage(const ExportSlide& slide, const SlidePresentation& presentation, QPainter& painter)
{
    const QSizeF size = presentation.referenceSize();
    // The slide covers only the upper half, so the white for the notes is painted here.
    painter.fillRect(QRectF(QPointF(), pageSize(presentation)), Qt::white);
    OffScreenSlideRenderer& renderer = slideRenderer(presentation);
    if (renderer.prepare(slide.slide, presentation, slide.buildStep))
        renderer.drawPdfPage(painter);
    if (!slide.slide)
        return;
    PresenterNotesBlock notes(presenterNotesWithDisplayMode(*slide.slide, SlideDisplayMode::Export));
    // The notes begin where the slide ends: for 1024 by 768 the box starts at (20, 768) and
    // measures 984 by 768.
    notes.fitInto(QRectF(NotesSideInset, size.height(), size.width() - 2 * NotesSideInset, size.height()));
    notes.draw(painter);
}

std::unique_ptr<ExportSlidesRenderer> exportSlidesRendererForExportOptions(const ExportOptions& options)
{
    if (options.includePresenterNotes())
        return std::make_unique<PresenterNotesExportSlidesRenderer>();
    return std::make_unique<DefaultExportSlidesRenderer>();
}

} // namespace sm
