#pragma once
// The one keeper of folder grants. A presentation names images and movies by
// path, often outside the folder it lives in. Linux has no application
// sandbox, so a file can be read exactly when it exists and the process may
// read it; what the user grants through the open panel is still remembered
// (a folder and everything below it), so the document can tell which of its
// media files lack permission, ask once, and reload on the notification.
//
// Grants are "path records" (a granted folder's path and identity) kept in the
// user defaults under "zid.ozodoreduzod.sandboxBookmarksDictionary", keyed by
// the granted path. A record resolves when its folder still exists; a record
// whose folder was replaced by another one at the same path is stale and is
// rewritten on the lookup that resolves it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <optional>

class QObject;

namespace sm {

class NotificationCenter;
class UserDefaults;

inline constexpr char SandboxURLAccessChangedNotification[] = "SandboxURLAccessChangedNotification";

// What the file system says about a path. Reached from worker threads.
struct PathStatus {
    bool exists = false;
    bool readable = false;
};
using PathProbe = std::function<PathStatus(const QString& path)>;

// What the folder panel is asked to show: the folder it starts in, the
// message that says why, and the window it belongs to (null: none).
struct FolderAccessRequest {
    QString startFolder;
    QString message;
    QObject* window = nullptr;
};
// Called with the chosen folder when the user confirms (empty when nothing
// was selected), with nothing when the user cancels.
using FolderAccessCompletion = std::function<void(const std::optional<QString>& chosenFolder)>;
// Shows the panel and calls the completion once, when the user answers.
// The widget toolkit provides the real one; the keeper only asks.
using FolderAccessPanel = std::function<void(const FolderAccessRequest& request, FolderAccessCompletion completion)>;

class SandboxURLAccess {
public:
    static constexpr char bookmarksDictionaryKey[] = "zid.ozodoreduzod.sandboxBookmarksDictionary";
    static constexpr char bookmarksArrayKey[] = "zid.ozodoreduzod.sandbox_bookmarks";
    static constexpr char lastRootDirectoryKey[] = "LastOpenFolder";
    static constexpr char panelPrompt[] = "Allow Access";
    // How long a caller waits for a record to resolve; a path on a hung
    // network mount must not freeze the window.
    static constexpr std::chrono::milliseconds resolutionTimeout{250};

    // The process-wide keeper over the standard user defaults and the
    // default notification centre; created on first use.
    static SandboxURLAccess& sharedInstance();

    // A keeper over the given stores. The probe answers existence and
    // readability (the real file system when empty). Converts the older
    // array of records at once.
    SandboxURLAccess(UserDefaults& defaults, NotificationCenter& center, PathProbe probe = {}, FolderAccessPanel panel = {});
    SandboxURLAccess(const SandboxURLAccess&) = delete;
    SandboxURLAccess& operator=(const SandboxURLAccess&) = delete;

    // True when a file or folder exists at the URL's path and the process
    // can read it. A grant cannot make an unreadable file readable here.
    bool canAccessURL(const QUrl& url) const;

    // Stores a record for the URL unless a stored grant already covers it.
    void storeBookmarkForURL(const QUrl& url);

    // There is no scoped access to open or close on Linux: both do nothing,
    // and cost nothing, for the media elements that call them.
    void startAccessingURL(const QUrl& url) const;
    void stopAccessingURL(const QUrl& url) const;

    // The panel askForPermissionToAccessPaths shows; none until set (the
    // program's windowed start-up sets the toolkit's).
    void setFolderAccessPanel(FolderAccessPanel panel) { m_panel = std::move(panel); }

    // Asks the user for a folder with the panel on the window, starting at
    // the deepest folder common to the URLs. A confirmed choice is stored as
    // a grant and "SandboxURLAccessChangedNotification" is posted on the main
    // queue. Nothing happens for an empty list; without a panel the request
    // is logged as an error and nothing is asked.
    void askForPermissionToAccessPaths(const QList<QUrl>& urls, const QString& message, QObject* window);

    // The resolved URL of the grant covering the URL: a grant covers its own
    // path and every path below it, compared by whole components and case.
    std::optional<QUrl> bookmarkedURLForURL(const QUrl& url) const;

    // Resolves a record, waiting at most resolutionTimeout; nothing for no
    // data, a record that does not resolve, or one that is late.
    std::optional<QUrl> URLByResolvingBookmarkData(const QByteArray& data) const;

    // Makes the URL's record and stores it under the URL's path; a record
    // that cannot be made removes the entry.
    void storeBookmarkDataForURL(const QUrl& url);

    QVariantMap bookmarkDataDictionary() const;
    void setBookmarkDataDictionary(const QVariantMap& dictionary);

    // Converts the older array of records to the dictionary and removes it.
    void migrateBookmarkArrayToDictionary();

    // The record for a path, or nothing when there is no such file or folder
    // (the reason in *error).
    static std::optional<QByteArray> makeBookmarkData(const QString& path, QString* error = nullptr);

private:
    struct Resolution {
        std::optional<QUrl> url;
        bool stale = false;
        QString error;
    };
    static Resolution resolve(const QByteArray& data, const PathProbe& probe);
    void writeBookmarkDataForURL(const QUrl& url) const;

    UserDefaults& m_defaults;
    NotificationCenter& m_center;
    PathProbe m_probe;
    FolderAccessPanel m_panel;
};

// The key under which a URL's grant is stored: its path with "." and ".."
// resolved and no trailing "/", case kept. Empty for a URL that is not a
// file URL.
QString sandboxKeyForURL(const QUrl& url);

// True when the grant stored under key covers path: the same path, or one
// below it (whole components: "/talks" does not cover "/talks2").
bool sandboxKeyCoversPath(const QString& key, const QString& path);

} // namespace sm
