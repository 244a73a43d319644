/*
 * Walks up from the wanted folder to the nearest path that exists, then makes the missing steps
 * downwards, noting each one as soon as it is made. Because the note follows each success, a
 * make() that fails halfway can still be undone by removeCreated().
 */
#include "document/export/ExportFolders.h"

#include "foundation/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace sm {

bool ExportFolders::make(const QString& folder, QString* error)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QStringList missing;
    QString path = absolute;
    // A link whose target is gone does not count as existing, so links are asked for separately:
    // the walk stops there and the link is refused below.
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
            *error = QStringLiteral("cannot make the folder %1: %2").arg(step, systemErrorText(errno));
            return false;
        }
        m_created << step;
    }
    return true;
}

void ExportFolders::removeCreated()
{
    // rmdir() removes only an empty folder: one that holds anything else
    // now stays, and so do the folders around it.
    for (auto folder = m_created.crbegin(); folder != m_created.crend(); ++folder)
        ::rmdir(QFile::encodeName(*folder).constData());
    m_created.clear();
}

} // namespace sm
