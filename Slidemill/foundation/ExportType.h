#pragma once
// The kind of file an export writes. The values are the ones an export
// request and the usage events name.

#include <cstdint>

namespace sm {

enum class ExportType : std::uint64_t {
    PDF = 0,
    // Never offered; written exactly like PDF.
    PDFWithLowQualityPhotos = 1,
    JPEG = 2,
    PNG = 3,
};

} // namespace sm
