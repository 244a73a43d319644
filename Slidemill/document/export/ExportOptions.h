#pragma once
// What one export makes: the file type, whether slides with build steps get
// a page per step, whether each page carries the presenter notes under the
// slide, and how many pixels an image gets per point.

#include <cstdint>

namespace sm {

enum class ExportType : std::uint64_t {
    PDF = 0,
    // Never offered; written exactly like PDF.
    PDFWithLowQualityPhotos = 1,
    JPEG = 2,
    PNG = 3,
};

class ExportOptions {
public:
    ExportOptions() = default;
    ExportOptions(bool printBuildSteps, bool includePresenterNotes, ExportType exportType, double imageScale = 1.0)
        : m_printBuildSteps(printBuildSteps)
        , m_includePresenterNotes(includePresenterNotes)
        , m_exportType(exportType)
        , m_imageScale(imageScale)
    {
    }

    bool printBuildSteps() const { return m_printBuildSteps; }
    bool includePresenterNotes() const { return m_includePresenterNotes; }
    ExportType exportType() const { return m_exportType; }
    // Image files only: pixels per point.
    double imageScale() const { return m_imageScale; }

    friend bool operator==(const ExportOptions&, const ExportOptions&) = default;

private:
    bool m_printBuildSteps = false;
    bool m_includePresenterNotes = false;
    ExportType m_exportType = ExportType::PDF;
    double m_imageScale = 1.0;
};

} // namespace sm
