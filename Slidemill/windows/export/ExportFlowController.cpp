/*
 * Leads an export through its stages: options sheet, save panel, waiting for assets, export and,
 * on failure, an alert. None of these blocks at its start: each stage opens a window or sets a
 * timer and continues from a callback. m_running is set when a flow starts and refuses another one
 * until end() clears it. Cancelling, failing and succeeding all finish in end(), which emits the
 * result. Sheet controllers are released from within their own callbacks, so they are deleted
 * later, from the event loop.
 */
#include "windows/export/ExportFlowController.h"

#include "analytics/Analytics.h"
#include "document/Presentation.h"
#include "document/export/ExportAssetWaiter.h"
#include "foundation/Services.h"
#include "rendering/assets/AssetCache.h"
#include "windows/export/ExportPanelController.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace sm {

ExportFlowController::ExportFlowController(QWidget* window, Analytics* analytics)
    : m_window(window)
    , m_analytics(analytics)
{
    // Single shot, because exportWhenAssetsAreDone() starts it again for as long as assets are
    // pending.
    m_assetPoll.setSingleShot(true);
    m_assetPoll.setInterval(50);
    connect(&m_assetPoll, &QTimer::timeout, this, &ExportFlowController::exportWhenAssetsAreDone);
}

ExportFlowController::~ExportFlowController()
{
    // The panel is a child of the window and would otherwise outlive this controller. Once closed
    // it deletes itself, and the QPointer is then null.
    if (m_savePanel)
        delete m_savePanel.data();
}

Analytics& ExportFlowController::analytics() const
{
    return m_analytics ? *m_analytics : Services::current().analytics();
}

QString ExportFlowController::proposedFileName(const QString& presentationPath, ExportType type)
{
    const QFileInfo file(presentationPath);
    // Drops the last suffix alone: "talk.v2.md" gives "talk.v2", and so "talk.v2.pdf". For a name
    // like ".md" nothing is left before the dot, so the whole file name is used.
    const QString name = file.completeBaseName().isEmpty() ? file.fileName() : file.completeBaseName();
    switch (type) {
    case ExportType::PDF:
    case ExportType::PDFWithLowQualityPhotos:
        return name + QStringLiteral(".pdf");
    case ExportType::JPEG:
    case ExportType::PNG:
        // Image exports use the name for a folder, so it gets no suffix.
        return name;
    }
    return QString();
}

void ExportFlowController::beginExportFlowWithPresentation(const std::shared_ptr<Presentation>& presentation)
{
    // A request during a running flow is dropped, without a signal.
    if (m_running || !presentation)
        return;
    m_running = true;
    m_presentation = presentation;
    m_optionsController = std::make_unique<ExportPanelOptionsController>(*presentation, m_window);
    // Set before the sheet opens, so that its answer has somewhere to go.
    m_optionsController->setDelegate(this);
    m_optionsController->window().open();
}

void ExportFlowController::endOptionsSheet()
{
    if (!m_optionsController)
        return;
    // Released once its own signal handling has returned.
    ExportPanelOptionsController* controller = m_optionsController.release();
    // Cleared before hiding, so that the controller cannot report back about a sheet that is
    // already dealt with.
    controller->setDelegate(nullptr);
    controller->window().hide();
    controller->deleteLater();
}

void ExportFlowController::exportPanelOptionsControllerDidCancel(ExportPanelOptionsController&)
{
    analytics().logExportCancelled();
    endOptionsSheet();
    end(ExportResult::cancelled());
}

void ExportFlowController::exportPanelOptionsControllerDidFinishWithOptions(ExportPanelOptionsController&, const ExportOptions& options)
{
    // Should the options belong to the released controller, they are still valid below, as its
    // deletion waits for the event loop.
    endOptionsSheet();
    beginSavePanel(options);
}

void ExportFlowController::beginSavePanel(const ExportOptions& options)
{
    const QString path = m_presentation->url().toLocalFile();
    auto* panel = new QFileDialog(m_window);
    panel->setObjectName(QStringLiteral("exportSavePanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowModality(Qt::WindowModal);
    // The same dialog on every desktop, so that it can be a sheet.
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setLabelText(QFileDialog::Accept, tr("Export"));
    const QString folder = QFileInfo(path).absolutePath();
    if (!folder.isEmpty())
        panel->setDirectory(folder);
    switch (options.exportType()) {
    case ExportType::PDF:
    case ExportType::PDFWithLowQualityPhotos:
        panel->setNameFilter(tr("PDF (*.pdf)"));
        // A name typed without a suffix gets this one: "talk" becomes "talk.pdf".
        panel->setDefaultSuffix(QStringLiteral("pdf"));
        panel->selectFile(proposedFileName(path, options.exportType()));
        break;
    case ExportType::JPEG:
    case ExportType::PNG:
        // The images go into a folder of this name: only folders are shown.
        panel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
        panel->setNameFilter(tr("Folders (*)"));
        panel->selectFile(proposedFileName(path, options.exportType()));
        break;
    }
    // The options are captured by value because the panel answers long after this method has
    // returned.
    connect(panel, &QFileDialog::fileSelected, this, [this, options](const QString& file) { savePanelDidEnd(file, options); });
    connect(panel, &QDialog::rejected, this, [this] {
        analytics().logExportCancelled();
        end(ExportResult::cancelled());
    });
    m_savePanel = panel;
    // Returns at once; the answer arrives through one of the two connections above.
    panel->open();
}

void ExportFlowController::savePanelDidEnd(const QString& destination, const ExportOptions& options)
{
    if (destination.isEmpty()) {
        analytics().logExportCancelled();
        end(ExportResult::cancelled());
        return;
    }
    // Logged when the destination is settled, before it is known whether the export succeeds.
    analytics().logExportOfPresentation(*m_presentation, options.printBuildSteps(), options.includePresenterNotes(),
                                        options.exportType());
    // The panel closes first; the export starts from the event loop.
    const std::shared_ptr<Presentation> presentation = m_presentation;
    // The captured shared pointer keeps the presentation alive until the timer fires. With this
    // controller as context, the call is dropped if the controller is destroyed first.
    QTimer::singleShot(0, this, [this, destination, presentation, options] { startExportOperation(destination, presentation, options); });
}

void ExportFlowController::startExportOperation(const QString& destination, const std::shared_ptr<Presentation>& presentation,
                                                const ExportOptions& options)
{
    if (!presentation)
        return;
    // Sets the flag and the presentation itself, so the export does not depend on the two panels
    // having run.
    m_running = true;
    m_presentation = presentation;
    m_exportPanelController = std::make_unique<ExportPanelController>(*presentation, options, m_window);
    m_exportPanelController->window().open();
    m_destination = destination;
    m_assetWaiter = std::make_unique<ExportAssetWaiter>(*presentation, Services::current().assetCache());
    m_assetWaiter->start();
    // The limit counts from here and covers the whole wait, not a single poll.
    m_assetDeadline = QDeadlineTimer(assetWaitLimit);
    // One turn of the event loop lets the sheet show before anything is
    // drawn; the export itself then runs to its end without one.
    QTimer::singleShot(0, this, &ExportFlowController::exportWhenAssetsAreDone);
}

void ExportFlowController::exportWhenAssetsAreDone()
{
    // A timer that fires after the export has begun or ended finds one of these gone and does
    // nothing.
    if (!m_exportPanelController || !m_assetWaiter)
        return;
    // Polls every 50 ms until nothing is pending or the time is up. Assets still missing at the
    // deadline do not stop the export.
    if (m_assetWaiter->pendingCount() > 0 && !m_assetDeadline.hasExpired()) {
        m_assetPoll.start();
        return;
    }
    // Dropped before the export starts, which also makes the guard above turn away a second start.
    m_assetWaiter.reset();
    m_exportPanelController->exportToURL(m_destination, [this](const ExportResult& result) { exportDidEnd(result); });
}

void ExportFlowController::exportDidEnd(const ExportResult& result)
{
    if (m_exportPanelController) {
        // This runs as the controller's own callback, so deleting it directly would destroy it in
        // the middle of its call.
        ExportPanelController* controller = m_exportPanelController.release();
        controller->window().hide();
        controller->deleteLater();
    }
    if (result.status == ExportResult::Status::Failed) {
        auto* alert = new QMessageBox(QMessageBox::Warning, tr("Export"), tr("The presentation could not be exported."),
                                      QMessageBox::Ok, m_window);
        alert->setObjectName(QStringLiteral("exportFailureAlert"));
        alert->setInformativeText(result.message());
        alert->setAttribute(Qt::WA_DeleteOnClose);
        alert->setWindowModality(Qt::WindowModal);
        m_failureAlert = alert;
        // The alert does not block, so the flow's end is signalled while it is still on screen.
        alert->open();
    }
    end(result);
}

void ExportFlowController::end(const ExportResult& result)
{
    // Cleared before the signal, so that a connected slot can begin the next export right away.
    m_running = false;
    emit exportFlowDidEnd(result);
}

} // namespace sm
