#pragma once
// The editor chooser: a modal window listing the editors that can open a
// presentation, the current one selected. Choose (or a double click) hands
// the selected editor to the completion, Cancel and the close button hand
// nothing; the completion is called once, inside the modal loop, before
// the window closes. The window is as tall as the list needs, at most three
// quarters of its screen, and centred on its own screen.

#include "desktop/EditorApp.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPushButton;
class QWidget;

namespace sm {

class Analytics;
class EditorTableView;

class EditorChooserWindowController : public QObject {
    Q_OBJECT
public:
    using CompletionHandler = std::function<void(const std::optional<EditorApp>& editor)>;

    // The window's list shows the editors with the row selected; events go
    // to the analytics given (the shared hub when none).
    EditorChooserWindowController(std::vector<EditorApp> editors, std::optional<std::size_t> selection, QWidget* parent = nullptr,
                                  Analytics* analytics = nullptr);
    ~EditorChooserWindowController() override;

    QDialog& window() const { return *m_window; }
    EditorTableView& tableView() const { return *m_tableView; }
    QPushButton& chooseButton() const { return *m_chooseButton; }
    QPushButton& cancelButton() const { return *m_cancelButton; }

    // Runs the window modally; returns when it has closed.
    void showModalWithCompletionHandler(CompletionHandler completion);

    // The selected editor is the choice.
    void chooseEditor();
    void cancelEditorChoice();
    // Calls the completion with the choice (nothing when there is none)
    // and closes the window.
    void finishModal();

    // Sizes the window to show every row (within three quarters of the
    // screen's height) and centres it on its screen.
    void sizeAndPositionWindow();
    // The frame that does so: the content's height becomes the smaller of
    // the limit and what the rows need, centred in the screen's rectangle.
    static QRect frameToFitList(const QSize& windowSize, int listViewportHeight, int rowsHeight, const QRect& screen);

private:
    Analytics& analytics() const;

    std::vector<EditorApp> m_editors;
    Analytics* m_analytics;
    // Shown on the window, which deletes it first if it goes first.
    QPointer<QDialog> m_window;
    EditorTableView* m_tableView;
    QPushButton* m_chooseButton;
    QPushButton* m_cancelButton;
    CompletionHandler m_modalCompletionHandler;
    std::optional<EditorApp> m_selectedEditorApp;
    bool m_finished = false;
};

} // namespace sm
