/*
 * Maps an export type to a new file writer, set up from the same options and owned by the caller.
 * Both PDF types share one exporter, told apart by a flag.
 */
#include "document/export/SlidesFileWriters.h"

#include "document/export/ImageFileExporter.h"
#include "document/export/PDFFileExporter.h"

namespace sm {

std::unique_ptr<SlidesFileWriter> slidesFileWriterForOptions(const ExportOptions& options)
{
    switch (options.exportType()) {
    case ExportType::PDF:
    case ExportType::PDFWithLowQualityPhotos: {
        auto writer = std::make_unique<PDFFileExporter>(options.exportType() == ExportType::PDFWithLowQualityPhotos);
        // Zero or less leaves the exporter's own part size in force.
        if (options.pdfPagesPerPart() > 0)
            writer->setPagesPerPart(options.pdfPagesPerPart());
        return writer;
    }
    case ExportType::JPEG:
        return std::make_unique<ImageFileExporter>(ImageFileType::JPEG, options.imageScale());
    case ExportType::PNG:
        return std::make_unique<ImageFileExporter>(ImageFileType::PNG, options.imageScale());
    }
    // Reached for a value outside the four types.
    return nullptr;
}

} // namespace sm
