#include "rendering/WebAssetCache.h"
#include "rendering/AssetTestSupport.h"
#include "rendering/ScriptedHttpServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

QByteArray bodyOfSize(int size)
{
    QByteArray body(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        body[i] = char('a' + i % 26);
    return body;
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WebAssetCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.listen()); }

    QUrl destination(const QString& name = QStringLiteral("download.bin")) const
    {
        return QUrl::fromLocalFile(folder.filePath(name));
    }
    QStringList folderEntries() const
    {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    // Requests the path and waits for the final 1.0; the fractions heard.
    std::vector<double> fetch(const QString& path, const QUrl& target)
    {
        std::vector<double> heard;
        cache.cacheItemAtURL(server.url(path), target, [&](double p) { heard.push_back(p); });
        EXPECT_TRUE(waitUntil([&] { return !heard.empty() && heard.back() == 1.0; }));
        return heard;
    }

    QTemporaryDir folder;
    ScriptedHttpServer server;
    WebAssetCache cache;
};

} // namespace

TEST_F(WebAssetCacheTest, AnExistingDestinationEndsAtOnceWithoutConnecting)
{
    QFile existing(destination().toLocalFile());
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    std::vector<double> heard;
    cache.cacheItemAtURL(server.url(QStringLiteral("/a.png")), destination(), [&](double p) { heard.push_back(p); });
    EXPECT_EQ(heard, std::vector<double>{1.0});

    // Not even a dangling link is written through.
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere.bin"));
    ASSERT_TRUE(QFile::link(elsewhere, destination(QStringLiteral("link.bin")).toLocalFile()));
    cache.cacheItemAtURL(server.url(QStringLiteral("/b.png")), destination(QStringLiteral("link.bin")),
                         [&](double p) { heard.push_back(p); });
    EXPECT_EQ(heard, (std::vector<double>{1.0, 1.0}));
    spinFor(50);
    EXPECT_EQ(server.connectionCount(), 0);
    EXPECT_FALSE(QFile::exists(elsewhere));
}

TEST_F(WebAssetCacheTest, OtherSchemesEndAtOnceAndAreLogged)
{
    for (const char* url : {"ftp://127.0.0.1/x.png", "data:image/png;base64,AAAA", "qrc:/x.png"}) {
        SCOPED_TRACE(url);
        CapturedLog log;
        std::vector<double> heard;
        cache.cacheItemAtURL(QUrl(QString::fromLatin1(url)), destination(), [&](double p) { heard.push_back(p); });
        EXPECT_EQ(heard, std::vector<double>{1.0});
        EXPECT_FALSE(log.lines().isEmpty());
        EXPECT_FALSE(cache.isLoadingURL(QUrl(QString::fromLatin1(url))));
    }
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(WebAssetCacheTest, TwoRequestsShareOneDownload)
{
    const QByteArray body = bodyOfSize(200'000);
    ScriptedResponse response;
    response.body = body;
    // The network layer reports progress at most every 100 ms.
    response.pieceSize = 25'000;
    response.pieceInterval = 120;
    server.setResponse(QStringLiteral("/big.png"), response);

    std::vector<double> first, second;
    const QUrl url = server.url(QStringLiteral("/big.png"));
    cache.cacheItemAtURL(url, destination(), [&](double p) { first.push_back(p); });
    cache.cacheItemAtURL(url, destination(QStringLiteral("other.bin")), [&](double p) { second.push_back(p); });
    EXPECT_TRUE(cache.isLoadingURL(url));
    ASSERT_TRUE(waitUntil([&] { return !second.empty() && second.back() == 1.0; }));

    EXPECT_EQ(server.connectionCount(), 1);
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::count(first.begin(), first.end(), 1.0), 1);
    EXPECT_GT(first.size(), 2u) << testing::PrintToString(first);
    for (size_t i = 1; i + 1 < first.size(); ++i)
        EXPECT_GT(first[i] - first[i - 1], 0.01);
    EXPECT_EQ(contentsOf(destination().toLocalFile()), body);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("download.bin")}); // the first request's destination
    EXPECT_FALSE(cache.isLoadingURL(url));
}

TEST_F(WebAssetCacheTest, WithoutALengthOnlyTheEndIsReported)
{
    for (auto framing : {ScriptedResponse::Framing::Close, ScriptedResponse::Framing::Chunked}) {
        SCOPED_TRACE(int(framing));
        ScriptedResponse response;
        response.body = bodyOfSize(50'000);
        response.framing = framing;
        response.pieceSize = 5'000;
        const QString path = QStringLiteral("/unsized%1").arg(int(framing));
        server.setResponse(path, response);
        const QUrl target = destination(path.mid(1));
        EXPECT_EQ(fetch(path, target), std::vector<double>{1.0});
        EXPECT_EQ(contentsOf(target.toLocalFile()), response.body);
    }
}

TEST_F(WebAssetCacheTest, RedirectsAreFollowed)
{
    ScriptedResponse final;
    final.body = "picture";
    server.setResponse(QStringLiteral("/r3"), final);
    for (int i = 0; i < 3; ++i) {
        ScriptedResponse hop;
        hop.status = 302;
        hop.location = "/r" + QByteArray::number(i + 1);
        server.setResponse(QStringLiteral("/r%1").arg(i), hop);
    }
    fetch(QStringLiteral("/r0"), destination());
    EXPECT_EQ(contentsOf(destination().toLocalFile()), QByteArray("picture"));
}

TEST_F(WebAssetCacheTest, FailuresStoreNothingAndTheNextRequestTriesAgain)
{
    cache.setTransferTimeout(300);
    cache.setMaximumSize(10'000);

    ScriptedResponse notFound;
    notFound.status = 404;
    notFound.body = "<html>error page</html>";
    ScriptedResponse serverError = notFound;
    serverError.status = 500;
    ScriptedResponse redirectToMissing;
    redirectToMissing.status = 301;
    redirectToMissing.location = "/missing";
    ScriptedResponse endless;
    endless.status = 302;
    endless.location = "/loop";
    ScriptedResponse stalls;
    stalls.body = bodyOfSize(5'000);
    stalls.stallAfter = 1'000;
    ScriptedResponse drops;
    drops.body = bodyOfSize(5'000);
    drops.dropAfter = 1'000;
    ScriptedResponse announcedTooLarge;
    announcedTooLarge.body = bodyOfSize(20'000);
    ScriptedResponse streamedTooLarge;
    streamedTooLarge.body = bodyOfSize(20'000);
    streamedTooLarge.framing = ScriptedResponse::Framing::Close;
    streamedTooLarge.pieceSize = 2'000;

    const struct {
        const char* path;
        ScriptedResponse response;
    } rows[] = {
        {"/not-found", notFound},
        {"/server-error", serverError},
        {"/moved", redirectToMissing},
        {"/loop", endless},
        {"/stalls", stalls},
        {"/drops", drops},
        {"/announced-too-large", announcedTooLarge},
        {"/streamed-too-large", streamedTooLarge},
    };
    for (const auto& row : rows) {
        const QString path = QString::fromLatin1(row.path);
        SCOPED_TRACE(row.path);
        server.setResponse(path, row.response);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            CapturedLog log;
            const auto heard = fetch(path, destination());
            EXPECT_EQ(std::count(heard.begin(), heard.end(), 1.0), 1);
            EXPECT_TRUE(log.contains(QStringLiteral("asset download error: "))) << log.lines().join('\n').toStdString();
            EXPECT_TRUE(folderEntries().isEmpty()) << folderEntries().join(' ').toStdString();
            EXPECT_FALSE(cache.isLoadingURL(server.url(path)));
        }
        EXPECT_GE(server.requestCount(path), 2);
    }
}
