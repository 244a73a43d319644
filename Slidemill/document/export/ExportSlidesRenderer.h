#pragma once
// Draws the export slides, one page each, into a file writer, telling its
// delegate how far it got: 0 before the first page, the share done before
// each page after it is drawn (i of n), and 1 at the end. It stops between
// pages once the cancellation check says so. The default renderer draws the
// slide alone at its reference size; the notes renderer a page twice as tall
// with the slide above and its presenter notes below. Main thread only.

#include "document/export/ExportResult.h"
#include "document/export/ExportSlidesProvider.h"
#include "rendering/items/OffScreenSlideRenderer.h"

#include <QSizeF>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace sm {

class ExportSlidesRenderer;
class SlidesFileWriter;
class SlidePresentation;

class ExportSlidesRendererDelegate {
public:
    virtual ~ExportSlidesRendererDelegate() = default;
    virtual void exportSlidesRendererWillBeginExport(ExportSlidesRenderer& renderer) = 0;
    virtual void exportSlidesRendererDidUpdateProgress(ExportSlidesRenderer& renderer, double progress) = 0;
    virtual void exportSlidesRendererDidFinish(ExportSlidesRenderer& renderer) = 0;
};

class ExportSlidesRenderer {
public:
    virtual ~ExportSlidesRenderer() = default;

    ExportSlidesRendererDelegate* delegate() const { return m_delegate; }
    // Not owned.
    void setDelegate(ExportSlidesRendererDelegate* delegate) { m_delegate = delegate; }

    // The size of every page, in points.
    virtual QSizeF pageSize(const SlidePresentation& presentation) const = 0;
    // Paints one page from its top-left corner; the page is white.
    virtual void drawPage(const ExportSlide& slide, const SlidePresentation& presentation, QPainter& painter) = 0;

    // Every export slide onto a page of the writer, which must have begun.
    ExportResult renderPages(const std::vector<ExportSlide>& slides, const SlidePresentation& presentation,
                             SlidesFileWriter& writer, const std::function<bool()>& isCancelled = {});

protected:
    // The slide drawn in export mode at the reference size.
    OffScreenSlideRenderer& slideRenderer(const SlidePresentation& presentation);

private:
    ExportSlidesRendererDelegate* m_delegate = nullptr;
    std::unique_ptr<OffScreenSlideRenderer> m_slideRenderer;
};

class DefaultExportSlidesRenderer : public ExportSlidesRenderer {
public:
    QSizeF pageSize(const SlidePresentation& presentation) const override;
    void drawPage(const ExportSlide& slide, const SlidePresentation& presentation, QPainter& painter) override;
};

class PresenterNotesExportSlidesRenderer : public ExportSlidesRenderer {
public:
    // Space left and right of the notes, in points.
    static constexpr double NotesSideInset = 20.0;

    QSizeF pageSize(const SlidePresentation& presentation) const override;
    void drawPage(const ExportSlide& slide, const SlidePresentation& presentation, QPainter& painter) override;
};

class ExportOptions;

// The notes renderer when the options include presenter notes, else the default one.
std::unique_ptr<ExportSlidesRenderer> exportSlidesRendererForExportOptions(const ExportOptions& options);

} // namespace sm
