#pragma once
// One export of a presentation to a destination, as every caller runs it
// (the export sheets, the command line, the regression export): the slides
// to export, the renderer and the writer the options call for, pages painted
// straight into the writer, and the output put in place only when all of it
// succeeded. A failed or cancelled export leaves nothing behind. Main thread.

#include "document/export/ExportOptions.h"
#include "document/export/ExportResult.h"
#include "document/export/ExportSlidesProvider.h"

#include <QString>

#include <functional>
#include <vector>

namespace sm {

class ExportSlidesRendererDelegate;
class SlidePresentation;

class ExportOperation {
public:
    // The delegate (not owned, may be null) hears the renderer's progress.
    ExportOperation(const SlidePresentation& presentation, ExportOptions options, QString destination,
                    ExportSlidesRendererDelegate* delegate = nullptr);

    // One per page, in page order.
    const std::vector<ExportSlide>& exportSlides() const { return m_slides; }
    const ExportOptions& options() const { return m_options; }

    // Asked between pages and once more before the output is put in place;
    // true stops the export, which then leaves nothing and changes nothing.
    void setCancellationCheck(std::function<bool()> isCancelled) { m_isCancelled = std::move(isCancelled); }
    // Called before each page is drawn (and before the cancellation check
    // that precedes it), with the slide the page shows: a caller may wait
    // there for what that page needs.
    void setPageStart(std::function<void(const ExportSlide&)> pageStart) { m_pageStart = std::move(pageStart); }

    ExportResult run();

private:
    const SlidePresentation& m_presentation;
    ExportOptions m_options;
    QString m_destination;
    ExportSlidesRendererDelegate* m_delegate;
    std::vector<ExportSlide> m_slides;
    std::function<bool()> m_isCancelled;
    std::function<void(const ExportSlide&)> m_pageStart;
};

} // namespace sm
