#pragma once
// The first sheet of an export: the format (PDF, PNG or JPEG), whether the
// pages carry the presenter notes and whether slides with build steps get a
// page per step. Export hands the choice to the delegate, Cancel (or Esc)
// says so; the delegate ends the sheet.

#include "document/export/ExportOptions.h"
#include "windows/export/ExportTypeItem.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;

class QPushButton;
class QWidget;

namespace sm {

class ExportPanelOptionsController;
class Presentation;

class ExportPanelOptionsControllerDelegate {
public:
    virtual ~ExportPanelOptionsControllerDelegate() = default;
    virtual void exportPanelOptionsControllerDidFinishWithOptions(ExportPanelOptionsController& controller, const ExportOptions& options) = 0;
    virtual void exportPanelOptionsControllerDidCancel(ExportPanelOptionsController& controller) = 0;
};

class ExportPanelOptionsController : public QObject {
    Q_OBJECT
public:
    // The sheet belongs to the window (a dialog modal to it alone).
    ExportPanelOptionsController(const Presentation& presentation, QWidget* window);
    ~ExportPanelOptionsController() override;

    const Presentation& presentation() const { return m_presentation; }
    // Not owned.
    void setDelegate(ExportPanelOptionsControllerDelegate* delegate) { m_delegate = delegate; }

    QDialog& window() const { return *m_window; }
    QPushButton& exportButton() const { return *m_exportButton; }
    QPushButton& cancelButton() const { return *m_cancelButton; }
    QCheckBox& includePresenterNotesButton() const { return *m_includePresenterNotesButton; }
    QCheckBox& printBuildStepsButton() const { return *m_printBuildStepsButton; }
    QComboBox& exportFormatButton() const { return *m_exportFormatButton; }
    // "PDF", "PNG", "JPEG", in the pop-up's order.
    const std::vector<ExportTypeItem>& menuItems() const { return m_menuItems; }

    // The choices as they stand, told to the delegate.
    void exportWithSelectedOptions();
    void cancel();
    // What the sheet shows now.
    ExportOptions selectedOptions() const;

private:
    const Presentation& m_presentation;
    ExportPanelOptionsControllerDelegate* m_delegate = nullptr;
    std::vector<ExportTypeItem> m_menuItems;
    // Shown on the window, which deletes it first if it goes first.
    QPointer<QDialog> m_window;
    QPushButton* m_exportButton;
    QPushButton* m_cancelButton;
    QCheckBox* m_includePresenterNotesButton;
    QCheckBox* m_printBuildStepsButton;
    QComboBox* m_exportFormatButton;
    bool m_answered = false;
};

} // namespace sm
