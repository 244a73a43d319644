/*
 * Gives every asset its file name in the cache folder and keeps the stored dictionary of
 * identifiers within bounds. A name joins a format prefix, a version taken from the source file
 * and an identifier with underscores; a local source is used in place and gets no such name.
 * Formula identifiers are computed from the URL, the others are random and kept in the user
 * defaults. cacheIdentifier() updates that dictionary under mappingMutex(), and pruning, which
 * also deletes the files of entries it drops, runs under the same lock.
 */
#include "rendering/assets/AssetCacheNaming.h"

#include "model/AssetProvider.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace sm {

namespace {

// Formula identifiers are made from their URL within this namespace, so the
// same formula and colour always give the same name.
const QUuid formulaNamespace = QUuid::fromString(QStringLiteral("{6f1c2a9e-6a55-4b6e-9c1f-6d7b0c8e2a31}"));
constexpr int maximumExtensionLength = 10;

QString identifierText(const QUuid& uuid) { return uuid.toString(QUuid::WithoutBraces).toUpper(); }

// Guards the dictionary's read-modify-write and what belongs with it.
std::mutex& mappingMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Identifiers handed out by this process: in use, so never pruned, even
// before their files exist.
QSet<QString>& identifiersInUse()
{
    static QSet<QString> identifiers;
    return identifiers;
}

// The dictionary is pruned again once it has grown by a tenth of its bound
// since the last pruning.
qsizetype& nextPruningSize()
{
    static qsizetype size = AssetCacheNaming::maximumIdentifierCount;
    return size;
}

// The identifier a cache file name ends in: "<prefix>_<version>_<ID>[.ext]".
QString identifierOfCacheFileName(const QString& name)
{
    // "poster-image_12-34_AB-CD.png" gives "AB-CD". The last underscore is the right one because
    // neither an identifier nor an extension contains any. Without a dot indexOf() returns -1, and
    // left(-1) keeps the whole rest.
    const qsizetype underscore = name.lastIndexOf(QLatin1Char('_'));
    if (underscore < 0)
        return {};
    const QString rest = name.mid(underscore + 1);
    return rest.left(rest.indexOf(QLatin1Char('.')));
}

// The caller must hold mappingMutex(). It isn't recursive, which is why cacheIdentifier() calls
// this function and not pruneIdentifierMapping(), which would lock it a second time.
qsizetype pruneLocked(const QDateTime& now)
{
    auto& defaults = UserDefaults::standard();
    const QString mappingKey = QString::fromLatin1(AssetCacheNaming::identifierMappingKey);
    const QVariantMap mapping = defaults.dictionaryForKey(mappingKey);
    if (mapping.isEmpty())
        return 0;

    // Every cache file by identifier, with the time it was last read (or
    // written, whichever is later).
    struct Files {
        QStringList paths;
        qint64 lastUse = 0;
    };
    QHash<QString, Files> files;
    const QString folder = AssetCacheNaming::cacheDirectory();
    // QDir::System brings in dangling symbolic links, which AssetCache counts as present
    // thumbnails. Without it their entries would seem to have no files.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden)) {
        const QString identifier = identifierOfCacheFileName(name);
        if (identifier.isEmpty())
            continue;
        Files& entry = files[identifier];
        const QString path = folder + QLatin1Char('/') + name;
        entry.paths << path;
        struct stat status { };
        // An identifier is as recent as its latest file: a poster read at 500 and a thumbnail
        // written at 900 give 900. lstat() takes the times of a link itself, so a dangling one has
        // them too.
        if (::lstat(QFile::encodeName(path).constData(), &status) == 0)
            entry.lastUse = std::max({entry.lastUse, qint64(status.st_atim.tv_sec), qint64(status.st_mtim.tv_sec)});
    }

    const qint64 unusedBefore = now.toSecsSinceEpoch() - qint64(AssetCacheNaming::unusedDaysBeforePruning) * 24 * 60 * 60;
    QVariantMap kept;
    std::vector<std::pair<qint64, QString>> keptByUse; // (last use, URL)
    QStringList unusedFiles;
    // The loop goes over the dictionary and not over the files, so files with an identifier that
    // isn't in it, such as those of formulas, are left alone.
    for (auto it = mapping.begin(); it != mapping.end(); ++it) {
        const QString identifier = it.value().toString();
        const auto found = files.constFind(identifier);
        const bool inUse = identifiersInUse().contains(identifier);
        if (!inUse && found == files.constEnd())
            continue; // its files are gone
        if (!inUse && found->lastUse < unusedBefore) {
            unusedFiles << found->paths;
            continue;
        }
        kept.insert(it.key(), it.value());
        // An entry in use may have no files yet, and found is then the end iterator, so it is read
        // for other entries only. Entries in use aren't candidates for the bound either, so the
        // dictionary can stay larger than it.
        if (!inUse)
            keptByUse.emplace_back(found->lastUse, it.key());
    }
    // Beyond the bound, the least recently used go first.
    std::sort(keptByUse.begin(), keptByUse.end());
    for (const auto& [lastUse, url] : keptByUse) {
        if (kept.size() <= AssetCacheNaming::maximumIdentifierCount)
            break;
        // The paths are fetched through the entry in kept, so this has to come before its removal.
        unusedFiles << files.value(kept.value(url).toString()).paths;
        kept.remove(url);
    }
    // unlink() removes a symbolic link itself and leaves its target in place.
    for (const QString& path : unusedFiles)
        ::unlink(QFile::encodeName(path).constData());
    // With a bound of 500, keeping 300 entries leaves the next pruning at 500, while keeping 500
    // moves it to 550. The margin avoids a scan of the folder for each new identifier once the
    // dictionary is full.
    nextPruningSize() = std::max(AssetCacheNaming::maximumIdentifierCount, kept.size() + AssetCacheNaming::maximumIdentifierCount / 10);
    const qsizetype dropped = mapping.size() - kept.size();
    if (dropped > 0)
        defaults.setValue(mappingKey, kept);
    return dropped;
}

std::optional<QUrl> cachingURL(const QUrl& url, AssetFormat format, const QString& extension)
{
    // AssetCacheV2 comes here directly, so the rule for local sources is needed here as well as in
    // AssetCacheV3.
    if (format == AssetFormat::Source && url.isLocalFile())
        return url;
    QString name = AssetCacheV3::prefixForFormat(format) + QLatin1Char('_') + AssetCacheV3::fileVersionIdentifier(url)
                   + QLatin1Char('_') + AssetCacheV3::cacheIdentifier(url, format);
    if (!extension.isEmpty())
        name += QLatin1Char('.') + extension;
    const auto path = AssetCacheNaming::cacheFilePath(name);
    if (!path)
        return std::nullopt;
    return QUrl::fromLocalFile(*path);
}

} // namespace

namespace AssetCacheNaming {

QString cacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Caches");
}

QString safePathExtension(const QUrl& url)
{
    // The path is split while still encoded, so an escaped slash doesn't count as a separator:
    // "/a/b%2Fc.png" has the last segment "b%2Fc.png".
    const QString encodedPath = url.path(QUrl::FullyEncoded);
    QStringView segment = QStringView(encodedPath).mid(encodedPath.lastIndexOf(QLatin1Char('/')) + 1);
    // A fully encoded path is ASCII: without a percent sign its last
    // segment reads as it stands, and a deck of many pictures asks often.
    QString decoded;
    if (segment.contains(QLatin1Char('%'))) {
        // segment is a view and doesn't own its text, so decoded is declared outside this block to
        // live as long as it does.
        decoded = QUrl::fromPercentEncoding(segment.toUtf8());
        segment = decoded;
    }
    const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    const QStringView extension = segment.mid(dot + 1);
    if (extension.isEmpty() || extension.size() > maximumExtensionLength)
        return {};
    // With ASCII letters and digits alone, an extension can bring neither a slash into the file
    // name nor an underscore, which identifierOfCacheFileName() depends on.
    for (QChar c : extension) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
        if (!ok)
            return {};
    }
    return extension.toString();
}

std::optional<QString> cacheFilePath(const QString& fileName)
{
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..")
        || fileName.contains(QLatin1Char('/')) || fileName.contains(QChar(0)))
        return std::nullopt;
    // Both sides of the comparison below need the same normal form: absolutePath() comes back
    // without redundant separators or dots, so the folder is cleaned first.
    const QString folder = QDir::cleanPath(cacheDirectory());
    const QString path = folder + QLatin1Char('/') + fileName;
    if (QFileInfo(path).absolutePath() != folder)
        return std::nullopt;
    return path;
}

qsizetype pruneIdentifierMapping(const QDateTime& now)
{
    const std::lock_guard lock(mappingMutex());
    return pruneLocked(now);
}

} // namespace AssetCacheNaming

namespace AssetCacheV3 {

QString prefixForFormat(AssetFormat format)
{
    switch (format) {
    case AssetFormat::Thumbnail:
        return QStringLiteral("thumbnail");
    case AssetFormat::Poster:
        return QStringLiteral("poster-image");
    case AssetFormat::Formula:
        return QStringLiteral("formula");
    case AssetFormat::Source:
        break;
    }
    return QStringLiteral("original");
}

QString cacheIdentifier(const QUrl& url, AssetFormat format)
{
    const QString key = url.toString(QUrl::FullyEncoded);
    // A version 5 UUID is a hash of namespace and key, so formulas need no dictionary entry and no
    // lock.
    if (format == AssetFormat::Formula)
        return identifierText(QUuid::createUuidV5(formulaNamespace, key));
    auto& defaults = UserDefaults::standard();
    const QString mappingKey = QString::fromLatin1(AssetCacheNaming::identifierMappingKey);
    // Held from the read to the write: otherwise two threads could each add a URL to the same old
    // dictionary, and the later write would lose the other's entry.
    const std::lock_guard lock(mappingMutex());
    QVariantMap mapping = defaults.dictionaryForKey(mappingKey);
    const QString stored = mapping.value(key).toString();
    if (!stored.isEmpty()) {
        identifiersInUse().insert(stored);
        return stored;
    }
    const QString identifier = identifierText(QUuid::createUuid());
    // Marked before the pruning below, which would otherwise find an entry without files and drop
    // it at once.
    identifiersInUse().insert(identifier);
    mapping.insert(key, identifier);
    // Stored before pruning, because pruneLocked() reads the dictionary afresh from the defaults.
    defaults.setValue(mappingKey, mapping);
    if (mapping.size() > nextPruningSize())
        pruneLocked(QDateTime::currentDateTimeUtc());
    return identifier;
}

QString fileVersionIdentifier(const QUrl& url)
{
    // stat() follows links, so the version is that of the file pointed to. Inode 12 modified at
    // second 3400 gives "12-3400"; a replaced file gets a new version and thus new cache names.
    // Web sources and files that can't be examined share the fixed text.
    struct stat attributes { };
    if (!url.isLocalFile() || ::stat(QFile::encodeName(url.toLocalFile()).constData(), &attributes) != 0)
        return QString::fromLatin1(AssetCacheNaming::noVersioning);
    return QStringLiteral("%1-%2")
        .arg(static_cast<qulonglong>(attributes.st_ino))
        .arg(static_cast<qulonglong>(attributes.st_mtim.tv_sec));
}

std::optional<QUrl> cachingURLForFormat(const QUrl& url, AssetFormat format)
{
    // A local source is its own file: no cache name, and no extension to find.
    if (format == AssetFormat::Source && url.isLocalFile())
        return url;
    QString extension;
    if (format == AssetFormat::Source)
        extension = AssetCacheNaming::safePathExtension(url);
    else if (format == AssetFormat::Formula)
        extension = QStringLiteral("pdf");
    else
        extension = QStringLiteral("png");
    return cachingURL(url, format, extension);
}

bool cacheHoldsFormat(AssetFormat format)
{
    const QStringList pattern{prefixForFormat(format) + QStringLiteral("_*")};
    // Any file of the format will do, whatever its URL. Without QDir::System dangling links aren't
    // listed, so a thumbnail that is just such a link doesn't count.
    return !QDir(AssetCacheNaming::cacheDirectory()).entryList(pattern, QDir::Files).isEmpty();
}

} // namespace AssetCacheV3

namespace AssetCacheV2 {

QString prefixForFormat(AssetFormat format) { return AssetCacheV3::prefixForFormat(format); }
// Identifier and version are shared with the current naming, so a file of the previous naming can
// be found through the same dictionary entry.
QString cacheIdentifier(const QUrl& url, AssetFormat format) { return AssetCacheV3::cacheIdentifier(url, format); }
QString fileVersionIdentifier(const QUrl& url) { return AssetCacheV3::fileVersionIdentifier(url); }

std::optional<QUrl> cachingURLForFormat(const QUrl& url, AssetFormat format)
{
    return cachingURL(url, format, AssetCacheNaming::safePathExtension(url));
}

} // namespace AssetCacheV2

} // namespace sm
