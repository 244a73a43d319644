#pragma once
// One export from the slides window, as a chain of sheets on it: the
// options (format, notes, build steps), the save dialog for the destination
// (a PDF file, or a folder for the images), and the progress sheet while the
// slides' assets finish loading (as every export waits for them) and the
// pages are drawn and written. Cancelling either of the first two is told
// to the analytics and leaves nothing behind; choosing a destination is
// told to the analytics before anything is written. An export that could
// not be written ends with an alert on the window that names the
// destination and the reason. Main thread only.

#include "document/export/ExportOptions.h"
#include "document/export/ExportResult.h"
#include "windows/export/ExportPanelOptionsController.h"

#include <QDeadlineTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

#include <memory>

namespace sm {

class Analytics;
class ExportAssetWaiter;
class ExportPanelController;
class Presentation;

class ExportFlowController : public QObject, public ExportPanelOptionsControllerDelegate {
    Q_OBJECT
public:
    // How long an export waits for assets still loading; what is not there
    // by then is drawn as a placeholder, as the export command does by default.
    static constexpr std::chrono::milliseconds assetWaitLimit{30000};

    // The sheets open on the window; events go to the analytics given (the
    // shared hub when none).
    explicit ExportFlowController(QWidget* window, Analytics* analytics = nullptr);
    ~ExportFlowController() override;

    QWidget* window() const { return m_window; }

    // Opens the options sheet for the presentation. Nothing while a flow
    // is under way.
    void beginExportFlowWithPresentation(const std::shared_ptr<Presentation>& presentation);
    // Opens the progress sheet and exports to the destination.
    void startExportOperation(const QString& destination, const std::shared_ptr<Presentation>& presentation, const ExportOptions& options);

    // The name the save dialog proposes for the type: "<name>.pdf" for a
    // PDF, "<name>" (a folder) for images, nothing for other types.
    static QString proposedFileName(const QString& presentationPath, ExportType type);

    // The sheet up now, each only while it is.
    ExportPanelOptionsController* optionsController() const { return m_optionsController.get(); }
    QFileDialog* savePanel() const { return m_savePanel; }
    ExportPanelController* exportPanelController() const { return m_exportPanelController.get(); }
    QMessageBox* failureAlert() const { return m_failureAlert; }
    bool isRunning() const { return m_running; }

    void exportPanelOptionsControllerDidFinishWithOptions(ExportPanelOptionsController& controller, const ExportOptions& options) override;
    void exportPanelOptionsControllerDidCancel(ExportPanelOptionsController& controller) override;

signals:
    // The flow is over: cancelled, written or failed.
    void exportFlowDidEnd(const sm::ExportResult& result);

private:
    Analytics& analytics() const;
    void endOptionsSheet();
    void beginSavePanel(const ExportOptions& options);
    void savePanelDidEnd(const QString& destination, const ExportOptions& options);
    // Exports once the assets are done or the wait is over; until then looks
    // again a little later, with the event loop free.
    void exportWhenAssetsAreDone();
    void exportDidEnd(const ExportResult& result);
    void end(const ExportResult& result);

    QPointer<QWidget> m_window;
    Analytics* m_analytics;
    std::shared_ptr<Presentation> m_presentation;
    std::unique_ptr<ExportPanelOptionsController> m_optionsController;
    QPointer<QFileDialog> m_savePanel;
    std::unique_ptr<ExportPanelController> m_exportPanelController;
    QString m_destination;
    std::unique_ptr<ExportAssetWaiter> m_assetWaiter;
    QDeadlineTimer m_assetDeadline;
    QTimer m_assetPoll;
    QPointer<QMessageBox> m_failureAlert;
    bool m_running = false;
};

} // namespace sm
