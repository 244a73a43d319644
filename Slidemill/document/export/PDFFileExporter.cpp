#include "document/export/PDFFileExporter.h"

#include "document/export/PDFLinkRewriting.h"
#include "document/export/PDFPartsPass.h"
#include "foundation/Services.h"
#include "rendering/SlidePresentation.h"
#include "rendering/assets/AssetCache.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>

namespace sm {

PDFFileExporter::PDFFileExporter(bool useLowQualityPhotos)
    : m_useLowQualityPhotos(useLowQualityPhotos)
{
}

PDFFileExporter::~PDFFileExporter() { abandon(); }

QString PDFFileExporter::creator()
{
    return QStringLiteral("Slidemill %1").arg(QCoreApplication::applicationVersion()).trimmed();
}

ExportResult PDFFileExporter::begin(const QString& destination, QSizeF pageSize, const ExportedDocument& document)
{
    m_destination = QFileInfo(destination).absoluteFilePath();
    if (QFileInfo(m_destination).isDir())
        return ExportResult::failed(m_destination, QStringLiteral("a folder is in the way"));
    QString error;
    const QString folder = QFileInfo(m_destination).absolutePath();
    if (!m_folders.make(folder, &error))
        return ExportResult::failed(m_destination, error);
    m_pageSize = pageSize;
    m_deck = document.presentation.slideDeck();
    m_firstPageOfSlide = std::make_shared<const std::vector<std::optional<std::size_t>>>(document.firstPageOfSlide);
    // Pictures are encoded on the pool that decodes them; an encoding still
    // waiting in its queue when the pass needs it is made by the pass.
    m_pictures = std::make_unique<PdfPictureStandIns>(Services::current().assetCache().threadPool());
    return startPart(0);
}

ExportResult PDFFileExporter::startPart(std::size_t firstPage)
{
    // The pages go to a hidden file beside the destination that is never
    // put in place itself: the link pass reads it.
    Part part;
    part.firstPage = firstPage;
    part.file = std::make_unique<OutputFile>(m_destination);
    if (!part.file->open())
        return ExportResult::failed(m_destination, part.file->errorString());
    part.writer = std::make_unique<QPdfWriter>(&part.file->device());
    part.writer->setResolution(72);
    part.writer->setPageSize(QPageSize(m_pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch));
    part.writer->setPageMargins(QMarginsF());
    part.writer->setCreator(creator());
    part.text = std::make_unique<PdfTextRecord>();
    part.text->attach(part.writer.get());
    m_pictures->attach(part.writer.get());
    m_part = std::move(part);
    return ExportResult::written();
}

QPainter* PDFFileExporter::beginPage()
{
    if (!m_part.writer)
        return nullptr;
    if (m_finishedPart.file) {
        // Handed over only now that the part after it has a page: a
        // document of exactly one part's pages stays one part.
        if (ExportResult handed = handOverFinishedPart(); !handed.ok() && !m_failure)
            m_failure = handed;
    }
    if (m_part.pageCount == 0) {
        if (!m_painter.begin(m_part.writer.get()))
            return nullptr;
    } else {
        m_part.writer->newPage();
    }
    ++m_part.pageCount;
    ++m_pageCount;
    m_part.text->beginPage();
    // The writer would otherwise turn pictures into JPEG.
    m_painter.setRenderHint(QPainter::LosslessImageRendering);
    return &m_painter;
}

ExportResult PDFFileExporter::writeFailure(const Part& part) const
{
    if (!part.file)
        return ExportResult::failed(m_destination, QStringLiteral("not begun"));
    // Qt's PDF writer reports no error of its own: what failed is the file.
    const QString reason = part.file->errorString();
    return ExportResult::failed(m_destination, reason.isEmpty() ? QStringLiteral("the pages could not be written") : reason);
}

ExportResult PDFFileExporter::passFailure() const
{
    // A write to the document that failed says why better than the pass.
    const QString written = m_output ? m_output->errorString() : QString();
    return ExportResult::failed(m_destination, written.isEmpty() ? m_pass->error() : written);
}

ExportResult PDFFileExporter::endPage()
{
    if (m_failure)
        return *m_failure;
    if (!m_part.file || !m_part.file->errorString().isEmpty())
        return writeFailure(m_part);
    if (m_part.pageCount < m_pagesPerPart)
        return ExportResult::written();
    if (ExportResult ended = endPart(); !ended.ok())
        return ended;
    m_finishedPart = std::move(m_part);
    return startPart(m_pageCount);
}

ExportResult PDFFileExporter::endPart()
{
    const bool ended = m_painter.end();
    m_part.text->detach();
    m_pictures->detach();
    m_part.writer.reset();
    if (!m_part.file->flush() || !ended)
        return writeFailure(m_part);
    return ExportResult::written();
}

PDFLinkRewriting PDFFileExporter::linkRewriting() const
{
    PDFLinkRewriting rewriting;
    rewriting.author = documentAuthorName();
    rewriting.pictures = m_pictures.get();
    // Shared, not copied with each part's rewriting: the pass of a long
    // document asks from a thread of its own, part after part.
    rewriting.pageForAnchor = [deck = m_deck, firstPages = m_firstPageOfSlide](const QString& anchor) -> std::optional<std::size_t> {
        const std::optional<std::size_t> slide = deck ? deck->indexOfSlideWithAnchor(anchor) : std::nullopt;
        if (!slide || *slide >= firstPages->size())
            return std::nullopt;
        return (*firstPages)[*slide];
    };
    return rewriting;
}

ExportResult PDFFileExporter::handOverFinishedPart()
{
    if (!m_pass) {
        m_output = std::make_unique<OutputFile>(m_destination);
        if (!m_output->open())
            return ExportResult::failed(m_destination, m_output->errorString());
        m_pass = std::make_unique<PDFPartsPass>(m_output->device(), linkRewriting());
    }
    PDFPartsPass::Part part{std::move(m_finishedPart.file), std::move(m_finishedPart.text), m_finishedPart.firstPage};
    m_finishedPart = Part();
    if (!m_pass->add(std::move(part)))
        return passFailure();
    return ExportResult::written();
}

ExportResult PDFFileExporter::finish()
{
    if (m_failure)
        return *m_failure;
    // A part that got pages; else the one begun after a full part, which
    // got none.
    if (m_part.pageCount > 0) {
        if (ExportResult ended = endPart(); !ended.ok())
            return ended;
        m_finishedPart = std::move(m_part);
    } else if (m_part.writer) {
        m_pictures->detach();
    }
    m_part = Part();
    if (!m_finishedPart.file && !m_pass)
        return ExportResult::failed(m_destination, QStringLiteral("no page was drawn"));
    return m_pass ? finishParts() : finishOnePart();
}

ExportResult PDFFileExporter::finishOnePart()
{
    PDFLinkRewriting rewriting = linkRewriting();
    rewriting.text = m_finishedPart.text.get();
    m_output = std::make_unique<OutputFile>(m_destination);
    if (!m_output->open())
        return ExportResult::failed(m_destination, m_output->errorString());
    ExportResult result;
    QString error;
    if (!rewritePDFLinks(m_finishedPart.file->temporaryPath(), m_output->device(), rewriting, &result.warnings, &error)) {
        const QString written = m_output->errorString();
        return ExportResult::failed(m_destination, written.isEmpty() ? error : written);
    }
    if (!m_output->flush())
        return ExportResult::failed(m_destination, m_output->errorString());
    m_finishedPart = Part();
    m_pictures.reset();
    return result;
}

ExportResult PDFFileExporter::finishParts()
{
    if (m_finishedPart.file) {
        if (ExportResult handed = handOverFinishedPart(); !handed.ok())
            return handed;
    }
    if (!m_pass->finish())
        return passFailure();
    if (!m_output->flush())
        return ExportResult::failed(m_destination, m_output->errorString());
    ExportResult result;
    result.warnings = m_pass->warnings();
    m_pass.reset();
    m_pictures.reset();
    return result;
}

ExportResult PDFFileExporter::commit()
{
    if (!m_output || m_pass)
        return ExportResult::failed(m_destination, QStringLiteral("not finished"));
    if (!m_output->commit())
        return ExportResult::failed(m_destination, m_output->errorString());
    m_output.reset();
    m_folders = ExportFolders(); // the document is in them now
    return ExportResult::written();
}

void PDFFileExporter::abandon()
{
    if (m_painter.isActive())
        m_painter.end();
    // Stopped before the output it writes to and the pictures it reads go.
    m_pass.reset();
    if (m_pictures)
        m_pictures->detach();
    for (Part* part : {&m_part, &m_finishedPart}) {
        if (part->text)
            part->text->detach();
        part->text.reset();
        part->writer.reset();
        part->file.reset();
    }
    m_pictures.reset();
    m_output.reset();
    m_folders.removeCreated();
}

} // namespace sm
