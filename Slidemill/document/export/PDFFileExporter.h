#pragma once
// Writes the pages as one PDF: Qt's PDF writer paints them into a
// temporary file beside the destination, the link pass rewrites that into
// a second new file there, and one rename puts the document in place,
// replacing whatever entry had the name (a link too, never its target).
// The pages' text and links are recorded while they are drawn, for that pass
// to make the text readable (PdfTextRecord), and pictures are drawn through
// stand-ins while other threads encode them, for that pass to put in place
// (PdfPictureStandIns).

#include "document/export/ExportFolders.h"
#include "document/export/SlidesFileWriter.h"
#include "foundation/OutputFile.h"
#include "rendering/media/PdfPictureStandIns.h"
#include "rendering/text/PdfTextRecord.h"

#include <QPainter>

#include <memory>

class QPdfWriter;

namespace sm {

class PDFFileExporter : public SlidesFileWriter {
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
    ExportResult commit() override;
    void abandon() override;

private:
    ExportResult writeFailure() const;

    bool m_useLowQualityPhotos;
    QString m_destination;
    ExportFolders m_folders;
    std::unique_ptr<OutputFile> m_temporary; // the painted pages, never put in place
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<OutputFile> m_output;
    std::unique_ptr<PdfTextRecord> m_text;
    std::unique_ptr<PdfPictureStandIns> m_pictures;
    QPainter m_painter;
    std::size_t m_pageCount = 0;
};

} // namespace sm
