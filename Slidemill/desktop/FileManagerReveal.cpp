/*
 * Asks the file manager over D-Bus to show a file, and opens the file's folder when that fails.
 * The fallback runs at once if the bus is not connected, otherwise from the watcher's handler when
 * the call ends in an error.
 */
#include "desktop/FileManagerReveal.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>

namespace sm::FileManagerReveal {

void openEnclosingFolder(const QUrl& fileURL)
{
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(fileURL.toLocalFile()).absolutePath());
    if (!QDesktopServices::openUrl(folder))
        logError(QStringLiteral("Could not open the folder %1").arg(folder.toString()));
}

void activateFileViewerSelectingURL(const QUrl& fileURL, const QDBusConnection& bus)
{
    if (!bus.isConnected()) {
        openEnclosingFolder(fileURL);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, serviceName, QStringLiteral("ShowItems"));
    call << QStringList{fileURL.toString(QUrl::FullyEncoded)} << QString();
    // The application owns the watcher until its handler deletes it.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    // The URL is captured by value because this function has returned by the time the answer
    // arrives.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [fileURL](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        if (!finished->isError())
            return;
        logWarning(QStringLiteral("The file manager did not show the file (%1); opening its folder").arg(finished->error().message()));
        openEnclosingFolder(fileURL);
    });
}

} // namespace sm::FileManagerReveal
