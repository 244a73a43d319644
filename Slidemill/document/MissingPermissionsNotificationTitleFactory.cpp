/*
 * Reduces each URL to one of three kinds and lets the set of kinds choose the words of the
 * permission texts. The title is filled in two rounds, the noun into the verb phrase and that
 * phrase into the sentence, while the longer explanation takes only the noun.
 */
#include "document/MissingPermissionsNotificationTitleFactory.h"

#include "foundation/URLExtras.h"

namespace sm {

namespace {
const QString imageKind = QStringLiteral("image");
const QString movieKind = QStringLiteral("movie");
const QString otherKind = QStringLiteral("other");
} // namespace

QSet<QString> MissingPermissionsNotificationTitleFactory::fileTypesForUrls(const QList<QUrl>& urls) const
{
    QSet<QString> kinds;
    for (const QUrl& url : urls) {
        if (URLExtras::brk_pathExtensionIsImage(url))
            kinds.insert(imageKind);
        else if (URLExtras::brk_pathExtensionIsMovie(url))
            kinds.insert(movieKind);
        else
            kinds.insert(otherKind);
    }
    return kinds;
}

QString MissingPermissionsNotificationTitleFactory::fileTypeFromURLs(const QList<QUrl>& urls) const
{
    const QSet<QString> kinds = fileTypesForUrls(urls);
    // The list is counted, not the set: two images give a single kind but still need the plural.
    const bool plural = urls.size() >= 2;
    // The order of the tests matters. Once the other kind is ruled out, a set without movies can
    // only mean images, so an empty list reads "image". One image and one movie pass all three
    // tests and give "media".
    if (kinds.contains(otherKind))
        return plural ? QStringLiteral("files") : QStringLiteral("file");
    if (!kinds.contains(movieKind))
        return plural ? QStringLiteral("images") : QStringLiteral("image");
    if (!kinds.contains(imageKind))
        return plural ? QStringLiteral("movies") : QStringLiteral("movie");
    return QStringLiteral("media");
}

QString MissingPermissionsNotificationTitleFactory::slidemillActionFromURLs(const QList<QUrl>& urls) const
{
    return fileTypesForUrls(urls).contains(otherKind) ? QStringLiteral("open your %1") : QStringLiteral("display your %1");
}

QString MissingPermissionsNotificationTitleFactory::notificationTitleForURLsWithoutPermissions(const QList<QUrl>& urls) const
{
    // For two images, "display your %1" becomes "display your images" here, which then fills the
    // sentence below.
    const QString action = slidemillActionFromURLs(urls).arg(fileTypeFromURLs(urls));
    return QStringLiteral("To %1 Slidemill needs permission to access the folder where they are located").arg(action);
}

QString MissingPermissionsNotificationTitleFactory::permissionsExtendedExplanationWithURLs(const QList<QUrl>& urls) const
{
    return QStringLiteral("Slidemill does not have permission to read the %1 in this folder. To allow Slidemill to "
                          "display the images in this folder, simply click \u201CAllow Access\u201D. This permission "
                          "will be remembered for this folder, and Slidemill will not need to ask for it again.")
        .arg(fileTypeFromURLs(urls));
}

} // namespace sm
