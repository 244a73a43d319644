/*
 * Builds the sorted editor list from the installed desktop entries and finds a stored choice in
 * it. One pass over the entries keeps those that qualify by type or by known id and may also be
 * offered, and turns each into an EditorApp. The row lookup then searches such a list by id. Only
 * two constant string lists outlive a call.
 */
#include "desktop/EditorList.h"

#include "foundation/DesktopEntryCommandLine.h"
#include "foundation/XdgApplications.h"

#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace sm {

namespace EditorList {

const QStringList& editableMimeTypes()
{
    static const QStringList types{QStringLiteral("text/markdown"), QStringLiteral("text/x-markdown"), QStringLiteral("text/plain")};
    return types;
}

const QStringList& knownEditorIds()
{
    static const QStringList ids{
        QStringLiteral("emacs.desktop"),
        QStringLiteral("gvim.desktop"),
        QStringLiteral("org.kde.kate.desktop"),
        QStringLiteral("code.desktop"),
        QStringLiteral("codium.desktop"),
        QStringLiteral("sublime_text.desktop"),
        QStringLiteral("nvim-qt.desktop"),
    };
    return ids;
}

std::vector<EditorApp> editors(const XdgApplications& applications)
{
    // Looked up once before the loop, since findExecutable searches the folders of PATH.
    const bool hasTerminal = !QStandardPaths::findExecutable(QString::fromLatin1(TerminalEmulatorProgram)).isEmpty();
    // This program opens Markdown too, and is no editor of it.
    const auto offered = [hasTerminal](const DesktopEntry& entry) {
        return !entry.name.isEmpty() && (!entry.terminal || hasTerminal) && entry.id != QLatin1String(OwnDesktopId);
    };

    std::vector<EditorApp> list;
    QSet<QString> listed;
    // Known editors are offered whatever types they declare; the installed
    // entries hold them already, so one reading of the folders serves.
    for (const DesktopEntry& entry : applications.installedEntries()) {
        const bool opensText = std::any_of(editableMimeTypes().begin(), editableMimeTypes().end(),
                                           [&](const QString& type) { return entry.handlesMimeType(type); });
        // The first offered entry with an id wins. An entry turned down here is not put in the
        // set, so it does not block a later one with the same id.
        if (!(opensText || knownEditorIds().contains(entry.id)) || !offered(entry) || listed.contains(entry.id))
            continue;
        listed.insert(entry.id);
        list.push_back(EditorApp::fromEntry(entry));
    }
    // The order compares names only, so editors of equal name stay in the order of the installed
    // entries.
    std::stable_sort(list.begin(), list.end());
    return list;
}

// The index holds only for the vector passed in, in its present order.
std::optional<std::size_t> defaultSelectionIndex(const std::vector<EditorApp>& editors, const std::optional<QString>& editorId)
{
    if (!editorId)
        return std::nullopt;
    const auto found = std::find_if(editors.begin(), editors.end(), [&](const EditorApp& app) { return app.id == *editorId; });
    return found == editors.end() ? std::nullopt : std::optional<std::size_t>(std::size_t(found - editors.begin()));
}

} // namespace EditorList

} // namespace sm
