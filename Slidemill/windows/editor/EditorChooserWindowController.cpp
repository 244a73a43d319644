/*
 * Builds a modal list of editors and turns the user's action into one call of a completion
 * handler. Each way out, whether choosing, cancelling or closing the window, leads to
 * finishModal(), where m_finished lets the first one through and turns the others away. That flag
 * is not reset, so a controller serves a single choice. Rows of the list match indexes of
 * m_editors, and chooseEditor() depends on that order.
 */
#include "windows/editor/EditorChooserWindowController.h"

#include "analytics/Analytics.h"
#include "foundation/Services.h"
#include "windows/editor/EditorTableView.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace sm {

EditorChooserWindowController::EditorChooserWindowController(std::vector<EditorApp> editors, std::optional<std::size_t> selection,
                                                             QWidget* parent, Analytics* analytics)
    : m_editors(std::move(editors))
    , m_analytics(analytics)
    , m_window(new QDialog(parent))
{
    m_window->setObjectName(QStringLiteral("editorChooser"));
    m_window->setWindowTitle(tr("Choose Markdown Editor"));
    m_window->setWindowModality(Qt::ApplicationModal);
    auto* title = new QLabel(tr("Choose the editor that opens your presentations:"), m_window.data());
    m_tableView = new EditorTableView(m_window.data());
    // The list widget takes ownership of the items.
    for (const EditorApp& editor : m_editors)
        m_tableView->addItem(new QListWidgetItem(editor.icon, editor.name));
    // An index outside the list is ignored.
    if (selection && *selection < m_editors.size())
        m_tableView->setCurrentRow(int(*selection));
    m_cancelButton = new QPushButton(tr("Cancel"), m_window.data());
    m_chooseButton = new QPushButton(tr("Choose"), m_window.data());
    m_chooseButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_chooseButton);
    auto* layout = new QVBoxLayout(m_window.data());
    layout->addWidget(title);
    layout->addWidget(m_tableView, 1);
    layout->addLayout(buttons);
    m_window->resize(360, m_window->sizeHint().height());

    connect(m_tableView, &QListWidget::itemDoubleClicked, this, &EditorChooserWindowController::chooseEditor);
    connect(m_chooseButton, &QPushButton::clicked, this, &EditorChooserWindowController::chooseEditor);
    connect(m_cancelButton, &QPushButton::clicked, this, &EditorChooserWindowController::cancelEditorChoice);
    // The close button and Esc end the choice without one.
    connect(m_window.data(), &QDialog::rejected, this, &EditorChooserWindowController::finishModal);

    // Comes after the widgets and layouts are in place, because the size is worked out from their
    // hints.
    sizeAndPositionWindow();
    // The constructor's parameter has the same name as the method, hence the explicit this.
    this->analytics().logOpenPreferences();
}

EditorChooserWindowController::~EditorChooserWindowController()
{
    // If the parent has already deleted the dialog, the QPointer is null and the delete does
    // nothing.
    delete m_window.data();
}

Analytics& EditorChooserWindowController::analytics() const
{
    return m_analytics ? *m_analytics : Services::current().analytics();
}

void EditorChooserWindowController::showModalWithCompletionHandler(CompletionHandler completion)
{
    // Stored before exec(), which blocks until the dialog is done.
    m_modalCompletionHandler = std::move(completion);
    m_window->exec();
}

void EditorChooserWindowController::chooseEditor()
{
    if (m_finished)
        return;
    const int row = m_tableView->currentRow();
    // With no row selected the window stays open and nothing is reported.
    if (row < 0 || std::size_t(row) >= m_editors.size())
        return;
    // Set before finishModal(), which reads it to tell a choice from a cancel.
    m_selectedEditorApp = m_editors[std::size_t(row)];
    finishModal();
    analytics().logEditorChooserSelectedEditor(m_selectedEditorApp->name);
}

void EditorChooserWindowController::cancelEditorChoice()
{
    if (m_finished)
        return;
    finishModal();
    analytics().logEditorChooserCancelled();
}

void EditorChooserWindowController::finishModal()
{
    if (m_finished)
        return;
    // Set before the completion and done() run: done() with Rejected emits rejected, which is
    // connected to this method and would enter it again.
    m_finished = true;
    // Moving the handler into a local releases what it captured when this method returns.
    CompletionHandler completion = std::exchange(m_modalCompletionHandler, {});
    if (completion)
        completion(m_selectedEditorApp);
    m_window->done(m_selectedEditorApp ? QDialog::Accepted : QDialog::Rejected);
}

QRect EditorChooserWindowController::frameToFitList(const QSize& windowSize, int listViewportHeight, int rowsHeight, const QRect& screen)
{
    // Swaps the list's height for what its rows need. With a window of 300, a list of 192 and rows
    // of 240, the result is 300 - 192 + 240 = 348. A screen 1000 high allows 750, so 348 stands.
    const int needed = windowSize.height() - listViewportHeight + rowsHeight;
    const int limit = int(0.75 * screen.height());
    const int height = std::min(limit, needed);
    const QSize size(windowSize.width(), height);
    // The screen's origin is added for desktops with several screens: a window 360 wide on a
    // screen 1920 wide that starts at x 1920 goes to 1920 + 780 = 2700.
    const QPoint origin(screen.x() + (screen.width() - size.width()) / 2, screen.y() + (screen.height() - size.height()) / 2);
    return QRect(origin, size);
}

void EditorChooserWindowController::sizeAndPositionWindow()
{
    QDialog& window = *m_window;
    window.ensurePolished();
    // Measured from the size hints: before the window is first shown its
    // children have no geometry yet.
    int rowsHeight = 0;
    for (int row = 0; row < m_tableView->count(); ++row)
        rowsHeight += m_tableView->sizeHintForRow(row);
    // The list's frame takes space above and below the rows.
    rowsHeight += 2 * m_tableView->frameWidth();
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QSize windowSize(window.width(), window.sizeHint().height());
    const QRect frame = frameToFitList(windowSize, m_tableView->sizeHint().height(), rowsHeight, screen->geometry());
    window.resize(frame.size());
    window.move(frame.topLeft());
}

} // namespace sm
