/*
 * Finds the desktop entries of installed programs and picks the default one for a file type.
 * XdgFolders turns environment variables into ordered lists of folders and list files.
 * XdgApplications scans the application folders into pairs of id and path, reads entries from
 * those paths and filters them through isInstalled(). An earlier folder decides on an id, so the
 * order of these lists must be kept all the way through. No scan result is kept between calls.
 */
#include "foundation/XdgApplications.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace sm {

namespace {

QString environmentFolder(const char* name, const QString& fallback)
{
    // An empty variable counts as unset, so both give the fallback.
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

QStringList environmentFolders(const char* name, const QStringList& fallback)
{
    // Empty parts are skipped, so "/a::/b" gives two folders and a value of ":" alone gives the
    // fallback.
    QStringList folders = qEnvironmentVariable(name).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return folders.isEmpty() ? fallback : folders;
}

} // namespace

XdgFolders XdgFolders::fromEnvironment()
{
    const QString home = QDir::homePath();
    XdgFolders folders;
    folders.configHome = environmentFolder("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    folders.configDirs = environmentFolders("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
    folders.dataHome = environmentFolder("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    folders.dataDirs = environmentFolders("XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders.desktops << desktop.toLower();
    return folders;
}

QStringList XdgFolders::applicationFolders() const
{
    QStringList result{dataHome + QStringLiteral("/applications")};
    for (const QString& folder : dataDirs)
        result << folder + QStringLiteral("/applications");
    return result;
}

QStringList XdgFolders::mimeAppsListFiles() const
{
    QStringList files;
    // With the desktops "a" and "b", the folder /etc/xdg gives a-mimeapps.list, b-mimeapps.list
    // and then mimeapps.list, all before the next folder's files.
    const auto addFolder = [&](const QString& folder) {
        for (const QString& desktop : desktops)
            files << folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        files << folder + QStringLiteral("/mimeapps.list");
    };
    addFolder(configHome);
    for (const QString& folder : configDirs)
        addFolder(folder);
    addFolder(dataHome + QStringLiteral("/applications"));
    for (const QString& folder : dataDirs)
        addFolder(folder + QStringLiteral("/applications"));
    return files;
}

XdgApplications::XdgApplications(XdgFolders folders, QString locale)
    : m_folders(std::move(folders))
    , m_locale(locale.isEmpty() ? QLocale::system().name() : std::move(locale))
{
}

std::vector<std::pair<QString, QString>> XdgApplications::entryFiles() const
{
    std::vector<std::pair<QString, QString>> files;
    // Shared by all folders: an id found in an earlier folder hides the same id in later ones.
    QSet<QString> seen;
    for (const QString& folder : m_folders.applicationFolders()) {
        const QDir root(folder);
        if (!root.exists())
            continue;
        QStringList paths;
        // Unreadable files are left out, so they do not claim an id. Links to directories are not
        // followed.
        QDirIterator iterator(folder, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
        while (iterator.hasNext())
            paths << iterator.next();
        // The iterator promises no order. Sorting fixes both the order of the result and the
        // winner when two paths of one folder give the same id: "a-b.desktop" sorts before
        // "a/b.desktop", and both become a-b.desktop.
        std::sort(paths.begin(), paths.end());
        for (const QString& path : paths) {
            // The path below the folder names the entry: tools/edit.desktop has the id
            // tools-edit.desktop.
            const QString id = root.relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id))
                continue;
            seen.insert(id);
            files.emplace_back(id, path);
        }
    }
    return files;
}

bool XdgApplications::isInstalled(const DesktopEntry& entry)
{
    if (entry.hidden || entry.type != QLatin1String("Application") || entry.exec.trimmed().isEmpty())
        return false;
    if (entry.tryExec.isEmpty())
        return true;
    // An absolute TryExec is checked as it stands; other values are looked up by name in $PATH
    // below.
    if (QDir::isAbsolutePath(entry.tryExec)) {
        const QFileInfo program(entry.tryExec);
        return program.isFile() && program.isExecutable();
    }
    return !QStandardPaths::findExecutable(entry.tryExec).isEmpty();
}

std::vector<DesktopEntry> XdgApplications::installedEntries() const
{
    std::vector<DesktopEntry> entries;
    for (const auto& [id, path] : entryFiles()) {
        std::optional<DesktopEntry> entry = DesktopEntry::read(path, id, m_locale);
        // A file that gives no entry is dropped here, yet its id stays taken, so no later folder's
        // file replaces it.
        if (entry && isInstalled(*entry))
            entries.push_back(std::move(*entry));
    }
    return entries;
}

// Takes the file list as an argument so that a caller with several ids can walk the folders once.
std::optional<DesktopEntry> XdgApplications::installedEntry(const std::vector<std::pair<QString, QString>>& files,
                                                            const QString& id) const
{
    // The first folder holding the id decides, also when its entry is hidden.
    const auto file = std::find_if(files.begin(), files.end(), [&](const auto& entry) { return entry.first == id; });
    if (file == files.end())
        return std::nullopt;
    std::optional<DesktopEntry> entry = DesktopEntry::read(file->second, id, m_locale);
    return entry && isInstalled(*entry) ? entry : std::nullopt;
}

std::optional<DesktopEntry> XdgApplications::entryWithId(const QString& id) const
{
    return installedEntry(entryFiles(), id);
}

std::optional<DesktopEntry> XdgApplications::defaultEntryForMimeType(const QString& mimeType) const
{
    // The folders are walked once for all the ids the lists name, and only
    // when a list names one.
    std::optional<std::vector<std::pair<QString, QString>>> files;
    for (const QString& file : m_folders.mimeAppsListFiles()) {
        const std::optional<DesktopKeyFileGroups> groups = readDesktopKeyFile(file);
        if (!groups)
            continue;
        const QString value = groups->value(QStringLiteral("Default Applications")).value(mimeType);
        for (const QString& id : splitDesktopEntryList(value)) {
            if (!files)
                files = entryFiles();
            // An id that is missing or not installed does not end the search; the next id, and
            // then the next list file, is tried.
            if (std::optional<DesktopEntry> entry = installedEntry(*files, id))
                return entry;
        }
    }
    return std::nullopt;
}

} // namespace sm
