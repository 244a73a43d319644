/*
 * Builds the window-modal options dialog and turns its controls into a single answer for the
 * delegate. The buttons and the dialog's own rejection lead to exportWithSelectedOptions or
 * cancel, and whichever comes first sets m_answered, which silences the rest. The dialog is
 * neither shown nor closed here. The presentation and the delegate are not owned and must stay
 * alive while the controller uses them.
 */
#include "windows/export/ExportPanelOptionsController.h"

#include "document/Presentation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sm {

ExportPanelOptionsController::ExportPanelOptionsController(const Presentation& presentation, QWidget* window)
    : m_presentation(presentation)
    , m_menuItems{{QStringLiteral("PDF"), ExportType::PDF}, {QStringLiteral("PNG"), ExportType::PNG}, {QStringLiteral("JPEG"), ExportType::JPEG}}
    , m_window(new QDialog(window))
{
    m_window->setObjectName(QStringLiteral("exportPanelOptions"));
    m_window->setWindowTitle(tr("Export"));
    m_window->setWindowModality(Qt::WindowModal);

    m_exportFormatButton = new QComboBox(m_window.data());
    // Entries are added in the order of m_menuItems, so an index in the pop-up is also an index
    // into that vector; selectedOptions relies on this.
    for (const ExportTypeItem& item : m_menuItems)
        m_exportFormatButton->addItem(item.title, QVariant::fromValue(static_cast<quint64>(item.exportType)));
    m_exportFormatButton->setCurrentIndex(0);
    m_includePresenterNotesButton = new QCheckBox(tr("Include presenter notes"), m_window.data());
    m_printBuildStepsButton = new QCheckBox(tr("One page per build step"), m_window.data());
    m_cancelButton = new QPushButton(tr("Cancel"), m_window.data());
    m_exportButton = new QPushButton(tr("Export"), m_window.data());
    m_exportButton->setDefault(true);

    // Made without a parent, as is the button row: addLayout below hands both to the dialog's
    // layout, which then owns them.
    auto* form = new QFormLayout;
    form->addRow(tr("Format:"), m_exportFormatButton);
    form->addRow(QString(), m_includePresenterNotesButton);
    form->addRow(QString(), m_printBuildStepsButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_exportButton);
    auto* layout = new QVBoxLayout(m_window.data());
    layout->addLayout(form);
    layout->addSpacing(12);
    layout->addLayout(buttons);

    connect(m_exportButton, &QPushButton::clicked, this, &ExportPanelOptionsController::exportWithSelectedOptions);
    connect(m_cancelButton, &QPushButton::clicked, this, &ExportPanelOptionsController::cancel);
    // Esc and the window's close button cancel as well.
    connect(m_window.data(), &QDialog::rejected, this, &ExportPanelOptionsController::cancel);
}

ExportPanelOptionsController::~ExportPanelOptionsController()
{
    delete m_window.data();
}

ExportOptions ExportPanelOptionsController::selectedOptions() const
{
    const int index = m_exportFormatButton->currentIndex();
    // With nothing selected the index is -1, which is ruled out before the cast could turn it into
    // a huge number, and the type falls back to PDF. Index 1 gives PNG.
    const ExportType type = index >= 0 && std::size_t(index) < m_menuItems.size() ? m_menuItems[std::size_t(index)].exportType : ExportType::PDF;
    return ExportOptions(m_printBuildStepsButton->isChecked(), m_includePresenterNotesButton->isChecked(), type);
}

void ExportPanelOptionsController::exportWithSelectedOptions()
{
    // One answer per sheet: closing the sheet afterwards is no cancel.
    if (m_answered)
        return;
    // Set before the delegate is called, so that a dialog rejected from inside the callback does
    // not come back as a cancel.
    m_answered = true;
    if (m_delegate)
        m_delegate->exportPanelOptionsControllerDidFinishWithOptions(*this, selectedOptions());
}

void ExportPanelOptionsController::cancel()
{
    if (m_answered)
        return;
    m_answered = true;
    if (m_delegate)
        m_delegate->exportPanelOptionsControllerDidCancel(*this);
}

} // namespace sm
