#pragma once
// A program installed on the desktop, as its desktop entry (a ".desktop"
// file of the XDG desktop entry format) describes it: the id it is known
// by, its name in the user's language, its icon, the command that starts it
// and the file types it opens. Also the reader of the key files these
// entries and the "mimeapps.list" files are written in.

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace sm {

// A key file: groups ("[Desktop Entry]") of keys with their raw values.
using DesktopKeyFileGroups = QMap<QString, QMap<QString, QString>>;
// Nothing when the file cannot be read.
std::optional<DesktopKeyFileGroups> readDesktopKeyFile(const QString& path);
// A value with the string escapes (\s \n \t \r \\) undone.
QString unescapeDesktopEntryString(const QString& value);
// A list value ("a;b;c;"), each element unescaped; "\;" stays in its element.
QStringList splitDesktopEntryList(const QString& value);

struct DesktopEntry {
    // The desktop-file id: the path below the "applications" folder with
    // "/" replaced by "-" ("org.kde.kate.desktop").
    QString id;
    QString filePath;
    QString type;
    // Localised where the file has the user's language.
    QString name;
    QString icon;
    // Unescaped as a string; the command-line quoting is still in it.
    QString exec;
    QString tryExec;
    // The working folder the program wants, if any.
    QString path;
    QStringList mimeTypes;
    bool hidden = false;
    bool noDisplay = false;
    bool terminal = false;

    // The entry in the file, its name looked up for the locale ("de_DE"):
    // "Name[de_DE]", "Name[de]", then "Name". Nothing without a
    // "[Desktop Entry]" group.
    static std::optional<DesktopEntry> read(const QString& filePath, const QString& id, const QString& locale);

    // The id without ".desktop".
    QString idStem() const;
    bool handlesMimeType(const QString& mimeType) const { return mimeTypes.contains(mimeType); }

    friend bool operator==(const DesktopEntry&, const DesktopEntry&) = default;
};

} // namespace sm
