/*
 * Takes one export through a fixed sequence of begin, render, finish and commit, each stage
 * running only while the result is still ok. The page list is worked out once, in the constructor,
 * and run() uses it both for rendering and for the first-page table handed to the writer. Once
 * begin() has been called, every outcome that is not ok ends in abandon().
 */
#include "document/export/ExportOperation.h"

#include "document/export/ExportSlidesRenderer.h"
#include "document/export/SlidesFileWriters.h"
#include "rendering/SlidePresentation.h"

namespace sm {

ExportOperation::ExportOperation(const SlidePresentation& presentation, ExportOptions options, QString destination,
                                 ExportSlidesRendererDelegate* delegate)
    : m_presentation(presentation)
    , m_options(options)
    , m_destination(std::move(destination))
    , m_delegate(delegate)
    , m_slides(ExportSlidesProvider(presentation, options).slidesForExporting())
{
}

ExportResult ExportOperation::run()
{
    const std::unique_ptr<ExportSlidesRenderer> renderer = exportSlidesRendererForExportOptions(m_options);
    renderer->setDelegate(m_delegate);
    const std::unique_ptr<SlidesFileWriter> writer = slidesFileWriterForOptions(m_options);
    if (!writer)
        return ExportResult::failed(m_destination,
                                    QStringLiteral("no writer for export type %1").arg(static_cast<std::uint64_t>(m_options.exportType())));
    if (m_slides.empty())
        return ExportResult::failed(m_destination, QStringLiteral("there are no slides to export"));

    const ExportedDocument document{m_presentation, ExportSlidesProvider::firstPageIndexes(m_slides, m_presentation.numberOfSlides())};
    ExportResult result = writer->begin(m_destination, renderer->pageSize(m_presentation), document);
    if (result.ok())
        result = renderer->renderPages(m_slides, m_presentation, *writer, m_isCancelled, m_pageStart);
    // The renderer asks before each page, so a stop requested during the last page is first
    // noticed here, before finish() starts its work.
    if (result.ok() && m_isCancelled && m_isCancelled())
        result = ExportResult::cancelled();
    if (result.ok())
        result = writer->finish();
    // Finishing a large document takes a while: a stop asked for meanwhile
    // still keeps the earlier output.
    if (result.ok() && m_isCancelled && m_isCancelled())
        result = ExportResult::cancelled();
    if (result.ok()) {
        // commit() returns a result of its own, so the earlier warnings are set aside and put in
        // front of its warnings.
        const QStringList warnings = result.warnings;
        result = writer->commit();
        result.warnings = warnings + result.warnings;
    }
    if (!result.ok())
        writer->abandon();
    // The renderer reports an undrawable page without a path; the destination fills in so that
    // message() names a place.
    if (result.status == ExportResult::Status::Failed && result.path.isEmpty())
        result.path = m_destination;
    return result;
}

} // namespace sm
