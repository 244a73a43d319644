#pragma once
// Writes the pages as one PDF: Qt's PDF writer paints them into a
// temporary file beside the destination, the link pass rewrites that into
// a second new file there, and one rename puts the document in place,
// replacing whatever entry had the name (a link too, never its target).
// The pages' text and links are recorded while they are drawn, for that pass
// to make the text readable (PdfTextRecord), and pictures are drawn through
// stand-ins while other threads encode them, for that pass to put in place
// (PdfPictureStandIns).
//
// A document of more pages than a part holds is painted part by part, each
// part a temporary file of its own, and the pass over each finished part
// runs on a thread of its own while the next is painted (PDFPartsPass.h),
// so that what the export holds does not grow with the number of pages.

#include "document/export/ExportFolders.h"
#include "document/export/SlidesFileWriter.h"
#include "foundation/OutputFile.h"
#include "model/SlideDeck.h"
#include "rendering/media/PdfPictureStandIns.h"
#include "rendering/text/PdfTextRecord.h"

#include <QPainter>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

class QPdfWriter;

namespace sm {

class PDFPartsPass;
struct PDFLinkRewriting;

class PDFFileExporter : public SlidesFileWriter {
public:
    // Pages a part holds unless told otherwise: a part of short slides
    // holds about ten megabytes in the pass, and each part repeats the
    // fonts it uses.
    static constexpr std::size_t DefaultPagesPerPart = 1000;

    // The flag is kept for callers that ask; it changes nothing written.
    explicit PDFFileExporter(bool useLowQualityPhotos);
    ~PDFFileExporter() override;

    bool useLowQualityPhotos() const { return m_useLowQualityPhotos; }
    // "Slidemill <version>"
    static QString creator();
    // At least one; set before begin().
    void setPagesPerPart(std::size_t pages) { m_pagesPerPart = std::max<std::size_t>(1, pages); }

    ExportResult begin(const QString& destination, QSizeF pageSize, const ExportedDocument& document) override;
    QPainter* beginPage() override;
    ExportResult endPage() override;
    ExportResult finish() override;
    ExportResult commit() override;
    void abandon() override;

private:
    // The pages painted into one temporary file.
    struct Part {
        std::unique_ptr<OutputFile> file;
        std::unique_ptr<QPdfWriter> writer;
        std::unique_ptr<PdfTextRecord> text;
        std::size_t firstPage = 0;
        std::size_t pageCount = 0;
    };

    ExportResult startPart(std::size_t firstPage);
    // Ends the painting of the current part and completes its file.
    ExportResult endPart();
    // Hands the finished part to the pass, which begins with the first.
    ExportResult handOverFinishedPart();
    ExportResult finishOnePart();
    ExportResult finishParts();
    PDFLinkRewriting linkRewriting() const;
    ExportResult writeFailure(const Part& part) const;
    ExportResult passFailure() const;

    bool m_useLowQualityPhotos;
    std::size_t m_pagesPerPart = DefaultPagesPerPart;
    QString m_destination;
    QSizeF m_pageSize;
    SlideDeckPtr m_deck;
    std::shared_ptr<const std::vector<std::optional<std::size_t>>> m_firstPageOfSlide;
    ExportFolders m_folders;
    Part m_part;         // being painted
    Part m_finishedPart; // painted whole, not yet handed to the pass
    // One set for every part: a picture drawn in several parts is encoded once.
    std::unique_ptr<PdfPictureStandIns> m_pictures;
    std::unique_ptr<PDFPartsPass> m_pass;
    std::unique_ptr<OutputFile> m_output;
    std::optional<ExportResult> m_failure;
    QPainter m_painter;
    std::size_t m_pageCount = 0;
};

} // namespace sm
