#pragma once
// Where the asset cache keeps its files and what each file is called. Every
// file of an asset is named "<format prefix>_<file version>_<identifier>"
// plus an extension, inside one flat cache folder. The identifier stands for
// the asset's URL and is kept in the user's settings, so names survive
// restarts; the file version changes whenever a local source changes, so a
// changed file gets new cache files.
//
// Names are built only from the prefix, the version, the identifier and a
// checked extension: nothing taken from a URL can lead a name out of the
// cache folder. A name that would is not made at all.
//
// The dictionary from URL to identifier is pruned (pruneIdentifierMapping),
// so it stays a bounded record of recently used pictures, not of every one
// ever opened.
//
// AssetCacheV3 names every file written today; AssetCacheV2 names files left
// by earlier versions, which the cache moves to their current names when it
// finds them.

#include "model/AssetProvider.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace sm {

namespace AssetCacheNaming {
// The settings key of the dictionary from asset URL to identifier.
inline constexpr const char* identifierMappingKey = "zid.ozodoreduzod.assetCacheMapping";
// The dictionary keeps at most this many URLs, and none whose cache files
// are gone or have not been read for this many days.
inline constexpr qsizetype maximumIdentifierCount = 5000;
inline constexpr int unusedDaysBeforePruning = 90;
// The version of a source whose file attributes cannot be read.
inline constexpr const char* noVersioning = "no-versioning";

// The cache folder ($XDG_CACHE_HOME/<program>/Caches); not created here.
QString cacheDirectory();
// The extension a file name may carry: 1 to 10 ASCII letters or digits
// after the last dot of the URL's decoded last path segment; empty otherwise.
QString safePathExtension(const QUrl& url);
// The path of that file name inside the cache folder, when the name is a
// plain name of a direct child; nothing for anything else.
std::optional<QString> cacheFilePath(const QString& fileName);
// Drops from the dictionary every URL whose cache files are all gone, and
// every URL whose files were all last read more than unusedDaysBeforePruning
// days before now (its files are deleted too); beyond
// maximumIdentifierCount URLs the least recently read go as well, files
// and all. Identifiers handed out since the program started are kept.
// Answers how many URLs went. Done once when the asset cache starts and
// again whenever the dictionary grows past its bound.
qsizetype pruneIdentifierMapping(const QDateTime& now = QDateTime::currentDateTimeUtc());
} // namespace AssetCacheNaming

namespace AssetCacheV3 {
// "thumbnail", "original", "poster-image" or "formula".
QString prefixForFormat(AssetFormat format);
// The upper-case UUID that stands for the URL. Formula URLs (which hold the
// formula's text) get a UUID made from the URL itself, so typing formulas
// fills no settings; every other URL gets a random one, stored on first use.
QString cacheIdentifier(const QUrl& url, AssetFormat format);
// "<file number>-<modification seconds>" of a local file, else "no-versioning".
QString fileVersionIdentifier(const QUrl& url);
// The cache file of the asset in that format; for the full source of a local
// file, the file itself. Nothing when no safe name can be made.
std::optional<QUrl> cachingURLForFormat(const QUrl& url, AssetFormat format);
// Whether the cache folder holds any file of the format: none in a cache
// that was never filled or was emptied.
bool cacheHoldsFormat(AssetFormat format);
} // namespace AssetCacheV3

namespace AssetCacheV2 {
QString prefixForFormat(AssetFormat format);
QString cacheIdentifier(const QUrl& url, AssetFormat format);
QString fileVersionIdentifier(const QUrl& url);
// As the current name, but every format carries the source's extension.
std::optional<QUrl> cachingURLForFormat(const QUrl& url, AssetFormat format);
} // namespace AssetCacheV2

} // namespace sm
