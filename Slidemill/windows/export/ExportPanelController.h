#pragma once
// The last sheet of an export: a bar from 0 to 1 while the pages are drawn
// and written. It runs the export pipeline every export shares (the slides
// to export, the renderer and the file writer the options call for) on the
// main thread and follows the renderer's progress, repainting the bar page
// by page without turning the event loop, so nothing (a new read of the
// file) can change the deck while it is exported.

#include "document/export/ExportOptions.h"
#include "document/export/ExportResult.h"
#include "document/export/ExportSlidesRenderer.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QProgressBar;
class QWidget;

namespace sm {

class Presentation;

class ExportPanelController : public QObject, public ExportSlidesRendererDelegate {
    Q_OBJECT
public:
    // The bar's steps from 0 to 1.
    static constexpr int progressSteps = 1000;

    // The sheet belongs to the window (a dialog modal to it alone).
    ExportPanelController(const Presentation& presentation, ExportOptions exportOptions, QWidget* window);
    ~ExportPanelController() override;

    const Presentation& presentation() const { return m_presentation; }
    QDialog& window() const { return *m_window; }
    QProgressBar& progressIndicator() const { return *m_progressIndicator; }
    // Where the bar stands, from 0 to 1.
    double progress() const;

    // Exports to the destination (a PDF file, or the folder of the images),
    // then calls the completion with how it ended; answers the same.
    ExportResult exportToURL(const QString& destination, const std::function<void(const ExportResult&)>& completion = {});

    void exportSlidesRendererWillBeginExport(ExportSlidesRenderer& renderer) override;
    void exportSlidesRendererDidUpdateProgress(ExportSlidesRenderer& renderer, double progress) override;
    void exportSlidesRendererDidFinish(ExportSlidesRenderer& renderer) override;

private:
    void setProgress(double progress);

    const Presentation& m_presentation;
    ExportOptions m_exportOptions;
    // Shown on the window, which deletes it first if it goes first.
    QPointer<QDialog> m_window;
    QProgressBar* m_progressIndicator;
};

} // namespace sm
