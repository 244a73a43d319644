#include "document/export/PDFFileExporter.h"

#include "document/export/PDFLinkRewriting.h"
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

ExportResult PDFFileExporter::begin(const QString& destination, QSizeF pageSize)
{
    m_destination = QFileInfo(destination).absoluteFilePath();
    if (QFileInfo(m_destination).isDir())
        return ExportResult::failed(m_destination, QStringLiteral("a folder is in the way"));
    QString error;
    const QString folder = QFileInfo(m_destination).absolutePath();
    if (!m_folders.make(folder, &error))
        return ExportResult::failed(m_destination, error);
    // The pages go to a hidden file beside the destination that is never
    // put in place itself: the link pass reads it.
    m_temporary = std::make_unique<OutputFile>(m_destination);
    if (!m_temporary->open())
        return ExportResult::failed(m_destination, m_temporary->errorString());
    m_writer = std::make_unique<QPdfWriter>(&m_temporary->device());
    m_writer->setResolution(72);
    m_writer->setPageSize(QPageSize(pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch));
    m_writer->setPageMargins(QMarginsF());
    m_writer->setCreator(creator());
    m_text = std::make_unique<PdfTextRecord>();
    m_text->attach(m_writer.get());
    // Pictures are encoded on the pool that decodes them; an encoding still
    // waiting in its queue when the pass needs it is made by the pass.
    m_pictures = std::make_unique<PdfPictureStandIns>(Services::current().assetCache().threadPool());
    m_pictures->attach(m_writer.get());
    return ExportResult::written();
}

QPainter* PDFFileExporter::beginPage()
{
    if (!m_writer)
        return nullptr;
    if (m_pageCount == 0) {
        if (!m_painter.begin(m_writer.get()))
            return nullptr;
    } else {
        m_writer->newPage();
    }
    ++m_pageCount;
    m_text->beginPage();
    // The writer would otherwise turn pictures into JPEG.
    m_painter.setRenderHint(QPainter::LosslessImageRendering);
    return &m_painter;
}

ExportResult PDFFileExporter::writeFailure() const
{
    if (!m_temporary)
        return ExportResult::failed(m_destination, QStringLiteral("not begun"));
    // Qt's PDF writer reports no error of its own: what failed is the file.
    const QString reason = m_temporary->errorString();
    return ExportResult::failed(m_destination, reason.isEmpty() ? QStringLiteral("the pages could not be written") : reason);
}

ExportResult PDFFileExporter::endPage()
{
    if (!m_temporary || !m_temporary->errorString().isEmpty())
        return writeFailure();
    return ExportResult::written();
}

ExportResult PDFFileExporter::finish(const ExportedDocument& document)
{
    if (!m_writer || !m_painter.isActive())
        return ExportResult::failed(m_destination, QStringLiteral("no page was drawn"));
    const bool ended = m_painter.end();
    m_text->detach();
    m_pictures->detach();
    m_writer.reset();
    if (!m_temporary->flush() || !ended)
        return writeFailure();

    PDFLinkRewriting rewriting;
    rewriting.author = documentAuthorName();
    rewriting.text = m_text.get();
    rewriting.pictures = m_pictures.get();
    const SlideDeckPtr deck = document.presentation.slideDeck();
    rewriting.pageForAnchor = [&](const QString& anchor) -> std::optional<std::size_t> {
        const std::optional<std::size_t> slide = deck ? deck->indexOfSlideWithAnchor(anchor) : std::nullopt;
        if (!slide || *slide >= document.firstPageOfSlide.size())
            return std::nullopt;
        return document.firstPageOfSlide[*slide];
    };
    m_output = std::make_unique<OutputFile>(m_destination);
    if (!m_output->open())
        return ExportResult::failed(m_destination, m_output->errorString());
    ExportResult result;
    QString error;
    if (!rewritePDFLinks(m_temporary->temporaryPath(), m_output->device(), rewriting, &result.warnings, &error)) {
        const QString written = m_output->errorString();
        return ExportResult::failed(m_destination, written.isEmpty() ? error : written);
    }
    if (!m_output->flush())
        return ExportResult::failed(m_destination, m_output->errorString());
    m_temporary.reset();
    m_pictures.reset();
    return result;
}

ExportResult PDFFileExporter::commit()
{
    if (!m_output)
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
    m_text.reset();
    m_pictures.reset();
    m_writer.reset();
    m_temporary.reset();
    m_output.reset();
    m_folders.removeCreated();
}

} // namespace sm
