#include "rendering/AssetCacheNaming.h"
#include "model/AssetProvider.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <sys/time.h>

using namespace sm;

namespace {

const QRegularExpression identifierPattern(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));

QString cacheFolder() { return QDir::cleanPath(AssetCacheNaming::cacheDirectory()); }

QString nameOf(const QUrl& url, int format)
{
    const auto cached = AssetCacheV3::cachingURLForFormat(url, format);
    return cached ? QFileInfo(cached->toLocalFile()).fileName() : QStringLiteral("(none)");
}

void setModificationTime(const QString& path, time_t seconds)
{
    const struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
}

} // namespace

TEST(AssetCacheNaming, FolderSitsBesideThePresentationThumbnails)
{
    EXPECT_TRUE(AssetCacheNaming::cacheDirectory().endsWith(QStringLiteral("/Caches")));
    EXPECT_TRUE(AssetCacheNaming::cacheDirectory().startsWith(qEnvironmentVariable("XDG_CACHE_HOME")));
}

TEST(AssetCacheNaming, NamesByFormat)
{
    const QUrl image(QStringLiteral("https://example.org/pictures/cat.jpg"));
    const QString id = AssetCacheV3::cacheIdentifier(image, 0);
    ASSERT_TRUE(identifierPattern.match(id).hasMatch()) << id.toStdString();

    struct Row {
        QUrl url;
        int format;
        QString expected; // "ID" stands for the URL's identifier
    } rows[] = {
        {image, 0, QStringLiteral("thumbnail_no-versioning_ID.png")},
        {image, 1, QStringLiteral("original_no-versioning_ID.jpg")},
        {image, 2, QStringLiteral("poster-image_no-versioning_ID.png")},
        {QUrl(QStringLiteral("https://example.org/picture")), 1, QStringLiteral("original_no-versioning_ID")},
        {QUrl(QStringLiteral("https://example.org/dir.d/x.")), 1, QStringLiteral("original_no-versioning_ID")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url.toString().toStdString() + " format " + std::to_string(row.format));
        QString expected = row.expected;
        expected.replace(QStringLiteral("ID"), AssetCacheV3::cacheIdentifier(row.url, row.format));
        EXPECT_EQ(nameOf(row.url, row.format), expected);
    }
}

TEST(AssetCacheNaming, FormulasGetANameBasedIdentifierAndNoSetting)
{
    const QUrl formula(QStringLiteral("file:///ff000000-x%5E2"));
    const QString name = nameOf(formula, 3);
    EXPECT_TRUE(name.startsWith(QStringLiteral("formula_no-versioning_"))) << name.toStdString();
    EXPECT_TRUE(name.endsWith(QStringLiteral(".pdf")));
    EXPECT_EQ(nameOf(formula, 3), name);
    EXPECT_NE(nameOf(QUrl(QStringLiteral("file:///ff000000-x%5E3")), 3), name);
    const auto mapping = UserDefaults::standard().dictionaryForKey(QString::fromLatin1(AssetCacheNaming::identifierMappingKey));
    EXPECT_FALSE(mapping.contains(formula.toString(QUrl::FullyEncoded)));
}

// What tells a cold cache: no file of the format, whatever else it holds.
TEST(AssetCacheNaming, TheCacheHoldsAFormatOnceAFileOfItIsThere)
{
    QDir folder(cacheFolder());
    folder.removeRecursively();
    EXPECT_FALSE(AssetCacheV3::cacheHoldsFormat(AssetFormatFormula)) << "no folder yet";
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const auto touch = [](const QUrl& url) {
        QFile file(url.toLocalFile());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    };
    touch(*AssetCacheV3::cachingURLForFormat(QUrl(QStringLiteral("https://example.com/a.png")), AssetFormatThumbnail));
    EXPECT_FALSE(AssetCacheV3::cacheHoldsFormat(AssetFormatFormula));
    EXPECT_TRUE(AssetCacheV3::cacheHoldsFormat(AssetFormatThumbnail));
    touch(*AssetCacheV3::cachingURLForFormat(QUrl(QStringLiteral("file:///ff000000-x%5E2")), AssetFormatFormula));
    EXPECT_TRUE(AssetCacheV3::cacheHoldsFormat(AssetFormatFormula));
    folder.removeRecursively();
}

TEST(AssetCacheNaming, TheSourceOfALocalFileIsTheFileItself)
{
    const QUrl local = QUrl::fromLocalFile(QStringLiteral("/home/someone/talk/cat.png"));
    EXPECT_EQ(AssetCacheV3::cachingURLForFormat(local, 1), local);
    EXPECT_EQ(AssetCacheV2::cachingURLForFormat(local, 1), local);
}

TEST(AssetCacheNaming, HostileURLsStayInsideTheFolder)
{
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
        for (int format : {0, 1, 2, 3}) {
            for (const auto& cached : {AssetCacheV3::cachingURLForFormat(url, format),
                                       AssetCacheV2::cachingURLForFormat(url, format)}) {
                ASSERT_TRUE(cached.has_value());
                const QFileInfo info(cached->toLocalFile());
                EXPECT_EQ(info.absolutePath(), cacheFolder());
                EXPECT_FALSE(info.fileName().contains(QLatin1String("..")));
            }
        }
        EXPECT_EQ(QFileInfo(AssetCacheV3::cachingURLForFormat(url, 1)->toLocalFile()).suffix(),
                  QString::fromUtf8(row.extension));
    }
}

TEST(AssetCacheNaming, TouchingAFileChangesOnlyTheVersion)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    setModificationTime(path, 1'000'000);
    const QUrl url = QUrl::fromLocalFile(path);
    const QString before = nameOf(url, 0);
    const QString version = AssetCacheV3::fileVersionIdentifier(url);
    EXPECT_TRUE(version.endsWith(QStringLiteral("-1000000"))) << version.toStdString();
    EXPECT_EQ(before, QStringLiteral("thumbnail_%1_%2.png").arg(version, AssetCacheV3::cacheIdentifier(url, 0)));

    setModificationTime(path, 2'000'000);
    const QString after = nameOf(url, 0);
    EXPECT_NE(after, before);
    EXPECT_EQ(after.section(QLatin1Char('_'), 2), before.section(QLatin1Char('_'), 2));
    EXPECT_TRUE(after.section(QLatin1Char('_'), 1, 1).endsWith(QStringLiteral("-2000000")));
}

TEST(AssetCacheNaming, OneStoredIdentifierPerURL)
{
    const QString key = QString::fromLatin1(AssetCacheNaming::identifierMappingKey);
    // A URL of its own, so that it has no entry yet.
    const QUrl url(QStringLiteral("https://example.org/%1.png").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    const int entriesBefore = int(UserDefaults::standard().dictionaryForKey(key).size());
    const QString first = AssetCacheV3::cacheIdentifier(url, 0);
    EXPECT_EQ(AssetCacheV3::cacheIdentifier(url, 1), first);
    EXPECT_EQ(AssetCacheV2::cacheIdentifier(url, 0), first);
    const auto mapping = UserDefaults::standard().dictionaryForKey(key);
    EXPECT_EQ(int(mapping.size()), entriesBefore + 1);
    EXPECT_EQ(mapping.value(url.toString(QUrl::FullyEncoded)).toString(), first);
}

TEST(AssetCacheNaming, PreviousNamesCarryTheSourceExtensionInEveryFormat)
{
    const QUrl image(QStringLiteral("https://example.org/cat.jpg"));
    const auto previous = AssetCacheV2::cachingURLForFormat(image, 0);
    ASSERT_TRUE(previous);
    EXPECT_EQ(QFileInfo(previous->toLocalFile()).fileName(),
              QStringLiteral("thumbnail_no-versioning_%1.jpg").arg(AssetCacheV3::cacheIdentifier(image, 0)));
    EXPECT_EQ(AssetCacheV2::cachingURLForFormat(image, 1), AssetCacheV3::cachingURLForFormat(image, 1));
}
