#pragma once
// The desktop's shared list of recently used files
// ("$XDG_DATA_HOME/recently-used.xbel", the XML bookmark format every
// desktop reads). Adding a file dates its entry now and counts one more use
// in our own application record; a file the list lacks gets a new entry at
// the end. Everything else (other files, and other programs' records, groups
// and title in the file's own entry) stays as it was written. The new list
// replaces the old one in one step, so a reader never sees half a file. A
// list that does not parse is left alone.

#include <QDateTime>
#include <QString>

namespace sm::RecentlyUsedBookmarks {

// The list's usual place.
QString defaultPath();

// False (and logged) when the list could not be read or written.
bool addFile(const QString& bookmarksPath, const QString& filePath, const QDateTime& now = QDateTime::currentDateTimeUtc());

} // namespace sm::RecentlyUsedBookmarks
