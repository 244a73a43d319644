#pragma once
// The presentations the user opened lately, newest first, at most
// MaximumCount, kept in the user defaults under "RecentDocumentURLs" as
// absolute paths. Files that no longer exist are left out when the list is
// read (and dropped from the store). Each addition is also written to the
// desktop's shared list of recently used files, so that file choosers and
// file managers offer it (RecentlyUsedBookmarks).

#include "platform/UserDefaults.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace sm {

class RecentDocuments {
public:
    static constexpr qsizetype MaximumCount = 10;
    static inline const QString DefaultsKey = QStringLiteral("RecentDocumentURLs");

    // The desktop list is not written when bookmarksPath is empty.
    explicit RecentDocuments(UserDefaults& userDefaults, QString bookmarksPath);

    // Existing files only, newest first.
    QList<QUrl> recentDocumentURLs() const;
    // Moves the file to the front (adding it), keeps the newest ten.
    void noteNewRecentDocumentURL(const QUrl& url);
    void clear();

    const QString& bookmarksPath() const { return m_bookmarksPath; }

private:
    UserDefaults& m_userDefaults;
    QString m_bookmarksPath;
};

} // namespace sm
