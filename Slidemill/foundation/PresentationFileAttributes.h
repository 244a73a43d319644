#pragma once
// What the program remembers about a presentation file between runs, kept
// beside its text: theme, colour scheme, aspect ratio, identifier and date as
// extended attributes named "user." + "zid.ozodoreduzod.<Name>", and the
// thumbnail of the first slide in the program's cache folder under the
// file's identifier. (All attributes of a file share about 4 KB on ext4; a
// thumbnail there would crowd out the others.) This is the only code that
// knows those names and encodings.
//
// Nothing here reports a failure to the caller: a missing file, a read-only
// one or a file system without extended attributes read as "unset" and make
// writes do nothing. Only a failed thumbnail read is logged (warning level).
// The file's own bytes are never touched.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <limits>
#include <optional>

namespace sm::SlidemillAttributes {

// The attribute names, without the "user." prefix the file system needs.
inline const QString ThumbnailName = QStringLiteral("zid.ozodoreduzod.Thumbnail");
inline const QString AspectRatioName = QStringLiteral("zid.ozodoreduzod.AspectRatio");
inline const QString ThemeName = QStringLiteral("zid.ozodoreduzod.Theme");
inline const QString ColorSchemeName = QStringLiteral("zid.ozodoreduzod.ColorScheme");
inline const QString DateName = QStringLiteral("zid.ozodoreduzod.Date");
inline const QString IdentifierName = QStringLiteral("zid.ozodoreduzod.Identifier");
// The name on the file system: "user." + name.
QString fileSystemName(const QString& name);

// The aspect ratio of a file that has none: the largest signed 64-bit integer.
inline constexpr qint64 NotFound = std::numeric_limits<qint64>::max();

// PNG bytes of the first slide's thumbnail; nothing when there is none. The
// thumbnail is keyed by the file's identifier: without one there is none.
std::optional<QByteArray> slidemillThumbnail(const QUrl& url);
// Stores the bytes (nothing removes the thumbnail). A file without an
// identifier is given a new one first, so that the thumbnail can be found.
void setSlidemillThumbnail(const QUrl& url, const std::optional<QByteArray>& png);
// Where the thumbnail of a file with that identifier is kept.
QString thumbnailCachePath(const QString& identifier);

// 0 for 16:9, 1 for 4:3; NotFound when absent. The text is read as a decimal
// integer: leading white space and a sign allowed, reading stops at the first
// other character, no digits read as 0.
qint64 slidemillAspectRatio(const QUrl& url);
void setSlidemillAspectRatio(const QUrl& url, quint64 aspectRatio);

// The theme identifier (a lower-cased theme name, "zurich").
std::optional<QString> slidemillTheme(const QUrl& url);
void setSlidemillTheme(const QUrl& url, const QString& theme);

// The colour-scheme identifier ("scheme3").
std::optional<QString> slidemillVariant(const QUrl& url);
void setSlidemillVariant(const QUrl& url, const QString& variant);

// Whole seconds since 1970 (UTC); 1970-01-01 when absent.
QDateTime slidemillDate(const QUrl& url);
void setSlidemillDate(const QUrl& url, const QDateTime& date);

// The presentation identifier (an upper-case UUID); nothing removes it.
std::optional<QString> slidemillIdentifier(const QUrl& url);
void setSlidemillIdentifier(const QUrl& url, const std::optional<QString>& identifier);

// Reads integers the way the attribute texts are read (see slidemillAspectRatio).
qint64 integerValueOfText(const QString& text);

} // namespace sm::SlidemillAttributes
