#include "document/export/PDFFileExporter.h"

#include "document/export/PDFInformationUpdate.h"
#include "document/export/PDFLinkRewriting.h"
#include "rendering/SlidePresentation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>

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
    m_temporary = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/.") + QFileInfo(m_destination).fileName() + QStringLiteral(".XXXXXX"));
    if (!m_temporary->open())
        return ExportResult::failed(m_destination, m_temporary->errorString());
    m_writer = std::make_unique<QPdfWriter>(m_temporary.get());
    m_writer->setResolution(72);
    m_writer->setPageSize(QPageSize(pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch));
    m_writer->setPageMargins(QMarginsF());
    m_writer->setCreator(creator());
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
    // The writer would otherwise turn pictures into JPEG.
    m_painter.setRenderHint(QPainter::LosslessImageRendering);
    return &m_painter;
}

ExportResult PDFFileExporter::writeFailure() const
{
    return ExportResult::failed(m_destination, m_temporary ? m_temporary->errorString() : QStringLiteral("not begun"));
}

ExportResult PDFFileExporter::endPage()
{
    if (!m_temporary || m_temporary->error() != QFileDevice::NoError)
        return writeFailure();
    return ExportResult::written();
}

ExportResult PDFFileExporter::finish(const ExportedDocument& document)
{
    if (!m_writer || !m_painter.isActive())
        return ExportResult::failed(m_destination, QStringLiteral("no page was drawn"));
    const bool ended = m_painter.end();
    m_writer.reset();
    if (!ended || m_temporary->error() != QFileDevice::NoError || !m_temporary->flush())
        return writeFailure();

    PDFLinkRewriting rewriting;
    rewriting.author = documentAuthorName();
    const SlideDeckPtr deck = document.presentation.slideDeck();
    rewriting.pageForAnchor = [&](const QString& anchor) -> std::optional<std::size_t> {
        const std::optional<std::size_t> slide = deck ? deck->indexOfSlideWithAnchor(anchor) : std::nullopt;
        if (!slide || *slide >= document.firstPageOfSlide.size())
            return std::nullopt;
        return document.firstPageOfSlide[*slide];
    };
    QSaveFile output(m_destination);
    if (!output.open(QIODevice::WriteOnly))
        return ExportResult::failed(m_destination, output.errorString());
    ExportResult result;
    QString error;
    // Without a link there is nothing to rewrite: the pages stay as written
    // and an appended update names the author.
    const bool linkless = deck && std::none_of(deck->slides().begin(), deck->slides().end(), [](const SlidePtr& slide) { return !slide->fileLinkURLs().empty(); });
    const bool appended = linkless && appendPDFDocumentAuthor(m_temporary->fileName(), output, rewriting.author, &error);
    if (!appended && !error.isEmpty()) {
        output.cancelWriting();
        return ExportResult::failed(m_destination, output.error() != QFileDevice::NoError ? output.errorString() : error);
    }
    if (!appended && !rewritePDFLinks(m_temporary->fileName(), output, rewriting, &result.warnings, &error)) {
        output.cancelWriting();
        return ExportResult::failed(m_destination, output.error() != QFileDevice::NoError ? output.errorString() : error);
    }
    if (!output.commit())
        return ExportResult::failed(m_destination, output.errorString());
    m_temporary.reset();
    m_folders = ExportFolders(); // the document is in them now
    return result;
}

void PDFFileExporter::abandon()
{
    if (m_painter.isActive())
        m_painter.end();
    m_writer.reset();
    m_temporary.reset();
    m_folders.removeCreated();
}

} // namespace sm
