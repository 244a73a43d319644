#pragma once
// The file writer an export type calls for: a PDF for types 0 and 1, images
// for 2 (JPEG) and 3 (PNG), none for any other.

#include "document/export/ExportOptions.h"
#include "document/export/SlidesFileWriter.h"

#include <memory>

namespace sm {

std::unique_ptr<SlidesFileWriter> slidesFileWriterForOptions(const ExportOptions& options);

} // namespace sm
