#pragma once
// Writes the pages as one PDF: Qt's PDF writer paints them into a
// temporary file beside the destination, the link pass rewrites that into
// the destination's save file, and one rename puts the document in place.
// The pages' text and links are recorded while they are drawn, for that pass
// to make the text readable (PdfTextRecord).

#include "document/export/ExportFolders.h"
#include "document/export/PDFSlidesFileExporter.h"
#include "rendering/PdfTextRecord.h"

#include <QPainter>

#include <memory>

class QPdfWriter;
class QTemporaryFile;

namespace sm {

class PDFFileExporter : public PDFSlidesFileExporter {
public:
    // The flag is kept for callers that ask; it changes nothing written.
    explicit PDFFileExporter(bool useLowQualityPhotos);
    ~PDFFileExporter() override;

    bool useLowQualityPhotos() const { return m_useLowQualityPhotos; }
    // "Slidemill <version>"
    static QString creator();

    ExportResult begin(const QString& destination, QSizeF pageSize) override;
    QPainter* beginPage() override;
    ExportResult endPage() override;
    ExportResult finish(const ExportedDocument& document) override;
    void abandon() override;

private:
    ExportResult writeFailure() const;

    bool m_useLowQualityPhotos;
    QString m_destination;
    ExportFolders m_folders;
    std::unique_ptr<QTemporaryFile> m_temporary;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<PdfTextRecord> m_text;
    QPainter m_painter;
    std::size_t m_pageCount = 0;
};

} // namespace sm
