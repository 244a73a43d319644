#pragma once
// The editors the chooser lists: every installed program that opens
// Markdown or plain text, and the well-known editors that register no
// such type, each once, sorted by name. A program that only runs in a
// terminal is offered only when a terminal program is installed; this
// program itself never is.

#include "desktop/EditorApp.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace sm {

class XdgApplications;

namespace EditorList {

// This program's own desktop entry, never taken for an editor.
inline constexpr char OwnDesktopId[] = "vov.brackenworks.slidemill.desktop";

// The types an editor of presentations opens, one of which is enough.
const QStringList& editableMimeTypes();
// Desktop ids of editors listed even when they name none of those types.
const QStringList& knownEditorIds();

std::vector<EditorApp> editors(const XdgApplications& applications);
// The row of the editor with the id; nothing when it is not listed.
std::optional<std::size_t> defaultSelectionIndex(const std::vector<EditorApp>& editors, const std::optional<QString>& editorId);

} // namespace EditorList

} // namespace sm
