/*
 * Puts up a window-modal progress dialog and runs one export synchronously behind it. exportToURL
 * passes the controller to the operation as its delegate, so the renderer's callbacks reach
 * setProgress while run is still on the stack; the completion is then called before the same
 * result is returned. The presentation is held by reference and must outlive the controller.
 */
#include "windows/export/ExportPanelController.h"

#include "document/Presentation.h"
#include "document/export/ExportOperation.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace sm {

ExportPanelController::ExportPanelController(const Presentation& presentation, ExportOptions exportOptions, QWidget* window)
    : m_presentation(presentation)
    , m_exportOptions(exportOptions)
    , m_window(new QDialog(window))
    , m_progressIndicator(new QProgressBar(m_window.data()))
{
    m_window->setObjectName(QStringLiteral("exportPanel"));
    m_window->setWindowTitle(tr("Export"));
    m_window->setWindowModality(Qt::WindowModal);
    m_progressIndicator->setRange(0, progressSteps);
    m_progressIndicator->setValue(0);
    m_progressIndicator->setTextVisible(false);
    m_progressIndicator->setMinimumWidth(320);
    auto* layout = new QVBoxLayout(m_window.data());
    layout->addWidget(new QLabel(tr("Exporting\u2026"), m_window.data()));
    layout->addWidget(m_progressIndicator);
}

ExportPanelController::~ExportPanelController()
{
    // The pointer is already null if the parent window deleted the dialog first, and deleting null
    // does nothing.
    delete m_window.data();
}

double ExportPanelController::progress() const
{
    return double(m_progressIndicator->value()) / double(progressSteps);
}

ExportResult ExportPanelController::exportToURL(const QString& destination, const std::function<void(const ExportResult&)>& completion)
{
    ExportOperation operation(m_presentation, m_exportOptions, destination, this);
    const ExportResult result = operation.run();
    if (completion)
        completion(result);
    return result;
}

void ExportPanelController::setProgress(double progress)
{
    // NaN or an infinite value counts as 0, since NaN would pass through clamp and has no usable
    // rounding. A progress of 0.4567 gives 456.7 of the 1000 steps, so the bar is set to 457.
    const double clamped = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    m_progressIndicator->setValue(int(std::lround(clamped * progressSteps)));
    // Drawn now: the export keeps the event loop until it is done.
    if (m_progressIndicator->isVisible())
        m_progressIndicator->repaint();
}

void ExportPanelController::exportSlidesRendererWillBeginExport(ExportSlidesRenderer&) { setProgress(0.0); }

void ExportPanelController::exportSlidesRendererDidUpdateProgress(ExportSlidesRenderer&, double progress) { setProgress(progress); }

void ExportPanelController::exportSlidesRendererDidFinish(ExportSlidesRenderer&) { setProgress(1.0); }

} // namespace sm
