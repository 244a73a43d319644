#pragma once
// The user texts about media files in folders the program was never granted:
// the notification bar's title and the explanation the folder panel shows.
// Nouns and verbs follow the kinds of the files named: images, movies, both
// ("media"), or anything else ("files"). It has no state.

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

namespace sm {

class MissingPermissionsNotificationTitleFactory {
public:
    // "image", "movie" or "other" for each URL, by its file type.
    QSet<QString> fileTypesForUrls(const QList<QUrl>& urls) const;
    // "file"/"files" when any is neither image nor movie, else "image"/
    // "images", "movie"/"movies", or "media" for both; the plural from two
    // URLs on (duplicates count).
    QString fileTypeFromURLs(const QList<QUrl>& urls) const;
    // "open your %1" when any is neither image nor movie, else "display your %1".
    QString slidemillActionFromURLs(const QList<QUrl>& urls) const;
    // "To display your images Slidemill needs permission to access the folder
    // where they are located"
    QString notificationTitleForURLsWithoutPermissions(const QList<QUrl>& urls) const;
    // What the folder panel shows.
    QString permissionsExtendedExplanationWithURLs(const QList<QUrl>& urls) const;
};

} // namespace sm
