#pragma once
// Which program edits the presentations: the editor the user chose (kept
// in the settings as its desktop-file id, looked up anew each time), else
// the desktop's default program for Markdown (or plain text) when it is a
// known text or code editor, else the first known editor installed that
// opens plain text. It runs the chooser the user picks an editor in, and
// opens a file in an editor: the editor's command with the file as one
// argument, started directly, never through a shell. Main thread only.

#include "foundation/DesktopEntry.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace sm {

class Analytics;
class EditorChooserWindowController;
class UserDefaults;
class XdgApplications;

class MarkdownEditor : public QObject {
    Q_OBJECT
public:
    // The setting that holds the chosen editor's desktop-file id.
    static constexpr char DefaultEditorKey[] = "zid.ozodoreduzod.DefaultEditorURL";

    using Completion = std::function<void(const std::optional<QString>& editorId)>;

    // The one editor choice, over the standard settings; made on first use.
    static MarkdownEditor& sharedEditor();

    // Over the given settings; events go to the analytics given (the shared
    // hub when none).
    explicit MarkdownEditor(UserDefaults& userDefaults, Analytics* analytics = nullptr);
    ~MarkdownEditor() override;

    // Lower-case names (or desktop-id stems) of the programs accepted as
    // the desktop's default editor.
    static const QStringList& acceptedEditorNames();

    // The editor to use; nothing when none is stored, sensible or installed.
    std::optional<QString> url() const;
    // The editor at once when there is one, else after the chooser.
    void URLWithUserPromptIfNecessary(QWidget* parent, const Completion& completion);
    // Runs the chooser (modal); a choice is stored, then handed on. Nothing
    // happens (the completion is not called) while a chooser is open.
    void chooseEditor(QWidget* parent, const Completion& completion);
    EditorChooserWindowController* editorChooser() const { return m_editorChooser; }

    void setSelectedEditorURL(const QString& editorId);
    std::optional<QString> selectedEditorURL() const;
    // The desktop's default for Markdown (else for plain text), when sensible.
    std::optional<QString> defaultEditorURL() const;
    // The first installed program of the accepted names that opens plain
    // text, in the names' order.
    std::optional<QString> textEditURL() const;
    // A known editor, and not this program.
    static bool isSensibleEditorURL(const DesktopEntry& entry);

    // Starts the editor on the file. False, with the reason, when the
    // editor is not installed or could not be started.
    bool openFileWithEditor(const QString& filePath, const QString& editorId, QString* error = nullptr) const;

private:
    UserDefaults& m_userDefaults;
    Analytics* m_analytics;
    EditorChooserWindowController* m_editorChooser = nullptr;
};

} // namespace sm
