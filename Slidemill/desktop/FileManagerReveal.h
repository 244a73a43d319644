#pragma once
// Shows a file in the desktop's file manager, selected: the file manager's
// D-Bus interface (org.freedesktop.FileManager1 ShowItems) on the session
// bus, and when there is no session bus or no file manager answers it, the
// file's folder opened as a URL. Main thread only; returns at once, the
// answer of the file manager arrives later.

#include <QDBusConnection>
#include <QUrl>

namespace sm::FileManagerReveal {

inline const QString serviceName = QStringLiteral("org.freedesktop.FileManager1");
inline const QString objectPath = QStringLiteral("/org/freedesktop/FileManager1");

void activateFileViewerSelectingURL(const QUrl& fileURL, const QDBusConnection& bus = QDBusConnection::sessionBus());

// The folder opened when no file manager shows the file.
void openEnclosingFolder(const QUrl& fileURL);

} // namespace sm::FileManagerReveal
