#pragma once
// What one export makes: the file type, whether slides with build steps get
// a page per step, whether each page carries the presenter notes under the
// slide, how many pixels an image gets per point, and how many pages a PDF
// writes at a time.

#include "foundation/ExportType.h"

#include <cstddef>

namespace sm {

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
    // PDF only: how many pages are drawn and finished as one part of the
    // document (a longer document is written part by part, so that what it
    // holds stays bounded); 0 for the writer's own.
    std::size_t pdfPagesPerPart() const { return m_pdfPagesPerPart; }
    void setPdfPagesPerPart(std::size_t pages) { m_pdfPagesPerPart = pages; }

    friend bool operator==(const ExportOptions&, const ExportOptions&) = default;

private:
    bool m_printBuildSteps = false;
    bool m_includePresenterNotes = false;
    ExportType m_exportType = ExportType::PDF;
    double m_imageScale = 1.0;
    std::size_t m_pdfPagesPerPart = 0;
};

} // namespace sm
