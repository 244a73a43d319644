#pragma once
// What an export draws, page by page: every slide in order, complete, or
// one page per build step of the slides that have build steps when the
// options ask for that. The first page of each slide is where links to
// the slide's anchors lead.

#include "document/export/ExportOptions.h"
#include "model/Slide.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace sm {

class SlidePresentation;

struct ExportSlide {
    SlidePtr slide;
    std::size_t slideIndex = 0;
    // None: the complete slide, every step shown.
    std::optional<std::uint64_t> buildStep;

    friend bool operator==(const ExportSlide&, const ExportSlide&) = default;
};

class ExportSlidesProvider {
public:
    ExportSlidesProvider(const SlidePresentation& presentation, const ExportOptions& options);

    std::vector<ExportSlide> slidesForExporting() const;

    // For each slide index, the index of its first page among the export
    // slides; a slide with no page has none.
    static std::vector<std::optional<std::size_t>> firstPageIndexes(const std::vector<ExportSlide>& slides, std::size_t slideCount);

private:
    const SlidePresentation& m_presentation;
    ExportOptions m_options;
};

} // namespace sm
