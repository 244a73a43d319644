/*
 * Getters and setters turn the URL into a local path and the name into its file-system form, then
 * read or write one text attribute; numbers and dates are converted to and from decimal text on
 * the way. The thumbnail takes a second step: the identifier attribute is read first, and a file
 * name made from it leads to the PNG in the cache folder. Thumbnails therefore depend on the
 * identifier staying the same.
 */
#include "foundation/PresentationFileAttributes.h"

#include "foundation/ExtendedAttributes.h"
#include "platform/Log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include <cerrno>
#include <cstdlib>

namespace sm::SlidemillAttributes {

namespace {

// A URL that is not a local file gives an empty path, which the helpers below treat as nothing to
// read or write.
QString pathOf(const QUrl& url) { return url.isLocalFile() ? url.toLocalFile() : QString(); }

std::optional<QString> readText(const QUrl& url, const QString& name)
{
    const QString path = pathOf(url);
    if (path.isEmpty())
        return std::nullopt;
    return ExtendedAttributes::readText(path, fileSystemName(name));
}

void writeText(const QUrl& url, const QString& name, const QString& value)
{
    const QString path = pathOf(url);
    if (!path.isEmpty())
        ExtendedAttributes::writeText(path, fileSystemName(name), value); // failures ignored
}

void removeAttribute(const QUrl& url, const QString& name)
{
    const QString path = pathOf(url);
    if (!path.isEmpty())
        ExtendedAttributes::remove(path, fileSystemName(name)); // failures ignored
}

// A file name for the identifier: the identifier itself when it is a plain
// token (a UUID is), else a digest, so no attribute text can leave the folder.
QString cacheKey(const QString& identifier)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9-]{1,64}$"));
    if (plain.match(identifier).hasMatch())
        return identifier;
    return QString::fromLatin1(QCryptographicHash::hash(identifier.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

QString fileSystemName(const QString& name) { return QStringLiteral("user.") + name; }

qint64 integerValueOfText(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    errno = 0;
    // strtoll: leading white space, optional sign, digits, saturating.
    return std::strtoll(bytes.constData(), nullptr, 10);
}

QString thumbnailCachePath(const QString& identifier)
{
    // The path depends on the identifier alone, so files that carry the same identifier share one
    // thumbnail.
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/PresentationThumbnails/")
        + cacheKey(identifier) + QStringLiteral(".png");
}

std::optional<QByteArray> slidemillThumbnail(const QUrl& url)
{
    const auto identifier = slidemillIdentifier(url);
    if (!identifier || identifier->isEmpty())
        return std::nullopt;
    QFile file(thumbnailCachePath(*identifier));
    if (!file.exists())
        return std::nullopt; // absent: not an error
    if (!file.open(QIODevice::ReadOnly)) {
        logWarning(QStringLiteral("Warning: could not read data for slidemill thumbnail: %1").arg(file.errorString()));
        return std::nullopt;
    }
    return file.readAll();
}

void setSlidemillThumbnail(const QUrl& url, const std::optional<QByteArray>& png)
{
    auto identifier = slidemillIdentifier(url);
    // No bytes means delete: the cached picture goes, but the file keeps its identifier.
    if (!png) {
        if (identifier && !identifier->isEmpty())
            QFile::remove(thumbnailCachePath(*identifier));
        return;
    }
    if (!identifier || identifier->isEmpty()) {
        // Checked before an identifier is made, so nothing is attempted for a remote URL or a file
        // that does not exist.
        if (pathOf(url).isEmpty() || !QFile::exists(pathOf(url)))
            return;
        setSlidemillIdentifier(url, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        // Writing an attribute reports no failure, so reading it back is how this code learns
        // whether the identifier was stored. Without that check a picture could be cached under a
        // key that no later read would find.
        identifier = slidemillIdentifier(url);
        if (!identifier || identifier->isEmpty())
            return; // no extended attributes here: nowhere to key the thumbnail
    }
    const QString path = thumbnailCachePath(*identifier);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile replaces the old picture only at commit(), so a failed write keeps the previous
    // thumbnail and a reader does not meet half a PNG.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(*png);
        file.commit(); // failures ignored
    }
}

qint64 slidemillAspectRatio(const QUrl& url)
{
    const auto text = readText(url, AspectRatioName);
    // Stored text at or above the largest signed 64-bit value also reads as NotFound, because the
    // conversion stops at that limit. The setter accepts such values, since its parameter is
    // unsigned.
    return text ? integerValueOfText(*text) : NotFound;
}

void setSlidemillAspectRatio(const QUrl& url, quint64 aspectRatio)
{
    writeText(url, AspectRatioName, QString::number(aspectRatio));
}

std::optional<QString> slidemillTheme(const QUrl& url) { return readText(url, ThemeName); }
// The text is stored as given; no lower-casing happens here.
void setSlidemillTheme(const QUrl& url, const QString& theme) { writeText(url, ThemeName, theme); }

std::optional<QString> slidemillVariant(const QUrl& url) { return readText(url, ColorSchemeName); }
void setSlidemillVariant(const QUrl& url, const QString& variant) { writeText(url, ColorSchemeName, variant); }

QDateTime slidemillDate(const QUrl& url)
{
    const auto text = readText(url, DateName);
    // Reading stops at the decimal point, so the milliseconds that setSlidemillDate() writes are
    // dropped.
    return QDateTime::fromSecsSinceEpoch(text ? integerValueOfText(*text) : 0, Qt::UTC);
}

void setSlidemillDate(const QUrl& url, const QDateTime& date)
{
    // 1500 ms is written as "1.500" and comes back as 1 second. QString::number uses a point
    // whatever the locale, which the integer reading relies on.
    writeText(url, DateName, QString::number(double(date.toMSecsSinceEpoch()) / 1000.0, 'f', 3));
}

std::optional<QString> slidemillIdentifier(const QUrl& url) { return readText(url, IdentifierName); }

void setSlidemillIdentifier(const QUrl& url, const std::optional<QString>& identifier)
{
    // A new or removed identifier does not move or delete the cached thumbnail; the picture stays
    // under the old key, where this file no longer finds it.
    if (identifier)
        writeText(url, IdentifierName, *identifier);
    else
        removeAttribute(url, IdentifierName);
}

} // namespace sm::SlidemillAttributes
