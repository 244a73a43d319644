#pragma once
// The programs installed on the desktop and the user's default program for
// a file type, the way the XDG specifications find them: desktop entries in
// the "applications" folders of the data folders (the first entry of an id
// wins, also when it hides the id), and the "[Default Applications]" of the
// "mimeapps.list" files in the configuration and data folders, the lists of
// the current desktop before the general ones. The folders are read anew on
// every question: programs come and go while the program runs.

#include "foundation/DesktopEntry.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace sm {

struct XdgFolders {
    QString configHome;
    QStringList configDirs;
    QString dataHome;
    QStringList dataDirs;
    // Lower-case names of the current desktop ("gnome"), most specific first.
    QStringList desktops;

    // From $XDG_CONFIG_HOME, $XDG_CONFIG_DIRS, $XDG_DATA_HOME,
    // $XDG_DATA_DIRS and $XDG_CURRENT_DESKTOP, with the XDG base-directory
    // defaults for the unset ones.
    static XdgFolders fromEnvironment();

    // Where desktop entries are, most important first.
    QStringList applicationFolders() const;
    // The "mimeapps.list" files, most important first.
    QStringList mimeAppsListFiles() const;

    friend bool operator==(const XdgFolders&, const XdgFolders&) = default;
};

class XdgApplications {
public:
    // The locale names the entries' names ("de_DE"); the system's when empty.
    explicit XdgApplications(XdgFolders folders = XdgFolders::fromEnvironment(), QString locale = QString());

    const XdgFolders& folders() const { return m_folders; }

    // Every installed program once, in the order of the folders and then of
    // the file names. Installed: an application entry with a command, not
    // hidden, whose "TryExec" program (when given) exists.
    std::vector<DesktopEntry> installedEntries() const;
    std::optional<DesktopEntry> entryWithId(const QString& id) const;
    // The first installed program of the default lists for the type.
    std::optional<DesktopEntry> defaultEntryForMimeType(const QString& mimeType) const;

    static bool isInstalled(const DesktopEntry& entry);

private:
    // Each id's winning file, in the order described above.
    std::vector<std::pair<QString, QString>> entryFiles() const;
    // The installed entry of the id among the files; nothing when the id's
    // winning file is not installed.
    std::optional<DesktopEntry> installedEntry(const std::vector<std::pair<QString, QString>>& files, const QString& id) const;

    XdgFolders m_folders;
    QString m_locale;
};

} // namespace sm
