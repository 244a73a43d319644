#pragma once
// File-system and URL questions: readability, dates, folder tests, the
// program's own data folder, folder walks, copying and moving, file types,
// the real home folder, query parameters and in-document anchors. Failures
// are written to the system log and become a plain answer (nothing, false);
// none reaches the user. No state is kept.

#include <QDateTime>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace sm {

namespace URLExtras {

// The process may read the path (false for a missing file and for URLs
// that are not local files).
bool brk_isReadable(const QUrl& url);
// The file's modification date; on failure logs
// "Error reading file attributes at URL <url>: <error>" and gives nothing.
std::optional<QDateTime> brk_modificationDate(const QUrl& url);
// The URL names a folder (false when that cannot be read; not logged).
bool brk_isDirectory(const QUrl& url);
// The name of the folder that holds the item ("/a/b/c.md" gives "b").
QString brk_enclosingFolderName(const QUrl& url);
// The value of the first "name=value" pair of the decoded query with that
// name; pieces with no "=" or with more than one are skipped.
std::optional<QString> brk_valueForQueryParameter(const QUrl& url, const QString& name);

// The program's own data folder ($XDG_DATA_HOME/<bundle identifier>),
// created when missing, symbolic links resolved. Failures are logged and
// the URL is still returned.
QUrl brk_applicationSupportDirectory();

enum EnumerationOption {
    EnumerationNone = 0,
    SkipsSubdirectoryDescendants = 0x1,
    SkipsPackageDescendants = 0x2, // no packages on Linux: no effect
    SkipsHiddenFiles = 0x4,
};
using EnumerationOptions = int;
// Walks the folder's contents (symbolic links in the folder's own path
// resolved; options 0 is the whole tree), calling the callback with every
// item but the folder itself until it sets the stop flag. Unreadable folders
// are logged as "Error enumerating <item>: <error>" and the walk goes on.
// The resource keys are accepted for the callers' sake and ignored.
void brk_enumerateContentsIncludingPropertiesForKeys(const QUrl& folder, const QStringList& keys,
                                                     EnumerationOptions options,
                                                     const std::function<void(const QUrl&, bool& stop)>& block);

// Copies the file or folder (a folder with its contents) to a destination
// that must not exist; on failure logs "Error copying file from %1 to %2: %3".
bool brk_copyToURL(const QUrl& source, const QUrl& destination);
// Moves it to a destination that must not exist; on failure logs
// "Error moving file from %1 to %2: %3".
bool brk_moveToURL(const QUrl& source, const QUrl& destination);

// File types, by MIME type: a full name ("image/gif") also matches its
// subtypes and aliases, and a media type with a wildcard ("video/*") every
// type of that media type. Answered from the shared MIME database by content
// and name for local files, by name for other URLs.
bool brk_pathExtensionMatchesAnyOfMimeTypes(const QUrl& url, const QStringList& mimeTypes);
bool brk_matchesAnyOfMimeTypes(const QUrl& url, const QStringList& mimeTypes);
bool brk_pathExtensionIsMovie(const QUrl& url);
bool brk_pathExtensionIsImage(const QUrl& url);
bool brk_pathExtensionIsGIF(const QUrl& url);

// The home folder the user database records for the process's real user
// (not $HOME); nothing when there is no entry.
std::optional<QUrl> brk_homeURLWithoutSandboxContainer();
// The home folder of the named user; empty when there is no such user.
QString homeFolderOfUser(const QString& name);

// The URL's text starts with "#" (a link to a slide of the same presentation).
bool brk_isAnchorLink(const QUrl& url);

} // namespace URLExtras

namespace BundleExtras {

// The program's identifier: its application data folder and notification
// names use it.
QString mainBundleIdentifier();
// The program's short version ("0.1.0"): the application version, or
// nothing when none is set.
std::optional<QString> brk_shortVersionString();

} // namespace BundleExtras

} // namespace sm
