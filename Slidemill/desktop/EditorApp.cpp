/*
 * Builds an EditorApp from a desktop entry, loading an absolute icon path as a file and looking up
 * other names in the icon theme.
 */
#include "desktop/EditorApp.h"

#include <QFileInfo>

namespace sm {

EditorApp EditorApp::fromEntry(const DesktopEntry& entry)
{
    EditorApp app;
    app.id = entry.id;
    app.name = entry.name;
    if (!entry.icon.isEmpty())
        app.icon = QFileInfo(entry.icon).isAbsolute() ? QIcon(entry.icon) : QIcon::fromTheme(entry.icon);
    return app;
}

} // namespace sm
