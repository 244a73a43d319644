// The slides window's commands on the presentation file as a whole: editing
// it in the outside editor, exporting it, and turning images dropped on the
// window into Markdown.
#include "foundation/Services.h"
#include "windows/slides/SlidesWindowController.h"

#include "analytics/Analytics.h"
#include "document/Document.h"
#include "document/Presentation.h"
#include "platform/Log.h"
#include "windows/editor/MarkdownEditor.h"
#include "windows/export/ExportFlowController.h"
#include "windows/slides/SlidesContainerView.h"
#include "windows/slides/SlidesWindow.h"
#include "windows/slides/SlidesWindowMenus.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace sm {

// Needs m_menus to exist; the container view may be absent. Until this has run there is no export
// controller, and beginExport() does nothing.
void SlidesWindowController::setupEditExportAndDropZone()
{
    QAction* editItem = m_menus->editInEditor;
    connect(editItem, &QAction::triggered, this, [this, editItem] { edit(editItem); });
    QAction* exportItem = m_menus->exportSlides;
    connect(exportItem, &QAction::triggered, this, [this, exportItem] { exportSlides(exportItem); });
    connect(m_menus->chooseEditor, &QAction::triggered, this, [this] { MarkdownEditor::sharedEditor().chooseEditor(m_window.get(), {}); });

    m_exportFlowController = std::make_unique<ExportFlowController>(m_window.get());
    if (m_containerView)
        m_containerView->setDelegate(this);
}

void SlidesWindowController::edit(QObject* sender)
{
    if (!m_presentation)
        return;
    Services::current().analytics().logEditEventForPresentation(*m_presentation, sender);
    const QString path = m_presentation->url().toLocalFile();
    // The answer may come after a prompt, when this controller could be gone. So the callback
    // holds a guarded pointer and its own copy of the path, and checks the pointer before touching
    // the window.
    QPointer<SlidesWindowController> self(this);
    MarkdownEditor& editor = MarkdownEditor::sharedEditor();
    editor.URLWithUserPromptIfNecessary(m_window.get(), [self, path, &editor](const std::optional<QString>& editorId) {
        if (!self)
            return;
        QString error;
        // The id is read only when there is one. Without an id the error stays empty, so the alert
        // appears with no log line; a failed open that gives a reason is logged and then shown.
        if (editorId && editor.openFileWithEditor(path, *editorId, &error))
            return;
        if (!error.isEmpty())
            logError(QStringLiteral("Could not open %1 in the editor: %2").arg(path, error));
        self->showEditorFailureAlert();
    });
}

void SlidesWindowController::showEditorFailureAlert()
{
    if (!m_window)
        return;
    // open() returns at once, so the box must outlive this method: it is made on the heap, deletes
    // itself when closed, and otherwise goes with its parent window.
    auto* alert = new QMessageBox(m_window.get());
    alert->setObjectName(QStringLiteral("editorFailureAlert"));
    alert->setIcon(QMessageBox::Warning);
    alert->setText(tr("Slidemill was unable to launch your editor"));
    alert->setInformativeText(tr("Please make sure that an editor is selected in preferences and is available."));
    alert->addButton(tr("Continue"), QMessageBox::AcceptRole);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->open();
}

void SlidesWindowController::exportSlides(QObject* sender)
{
    if (!m_presentation)
        return;
    Services::current().analytics().logExportEventForPresentation(*m_presentation, sender);
    beginExport();
}

// Starts the flow without logging; the export event is written by exportSlides(), so a direct call
// here leaves no event.
void SlidesWindowController::beginExport()
{
    if (m_exportFlowController && m_presentation)
        m_exportFlowController->beginExportFlowWithPresentation(m_presentation);
}

// The Markdown replaces the clipboard's contents, ready to be pasted; the presentation's file is
// not written here.
void SlidesWindowController::containerViewDraggedImagesWithPaths(const QList<QUrl>& urls)
{
    if (!m_presentation)
        return;
    QGuiApplication::clipboard()->setText(m_presentation->markdownForImageURLs(urls));
}

} // namespace sm
