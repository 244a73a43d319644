#pragma once
// The file writer an export type calls for: a PDF for types 0 and 1, images
// for 2 (JPEG) and 3 (PNG), none for any other.

#include "document/export/ExportOptions.h"
#include "document/export/PDFSlidesFileExporter.h"

#include <memory>

namespace sm::PDFSlidesFileExporterFactory {

std::unique_ptr<PDFSlidesFileExporter> slidesFileExporterForOptions(const ExportOptions& options);

} // namespace sm::PDFSlidesFileExporterFactory
