/*
 * Settles which desktop entry opens the presentations, and launches it. url() tries the stored id,
 * then the desktop's default, then the installed entries; if all three give nothing,
 * URLWithUserPromptIfNecessary() falls back to the chooser. Editors are passed around as
 * desktop-file ids and turned into an entry again at launch, so an editor removed in the meantime
 * is noticed there. A choice made in the chooser is stored and from then on comes first.
 */
#include "windows/editor/MarkdownEditor.h"

#include "desktop/EditorList.h"
#include "foundation/DesktopEntryCommandLine.h"
#include "foundation/XdgApplications.h"
#include "platform/UserDefaults.h"
#include "windows/editor/EditorChooserWindowController.h"

#include <algorithm>

namespace sm {

namespace {

// The names an entry answers to: its name, its id without ".desktop", and
// the id's last dotted part ("org.kde.kate.desktop" is "kate").
QStringList namesOfEntry(const DesktopEntry& entry)
{
    const QString stem = entry.idStem().toLower();
    return {entry.name.toLower(), stem, stem.section(QLatin1Char('.'), -1)};
}

bool isOwnEntry(const DesktopEntry& entry) { return entry.id == QLatin1String(EditorList::OwnDesktopId); }

} // namespace

MarkdownEditor& MarkdownEditor::sharedEditor()
{
    // Allocated once and not deleted, so it stays usable while other static objects are destroyed
    // at exit.
    static MarkdownEditor* editor = new MarkdownEditor(UserDefaults::standard());
    return *editor;
}

MarkdownEditor::MarkdownEditor(UserDefaults& userDefaults, Analytics* analytics)
    : m_userDefaults(userDefaults)
    , m_analytics(analytics)
{
}

MarkdownEditor::~MarkdownEditor() = default;

// The order is a ranking, since textEditURL() takes the first name that fits. Entries must be
// lower-case, because they are compared with lower-cased names.
const QStringList& MarkdownEditor::acceptedEditorNames()
{
    static const QStringList names{
        QStringLiteral("gedit"),
        QStringLiteral("gnome-text-editor"),
        QStringLiteral("texteditor"),
        QStringLiteral("kate"),
        QStringLiteral("kwrite"),
        QStringLiteral("mousepad"),
        QStringLiteral("pluma"),
        QStringLiteral("xed"),
        QStringLiteral("geany"),
        QStringLiteral("featherpad"),
        QStringLiteral("leafpad"),
        QStringLiteral("code"),
        QStringLiteral("codium"),
        QStringLiteral("vscodium"),
        QStringLiteral("sublime_text"),
        QStringLiteral("sublime text"),
        QStringLiteral("emacs"),
        QStringLiteral("gvim"),
        QStringLiteral("nvim-qt"),
        QStringLiteral("ghostwriter"),
        QStringLiteral("apostrophe"),
        QStringLiteral("retext"),
        QStringLiteral("marker"),
        QStringLiteral("notepadqq"),
        QStringLiteral("scite"),
        QStringLiteral("atom"),
        QStringLiteral("zed"),
    };
    return names;
}

bool MarkdownEditor::isSensibleEditorURL(const DesktopEntry& entry)
{
    if (isOwnEntry(entry))
        return false;
    const QStringList names = namesOfEntry(entry);
    // Whole names are compared: an entry called "code" passes, one that merely contains "code"
    // does not.
    return std::any_of(names.begin(), names.end(), [](const QString& name) { return acceptedEditorNames().contains(name); });
}

std::optional<QString> MarkdownEditor::url() const
{
    // The stored id is returned without a look at whether it is installed; openFileWithEditor()
    // reports that case.
    if (std::optional<QString> selected = selectedEditorURL())
        return selected;
    if (std::optional<QString> defaultEditor = defaultEditorURL())
        return defaultEditor;
    return textEditURL();
}

void MarkdownEditor::setSelectedEditorURL(const QString& editorId)
{
    m_userDefaults.setValue(QString::fromLatin1(DefaultEditorKey), editorId);
}

std::optional<QString> MarkdownEditor::selectedEditorURL() const
{
    const QString stored = m_userDefaults.stringForKey(QString::fromLatin1(DefaultEditorKey));
    // An empty setting counts as no choice.
    return stored.isEmpty() ? std::nullopt : std::optional<QString>(stored);
}

std::optional<QString> MarkdownEditor::defaultEditorURL() const
{
    const XdgApplications applications;
    std::optional<DesktopEntry> entry = applications.defaultEntryForMimeType(QStringLiteral("text/markdown"));
    // Markdown is plain text: a desktop without a Markdown default opens it
    // with its plain-text one.
    if (!entry)
        entry = applications.defaultEntryForMimeType(QStringLiteral("text/plain"));
    // A Markdown default that is not an accepted editor ends the search here; the plain-text
    // default is asked for just when there is no Markdown one.
    if (!entry || !isSensibleEditorURL(*entry))
        return std::nullopt;
    return entry->id;
}

std::optional<QString> MarkdownEditor::textEditURL() const
{
    const std::vector<DesktopEntry> entries = XdgApplications().installedEntries();
    // Names form the outer loop so that their ranking wins over the order of the installed
    // entries: with mousepad listed before kate on the system, kate is still returned.
    for (const QString& name : acceptedEditorNames()) {
        for (const DesktopEntry& entry : entries) {
            if (!isOwnEntry(entry) && entry.handlesMimeType(QStringLiteral("text/plain")) && namesOfEntry(entry).contains(name))
                return entry.id;
        }
    }
    return std::nullopt;
}

// In both branches the completion runs before this method returns, as the chooser is modal.
void MarkdownEditor::URLWithUserPromptIfNecessary(QWidget* parent, const Completion& completion)
{
    if (std::optional<QString> editor = url()) {
        if (completion)
            completion(editor);
        return;
    }
    chooseEditor(parent, completion);
}

void MarkdownEditor::chooseEditor(QWidget* parent, const Completion& completion)
{
    // The modal loop keeps handling events, so a second request can arrive while the first is
    // open.
    if (m_editorChooser)
        return;
    const XdgApplications applications;
    std::vector<EditorApp> editors = EditorList::editors(applications);
    // Worked out before the list is moved into the chooser.
    const std::optional<std::size_t> selection = EditorList::defaultSelectionIndex(editors, url());
    EditorChooserWindowController chooser(std::move(editors), selection, parent, m_analytics);
    // Points at a local object, so it is valid during the modal run and must be cleared before
    // this method returns.
    m_editorChooser = &chooser;
    chooser.showModalWithCompletionHandler([this, completion](const std::optional<EditorApp>& editor) {
        // Stored before the completion is called, so that url() already gives the new editor
        // there. The chooser is still registered at that moment, so calling chooseEditor() from
        // the completion does nothing.
        if (editor)
            setSelectedEditorURL(editor->id);
        if (completion)
            completion(editor ? std::optional<QString>(editor->id) : std::nullopt);
    });
    m_editorChooser = nullptr;
}

bool MarkdownEditor::openFileWithEditor(const QString& filePath, const QString& editorId, QString* error) const
{
    const std::optional<DesktopEntry> entry = XdgApplications().entryWithId(editorId);
    if (!entry) {
        if (error)
            *error = QStringLiteral("the editor %1 is not installed").arg(editorId);
        return false;
    }
    return launchDesktopEntry(*entry, filePath, error);
}

} // namespace sm
