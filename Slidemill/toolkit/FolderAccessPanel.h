#pragma once
// The panel in which the user grants a folder: a directory chooser that
// shows why it is asked and confirms with "Allow Access". Handed to
// SandboxURLAccess by the program's windowed start-up.

#include "foundation/SandboxURLAccess.h"

namespace sm {

// Opens the panel on the request's window (window modal; application modal
// when the request names no widget), starting in the request's folder, and
// calls the completion when the user answers. Returns at once.
void showFolderAccessPanel(const FolderAccessRequest& request, FolderAccessCompletion completion);

} // namespace sm
