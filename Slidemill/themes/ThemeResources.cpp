#include "themes/ThemeResources.h"

#include <QCoreApplication>
#include <QDir>

namespace sm::ThemeResources {

QString resourceFolder()
{
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../resources")));
}

QString resourcePath(const QString& relativePath)
{
    return QDir(resourceFolder()).filePath(relativePath);
}

} // namespace sm::ThemeResources
