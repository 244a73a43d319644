#pragma once
// Where an image written as «![alt](link)» lives: the link with its percent
// escapes normalised, a leading "~" expanded to the home folder, made
// absolute against the presentation's folder.

#include <QString>
#include <QUrl>

namespace sm {

// The absolute URL string of the image; the empty string for an empty link
// or one that forms no URL. A link whose escapes do not decode (a lone "%",
// escapes that are not UTF-8) is taken literally, its "%" escaped.
QString resolvedImagePath(const QString& link, const QUrl& baseURL);

} // namespace sm
