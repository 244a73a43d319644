#include "document/export/ExportFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace sm {

bool ExportFolders::make(const QString& folder, QString* error)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QStringList missing;
    QString path = absolute;
    while (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        missing.prepend(path);
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    if (!QFileInfo(path).isDir()) {
        *error = QStringLiteral("%1 is no folder").arg(path);
        return false;
    }
    for (const QString& step : missing) {
        if (::mkdir(QFile::encodeName(step).constData(), 0777) != 0) {
            *error = QStringLiteral("cannot make the folder %1: %2").arg(step, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        if (m_outermostCreated.isEmpty())
            m_outermostCreated = step;
    }
    return true;
}

void ExportFolders::removeCreated()
{
    if (m_outermostCreated.isEmpty())
        return;
    QDir(m_outermostCreated).removeRecursively();
    m_outermostCreated.clear();
}

} // namespace sm
