/*
 * Keeps the opened files as one list of paths in the user defaults, read anew on each call instead
 * of being cached here.
 */
#include "desktop/RecentDocuments.h"

#include "desktop/RecentlyUsedBookmarks.h"

#include <QFileInfo>

namespace sm {

RecentDocuments::RecentDocuments(UserDefaults& userDefaults, QString bookmarksPath)
    : m_userDefaults(userDefaults)
    , m_bookmarksPath(std::move(bookmarksPath))
{
}

QList<QUrl> RecentDocuments::recentDocumentURLs() const
{
    const QStringList stored = m_userDefaults.value(DefaultsKey).toStringList();
    QStringList kept;
    QList<QUrl> urls;
    for (const QString& path : stored) {
        if (!QFileInfo(path).isFile() || kept.contains(path))
            continue;
        kept << path;
        urls << QUrl::fromLocalFile(path);
        if (kept.size() == MaximumCount)
            break;
    }
    // Written back only when a path was dropped, so an ordinary read leaves the store untouched.
    if (kept != stored)
        const_cast<UserDefaults&>(m_userDefaults).setValue(DefaultsKey, kept);
    return urls;
}

void RecentDocuments::noteNewRecentDocumentURL(const QUrl& url)
{
    if (!url.isLocalFile())
        return;
    const QString path = QFileInfo(url.toLocalFile()).absoluteFilePath();
    QStringList stored = m_userDefaults.value(DefaultsKey).toStringList();
    // Removing before prepending moves a known path instead of doubling it: noting c in a, b, c
    // gives c, a, b. An eleventh path pushes out the oldest.
    stored.removeAll(path);
    stored.prepend(path);
    while (stored.size() > MaximumCount)
        stored.removeLast();
    m_userDefaults.setValue(DefaultsKey, stored);
    if (!m_bookmarksPath.isEmpty())
        RecentlyUsedBookmarks::addFile(m_bookmarksPath, path);
}

// Empties only our own list; the desktop's shared one keeps its entries.
void RecentDocuments::clear() { m_userDefaults.removeValue(DefaultsKey); }

} // namespace sm
