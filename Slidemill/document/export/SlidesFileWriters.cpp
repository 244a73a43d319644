#include "document/export/SlidesFileWriters.h"

#include "document/export/ImageFileExporter.h"
#include "document/export/PDFFileExporter.h"

namespace sm {

std::unique_ptr<SlidesFileWriter> slidesFileWriterForOptions(const ExportOptions& options)
{
    switch (options.exportType()) {
    case ExportType::PDF:
        return std::make_unique<PDFFileExporter>(false);
    case ExportType::PDFWithLowQualityPhotos:
        return std::make_unique<PDFFileExporter>(true);
    case ExportType::JPEG:
        return std::make_unique<ImageFileExporter>(ImageFileType::JPEG, options.imageScale());
    case ExportType::PNG:
        return std::make_unique<ImageFileExporter>(ImageFileType::PNG, options.imageScale());
    }
    return nullptr;
}

} // namespace sm
