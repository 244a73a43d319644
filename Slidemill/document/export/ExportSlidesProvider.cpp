/*
 * Flattens a presentation into a list of pages, and that list into a table of where each slide
 * begins. Each page carries its slide's index in the presentation, which stops matching the page
 * number once a slide is skipped or split into steps; firstPageIndexes() relies on that index.
 */
#include "document/export/ExportSlidesProvider.h"

#include "rendering/SlidePresentation.h"

namespace sm {

ExportSlidesProvider::ExportSlidesProvider(const SlidePresentation& presentation, const ExportOptions& options)
    : m_presentation(presentation)
    , m_options(options)
{
}

std::vector<ExportSlide> ExportSlidesProvider::slidesForExporting() const
{
    std::vector<ExportSlide> slides;
    const std::size_t count = m_presentation.numberOfSlides();
    // One page per slide unless build steps are printed: the list, kept for
    // the whole export, is not left with the spare half that growing leaves.
    slides.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const SlidePtr slide = m_presentation.slideAtIndex(i);
        if (!slide)
            continue;
        if (m_options.printBuildSteps() && slide->options().buildSteps()) {
            const std::uint64_t steps = slide->buildList().numberOfBuilds();
            // A slide with three builds gives three pages, with steps 0, 1 and 2.
            for (std::uint64_t step = 0; step < steps; ++step)
                slides.push_back({slide, i, step});
        } else {
            slides.push_back({slide, i, std::nullopt});
        }
    }
    slides.shrink_to_fit();
    return slides;
}

std::vector<std::optional<std::size_t>> ExportSlidesProvider::firstPageIndexes(const std::vector<ExportSlide>& slides,
                                                                               std::size_t slideCount)
{
    std::vector<std::optional<std::size_t>> first(slideCount);
    for (std::size_t page = 0; page < slides.size(); ++page) {
        const std::size_t index = slides[page].slideIndex;
        // Later pages of a slide do not replace its first: pages of slides 0, 0 and 2 with a count
        // of 3 give 0, none, 2.
        if (index < slideCount && !first[index])
            first[index] = page;
    }
    return first;
}

} // namespace sm
