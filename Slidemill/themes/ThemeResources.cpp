/*
 * Locates the resource folder relative to the executable and builds paths inside it, looking at
 * the disk on every call.
 */
#include "themes/ThemeResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace sm::ThemeResources {

QString resourceFolder()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString built = QDir::cleanPath(programFolder.absoluteFilePath(QStringLiteral("../resources")));
    // An installed program finds them in share/slidemill beside bin.
    const QString installed = QDir::cleanPath(programFolder.absoluteFilePath(QStringLiteral("../share/slidemill")));
    // The installed folder is chosen only if it exists and the built one does not. With neither
    // present the built path is returned, so the result may name a missing folder.
    return !QFileInfo(built).isDir() && QFileInfo(installed).isDir() ? installed : built;
}

QString resourcePath(const QString& relativePath)
{
    return QDir(resourceFolder()).filePath(relativePath);
}

} // namespace sm::ThemeResources
