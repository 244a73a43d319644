/*
 * Pins down how an asset's URL becomes a file name in the cache folder: format, version,
 * identifier and extension, the first three joined by underscores. Identifiers of web and local
 * pictures are stored in a mapping in the user defaults, keyed by the encoded URL, while formulas
 * do without an entry. The last test ages files on disk and checks which entries pruning drops,
 * and that their files go too. The cache folder and the defaults are shared by the tests of a
 * process, so tests that count entries use fresh URLs or compare with the count before.
 */
#include "rendering/assets/AssetCacheNaming.h"
#include "model/AssetProvider.h"
#include "platform/UserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <sys/time.h>

using namespace sm;

namespace {

// Upper-case hexadecimal in groups of 8-4-4-4-12, without braces; the anchors reject anything
// before or after it. newIdentifier() below makes the same shape.
const QRegularExpression identifierPattern(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));

// Cleaned so that it can be compared as plain text with the path QFileInfo reports: no doubled or
// trailing separators.
QString cacheFolder() { return QDir::cleanPath(AssetCacheNaming::cacheDirectory()); }

// A URL without a cache name gives "(none)", so a failed comparison prints something readable and
// an empty optional is not dereferenced.
QString nameOf(const QUrl& url, AssetFormat format)
{
    const auto cached = AssetCacheV3::cachingURLForFormat(url, format);
    return cached ? QFileInfo(cached->toLocalFile()).fileName() : QStringLiteral("(none)");
}

// The assertion leaves only this helper, not the test that called it, so a test goes on after a
// failure here.
void setModificationTime(const QString& path, time_t seconds)
{
    // The first entry is the access time, the second the modification time. Whole seconds with no
    // microseconds keep the number in the version predictable.
    const struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
}

} // namespace

TEST(AssetCacheNaming, FolderSitsBesideThePresentationThumbnails)
{
    // Only the two ends of the path are fixed: the environment's cache home in front and the
    // folder's own name at the back. What lies between is left open.
    EXPECT_TRUE(AssetCacheNaming::cacheDirectory().endsWith(QStringLiteral("/Caches")));
    EXPECT_TRUE(AssetCacheNaming::cacheDirectory().startsWith(qEnvironmentVariable("XDG_CACHE_HOME")));
}

TEST(AssetCacheNaming, NamesByFormat)
{
    const QUrl image(QStringLiteral("https://example.org/pictures/cat.jpg"));
    const QString id = AssetCacheV3::cacheIdentifier(image, AssetFormat::Thumbnail);
    ASSERT_TRUE(identifierPattern.match(id).hasMatch()) << id.toStdString();

    // Thumbnails and posters are PNG whatever the URL ends in; the source keeps its own extension.
    // The last two rows have none: the dot in "dir.d" belongs to a folder, and the trailing dot of
    // "x." leaves neither an extension nor a dot in the name.
    struct Row {
        QUrl url;
        AssetFormat format;
        QString expected; // "ID" stands for the URL's identifier
    } rows[] = {
        {image, AssetFormat::Thumbnail, QStringLiteral("thumbnail_no-versioning_ID.png")},
        {image, AssetFormat::Source, QStringLiteral("original_no-versioning_ID.jpg")},
        {image, AssetFormat::Poster, QStringLiteral("poster-image_no-versioning_ID.png")},
        {QUrl(QStringLiteral("https://example.org/picture")), AssetFormat::Source, QStringLiteral("original_no-versioning_ID")},
        {QUrl(QStringLiteral("https://example.org/dir.d/x.")), AssetFormat::Source, QStringLiteral("original_no-versioning_ID")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url.toString().toStdString() + " format " + std::to_string(int(row.format)));
        QString expected = row.expected;
        // The identifier is only known at run time. The replacement hits each capital "ID" in the
        // string, so the rest of an expected name must not contain one.
        expected.replace(QStringLiteral("ID"), AssetCacheV3::cacheIdentifier(row.url, row.format));
        EXPECT_EQ(nameOf(row.url, row.format), expected);
    }
}

TEST(AssetCacheNaming, FormulasGetANameBasedIdentifierAndNoSetting)
{
    // "%5E" is an encoded caret, so the two formulas differ only in their exponent. Asking twice
    // must give one name, and with no stored entry to fall back on, the identifier has to follow
    // from the URL itself.
    const QUrl formula(QStringLiteral("file:///ff000000-x%5E2"));
    const QString name = nameOf(formula, AssetFormat::Formula);
    EXPECT_TRUE(name.startsWith(QStringLiteral("formula_no-versioning_"))) << name.toStdString();
    EXPECT_TRUE(name.endsWith(QStringLiteral(".pdf")));
    EXPECT_EQ(nameOf(formula, AssetFormat::Formula), name);
    EXPECT_NE(nameOf(QUrl(QStringLiteral("file:///ff000000-x%5E3")), AssetFormat::Formula), name);
    const auto mapping = UserDefaults::standard().dictionaryForKey(QString::fromLatin1(AssetCacheNaming::identifierMappingKey));
    // The mapping's keys are fully encoded URLs. Looking up another spelling would find nothing
    // even if an entry had been made, and the check would prove nothing.
    EXPECT_FALSE(mapping.contains(formula.toString(QUrl::FullyEncoded)));
}

// What tells a cold cache: no file of the format, whatever else it holds.
TEST(AssetCacheNaming, TheCacheHoldsAFormatOnceAFileOfItIsThere)
{
    // A cache folder of its own: the process's shared one holds what the
    // other tests of this process have cached.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray sharedHome = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path()));
    // Runs on an early return from a failed assertion as well; otherwise later tests would use a
    // folder that is gone. Declared after the temporary folder, it restores the variable before
    // that folder is deleted.
    const auto restore = qScopeGuard([&] { qputenv("XDG_CACHE_HOME", sharedHome); });
    // Has to come after the variable is changed, since the path is worked out here and kept in the
    // QDir.
    QDir folder(cacheFolder());
    EXPECT_FALSE(AssetCacheV3::cacheHoldsFormat(AssetFormat::Formula)) << "no folder yet";
    // Opening a file for writing does not create its folder, so the folder is made before the
    // first touch.
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    // Leaves an empty file: the name alone decides whether a format is held, not the content.
    const auto touch = [](const QUrl& url) {
        QFile file(url.toLocalFile());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    };
    touch(*AssetCacheV3::cachingURLForFormat(QUrl(QStringLiteral("https://example.com/a.png")), AssetFormat::Thumbnail));
    EXPECT_FALSE(AssetCacheV3::cacheHoldsFormat(AssetFormat::Formula));
    EXPECT_TRUE(AssetCacheV3::cacheHoldsFormat(AssetFormat::Thumbnail));
    touch(*AssetCacheV3::cachingURLForFormat(QUrl(QStringLiteral("file:///ff000000-x%5E2")), AssetFormat::Formula));
    EXPECT_TRUE(AssetCacheV3::cacheHoldsFormat(AssetFormat::Formula));
}

TEST(AssetCacheNaming, TheSourceOfALocalFileIsTheFileItself)
{
    // Nothing is copied into the cache for a local source, so the URL comes back unchanged under
    // both naming schemes. An empty optional would compare unequal and fail as well.
    const QUrl local = QUrl::fromLocalFile(QStringLiteral("/home/someone/talk/cat.png"));
    EXPECT_EQ(AssetCacheV3::cachingURLForFormat(local, AssetFormat::Source), local);
    EXPECT_EQ(AssetCacheV2::cachingURLForFormat(local, AssetFormat::Source), local);
}

TEST(AssetCacheNaming, HostileURLsStayInsideTheFolder)
{
    // The rule is about an extension's shape, not about known picture types: "sh" is kept, while
    // forty letters, non-ASCII letters and dots are dropped. "x.ph%2Fp" decodes to "x.ph/p", whose
    // last segment "p" has no extension. The query and fragment of the last row play no part, so
    // "gif" remains.
    struct Row {
        const char* url;
        const char* extension; // of the format-1 name; "" for none
    } rows[] = {
        {"https://example.org/%2F..%2Fx", ""},
        {"https://example.org/a.%2E%2E", ""},
        {"https://example.org/x.png%00.sh", "sh"},
        {"https://example.org/x.abcdefghijabcdefghijabcdefghijabcdefghij", ""},
        {"https://example.org/x.ph%2Fp", ""},
        {"https://example.org/x.", ""},
        {"https://example.org/bild.%C3%A4%C3%B6", ""},
        {"https://example.org/..", ""},
        {"https://example.org/x.gif?a=../../b.sh#..", "gif"},
    };
    for (const auto& row : rows) {
        const QUrl url(QString::fromUtf8(row.url));
        SCOPED_TRACE(row.url);
        for (AssetFormat format : {AssetFormat::Thumbnail, AssetFormat::Source, AssetFormat::Poster, AssetFormat::Formula}) {
            for (const auto& cached : {AssetCacheV3::cachingURLForFormat(url, format),
                                       AssetCacheV2::cachingURLForFormat(url, format)}) {
                // Asserted, not expected, because the next line dereferences it.
                ASSERT_TRUE(cached.has_value());
                const QFileInfo info(cached->toLocalFile());
                // An encoded slash or dot that got through into the name would show up here as
                // another folder.
                EXPECT_EQ(info.absolutePath(), cacheFolder());
                EXPECT_FALSE(info.fileName().contains(QLatin1String("..")));
            }
        }
        EXPECT_EQ(QFileInfo(AssetCacheV3::cachingURLForFormat(url, AssetFormat::Source)->toLocalFile()).suffix(),
                  QString::fromUtf8(row.extension));
    }
}

// The extension is that of the path's last segment as decoded: a percent
// sign may hide its dot or its letters; a dot in a folder's name is none.
TEST(AssetCacheNaming, TheExtensionIsTheLastSegmentsAsDecoded)
{
    // Letter case is kept, and of "tar.gz" only the last part counts. "cat%2Epng" becomes
    // "cat.png" once decoded, and "a%2Fb.gif" ends in the segment "b.gif". Non-ASCII letters
    // matter only after the dot: "kätzchen.webp" keeps its extension, the last row loses it.
    const struct {
        const char* url;
        const char* extension;
    } rows[] = {
        {"file:///talk/cat.png", "png"},
        {"file:///talk/Cat.JPG", "JPG"},
        {"file:///talk/archive.tar.gz", "gz"},
        {"file:///talk.d/cat", ""},
        {"file:///talk/cat", ""},
        {"file:///talk/cat.", ""},
        {"https://example.org/cat%2Epng", "png"},
        {"https://example.org/cat.p%6Eg", "png"},
        {"https://example.org/a%2Fb.gif", "gif"},
        {"file:///talk/k%C3%A4tzchen.webp", "webp"},
        {"https://example.org/cat.png?x=1", "png"},
        {"file:///talk/caf%C3%A9.p%C3%B1g", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(AssetCacheNaming::safePathExtension(QUrl(QString::fromUtf8(row.url))), QString::fromUtf8(row.extension));
    }
}

TEST(AssetCacheNaming, TouchingAFileChangesOnlyTheVersion)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Closed before the time is set, so that nothing done with this handle can change the time
    // afterwards.
    file.close();
    setModificationTime(path, 1'000'000);
    const QUrl url = QUrl::fromLocalFile(path);
    const QString before = nameOf(url, AssetFormat::Thumbnail);
    const QString version = AssetCacheV3::fileVersionIdentifier(url);
    // The version ends in the modification time in seconds, here 1,000,000.
    EXPECT_TRUE(version.endsWith(QStringLiteral("-1000000"))) << version.toStdString();
    EXPECT_EQ(before, QStringLiteral("thumbnail_%1_%2.png").arg(version, AssetCacheV3::cacheIdentifier(url, AssetFormat::Thumbnail)));

    setModificationTime(path, 2'000'000);
    const QString after = nameOf(url, AssetFormat::Thumbnail);
    EXPECT_NE(after, before);
    // Section 2 onwards is the identifier with its extension, section 1 the version. Splitting
    // this way relies on neither the format's prefix nor the version containing an underscore.
    EXPECT_EQ(after.section(QLatin1Char('_'), 2), before.section(QLatin1Char('_'), 2));
    EXPECT_TRUE(after.section(QLatin1Char('_'), 1, 1).endsWith(QStringLiteral("-2000000")));
}

TEST(AssetCacheNaming, OneStoredIdentifierPerURL)
{
    const QString key = QString::fromLatin1(AssetCacheNaming::identifierMappingKey);
    // A URL of its own, so that it has no entry yet.
    const QUrl url(QStringLiteral("https://example.org/%1.png").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    // Other tests of the process may have left entries, so only the difference is checked.
    const int entriesBefore = int(UserDefaults::standard().dictionaryForKey(key).size());
    const QString first = AssetCacheV3::cacheIdentifier(url, AssetFormat::Thumbnail);
    // The identifier belongs to the URL, not to the format or the naming scheme. Sharing it lets a
    // file under a previous name be matched to its current one.
    EXPECT_EQ(AssetCacheV3::cacheIdentifier(url, AssetFormat::Source), first);
    EXPECT_EQ(AssetCacheV2::cacheIdentifier(url, AssetFormat::Thumbnail), first);
    const auto mapping = UserDefaults::standard().dictionaryForKey(key);
    // Three requests, one new entry.
    EXPECT_EQ(int(mapping.size()), entriesBefore + 1);
    EXPECT_EQ(mapping.value(url.toString(QUrl::FullyEncoded)).toString(), first);
}

TEST(AssetCacheNaming, PreviousNamesCarryTheSourceExtensionInEveryFormat)
{
    // A thumbnail of "cat.jpg" was named ".jpg" and is now ".png"; the identifier in both is the
    // same. Source names are equal in the two schemes.
    const QUrl image(QStringLiteral("https://example.org/cat.jpg"));
    const auto previous = AssetCacheV2::cachingURLForFormat(image, AssetFormat::Thumbnail);
    ASSERT_TRUE(previous);
    EXPECT_EQ(QFileInfo(previous->toLocalFile()).fileName(),
              QStringLiteral("thumbnail_no-versioning_%1.jpg").arg(AssetCacheV3::cacheIdentifier(image, AssetFormat::Thumbnail)));
    EXPECT_EQ(AssetCacheV2::cachingURLForFormat(image, AssetFormat::Source), AssetCacheV3::cachingURLForFormat(image, AssetFormat::Source));
}

TEST(AssetCacheNaming, TwoThousandPicturesReserveAFewTimesTheSettingsFile)
{
    UserDefaults& defaults = UserDefaults::standard();
    // Writes out what earlier tests left pending before the loop adds its own entries.
    ASSERT_TRUE(defaults.synchronize());
    // No event loop turns between the pictures, so the settings are written
    // once at the end, as when a large talk is opened.
    for (int i = 0; i < 2000; ++i)
        AssetCacheV3::cacheIdentifier(QUrl(QStringLiteral("https://example.org/pictures/%1/photo.jpg?size=large").arg(i)), AssetFormat::Source);
    // Asked while the new entries are still unwritten; the size to compare with exists only after
    // the write that follows.
    const qint64 reserved = defaults.spaceNeededForWrite();
    ASSERT_TRUE(defaults.synchronize());
    const qint64 written = QFileInfo(UserDefaults::standardFilePath()).size();
    // Makes sure the entries really reached the file. A URL here has at least 51 characters and an
    // identifier 36, so 2000 entries come to about 174,000 characters.
    ASSERT_GT(written, 100'000);
    // Reserving the whole growing file again for each picture would add up to about a thousand
    // times its final size; six times leaves room for overhead but not for that.
    EXPECT_LE(reserved, 6 * written) << reserved << " bytes reserved for a file of " << written;
}

namespace {

// A cache file of the identifier, last read and written that long ago.
void makeCacheFile(const QString& name, qint64 secondsAgo)
{
    const QString path = QDir(cacheFolder()).filePath(name);
    QDir().mkpath(cacheFolder());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Counted back from now, because pruning judges how long ago a file was used.
    const time_t when = time_t(QDateTime::currentSecsSinceEpoch() - secondsAgo);
    // Both times are equal, so the file has the same age whichever of them is looked at.
    const struct timeval times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
}

// Same form as the identifiers the cache hands out, so the made-up names look like real ones.
QString newIdentifier() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

} // namespace

TEST(AssetCacheNaming, TheMappingForgetsPicturesWhoseFilesAreGoneOrLongUnusedAndStaysBounded)
{
    const QString key = QString::fromLatin1(AssetCacheNaming::identifierMappingKey);
    UserDefaults& defaults = UserDefaults::standard();
    constexpr qint64 day = 24 * 60 * 60;
    // "gone" gets no file at all, "recent" one of 2 days and one of 200, "old" a single one of 100
    // days.
    const QString gone = newIdentifier(), recent = newIdentifier(), old = newIdentifier();
    makeCacheFile(QStringLiteral("thumbnail_1-2_%1.png").arg(recent), 2 * day);
    makeCacheFile(QStringLiteral("original_1-2_%1.jpg").arg(recent), 200 * day); // one recent file is enough
    makeCacheFile(QStringLiteral("thumbnail_no-versioning_%1.png").arg(old), 100 * day);
    QVariantMap mapping = defaults.dictionaryForKey(key);
    mapping.insert(QStringLiteral("file:///talks/gone.png"), gone);
    mapping.insert(QStringLiteral("file:///talks/recent.jpg"), recent);
    mapping.insert(QStringLiteral("https://example.org/old.png?user=someone"), old);
    // Replaces the whole mapping, so it has to come before the next identifier is handed out;
    // storing this copy later would wipe out that entry.
    defaults.setValue(key, mapping);
    // One handed out now, whose files are still to be made.
    const QUrl inUse(QStringLiteral("https://example.org/%1.png").arg(newIdentifier()));
    const QString inUseIdentifier = AssetCacheV3::cacheIdentifier(inUse, AssetFormat::Thumbnail);

    // Exactly "gone" and "old". The entry just handed out has no file either, yet it must stay,
    // and so must entries left by other tests for the count to hold.
    EXPECT_EQ(AssetCacheNaming::pruneIdentifierMapping(), 2);
    // Read again, since the local copy still holds the entries just dropped.
    mapping = defaults.dictionaryForKey(key);
    EXPECT_FALSE(mapping.contains(QStringLiteral("file:///talks/gone.png")));
    EXPECT_FALSE(mapping.contains(QStringLiteral("https://example.org/old.png?user=someone")));
    EXPECT_EQ(mapping.value(QStringLiteral("file:///talks/recent.jpg")).toString(), recent);
    EXPECT_EQ(mapping.value(inUse.toString(QUrl::FullyEncoded)).toString(), inUseIdentifier);
    // The forgotten picture's files go with it; nothing would find them again.
    EXPECT_FALSE(QFileInfo::exists(QDir(cacheFolder()).filePath(QStringLiteral("thumbnail_no-versioning_%1.png").arg(old))));
    // Files go with their identifier, not by their own age: this one is 200 days old and stays
    // because its picture's thumbnail is recent.
    EXPECT_TRUE(QFileInfo::exists(QDir(cacheFolder()).filePath(QStringLiteral("original_1-2_%1.jpg").arg(recent))));

    // Beyond the bound the least recently used go first, files and all.
    const qsizetype extra = AssetCacheNaming::maximumIdentifierCount + 10 - mapping.size();
    QStringList added;
    for (qsizetype i = 0; i < extra; ++i) {
        added << newIdentifier();
        mapping.insert(QStringLiteral("file:///talks/many/%1.png").arg(i), added.back());
        // Entry 0 is the oldest and each later one a second newer, so the ten to go are known to
        // be 0 to 9. Ten days is recent enough that age alone removes none of them.
        makeCacheFile(QStringLiteral("thumbnail_1-2_%1.png").arg(added.back()), 10 * day - i); // later ones used more recently
    }
    defaults.setValue(key, mapping);
    EXPECT_EQ(AssetCacheNaming::pruneIdentifierMapping(), 10);
    mapping = defaults.dictionaryForKey(key);
    EXPECT_EQ(mapping.size(), AssetCacheNaming::maximumIdentifierCount);
    for (qsizetype i = 0; i < 10; ++i)
        EXPECT_FALSE(mapping.contains(QStringLiteral("file:///talks/many/%1.png").arg(i))) << i;
    EXPECT_TRUE(mapping.contains(QStringLiteral("file:///talks/many/%1.png").arg(extra - 1)));
    // Has no file to show any use, and still outlives the ten that have one.
    EXPECT_TRUE(mapping.contains(inUse.toString(QUrl::FullyEncoded)));
    EXPECT_FALSE(QFileInfo::exists(QDir(cacheFolder()).filePath(QStringLiteral("thumbnail_1-2_%1.png").arg(added.front()))));
}
