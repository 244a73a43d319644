/*
 * Drives the asset cache from request to result: cacheAsset() starts a producer or a download for
 * formats not yet present, reports progress up to a final 1.0, and the files are then looked up by
 * URL and format. Sources are images written to a temporary folder or served by a scripted HTTP
 * server. Producers can be swapped to count jobs or to keep one from ending. A final 1.0 means
 * only that the request is over, so the tests look at the cache to learn whether it worked.
 */
#include "rendering/assets/AssetCache.h"
#include "model/AssetProvider.h"
#include "rendering/AssetTestSupport.h"
#include "rendering/ScriptedHttpServer.h"
#include "rendering/assets/AssetCacheNaming.h"
#include "rendering/media/DownSampleOperation.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>

using namespace sm;
using namespace sm::test;

namespace {

// Counts the jobs started; passes them on to a real producer, or keeps them
// waiting when there is none.
class CountingProducer : public AssetFormatProducer {
public:
    // Without an inner producer, a started job stays unfinished until the test calls held itself.
    explicit CountingProducer(std::shared_ptr<AssetFormatProducer> inner = nullptr)
        : m_inner(std::move(inner))
    {
    }
    void start(const AssetInfo& asset, const QUrl& source, const QUrl& destination, std::function<void()> done) override
    {
        // Counted before anything is passed on, so a job that never ends counts too.
        ++jobs;
        if (m_inner)
            m_inner->start(asset, source, destination, std::move(done));
        else
            held = std::move(done);
    }
    // Atomic, so the count is right whichever thread starts the job.
    std::atomic<int> jobs{0};
    // Empty until a job is kept waiting; a further job would replace it.
    std::function<void()> held;

private:
    std::shared_ptr<AssetFormatProducer> m_inner;
};

// 2835 dots per metre is about 72 dpi, where a pixel measures one point. The data is PNG whatever
// extension the name has.
QString writeImage(const QTemporaryDir& folder, const QString& name, QSize size, int dotsPerMeter = 2835)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    const QString path = folder.filePath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// The current name, whether or not the file exists yet.
QString thumbnailPath(const QUrl& url) { return AssetCacheV3::cachingURLForFormat(url, AssetFormat::Thumbnail)->toLocalFile(); }

class AssetCacheTest : public ::testing::Test {
protected:
    // The cache object is new for each test, but its files on disk outlast it; a leftover
    // thumbnail would keep a job from starting.
    void SetUp() override { cache.clearCache(); }
    // Requests the asset and waits for its final 1.0.
    std::vector<double> load(const AssetInfo& asset)
    {
        std::vector<double> heard;
        cache.cacheAsset(asset, [&](double p) { heard.push_back(p); });
        // Failed loads end in 1.0 as well, so this wait also serves the tests where no image comes
        // out.
        EXPECT_TRUE(waitUntil([&] { return !heard.empty() && heard.back() == 1.0; }));
        return heard;
    }

    // Declared before the cache, so the source files are deleted only after the cache is
    // destroyed.
    QTemporaryDir folder;
    AssetCache cache;
};

} // namespace

TEST(DownSampleScale, ClampsToAQuarterAndNeverEnlarges)
{
    // The scale is 290 / width, held between 0.25 and 1: 1160 gives exactly 0.25, and 2000 would
    // give 0.145 and is raised. Zero width divides to infinity and ends at 1, -5 gives -58 and
    // ends at 0.25, and a width that is not a number takes the lower bound too.
    const struct {
        double width;
        double scale;
    } rows[] = {
        {800, 290.0 / 800},
        {290, 1.0},
        {200, 1.0},
        {1160, 0.25},
        {2000, 0.25},
        {0, 1.0},
        {-5, 0.25},
        {std::numeric_limits<double>::quiet_NaN(), 0.25},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        EXPECT_DOUBLE_EQ(DownSampleOperation::scaleForWidth(row.width), row.scale);
    }
}

TEST_F(AssetCacheTest, ThumbnailsShrinkAndRecordTheSourceSizeInPoints)
{
    // Heights are cut, not rounded: 300x100 scales by 290 / 300, and 96.67 becomes 96; 400x300
    // scales by 0.725, and 217.5 becomes 217. Points are pixels times 72 over the resolution, so
    // 300 pixels at 96 dpi are 225 points.
    const struct {
        QSize source;
        int dotsPerMeter;
        QSize thumbnail;
        QSizeF points;
    } rows[] = {
        {{800, 100}, 2835, {290, 36}, {800, 100}}, // what Qt reports when a file records no resolution
        {{2000, 1001}, 2835, {500, 250}, {2000, 1001}},
        {{200, 50}, 2835, {200, 50}, {200, 50}},
        {{300, 100}, 3780, {290, 96}, {225, 75}},   // 96 dpi
        {{400, 300}, 5669, {290, 217}, {200, 150}}, // 144 dpi
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(row.source.width()).arg(row.source.height()).toStdString());
        // Width and resolution in the name give each row a URL of its own; with a shared one, a
        // later row would find the earlier row's thumbnail.
        const QUrl url = QUrl::fromLocalFile(writeImage(
            folder, QStringLiteral("image-%1-%2.png").arg(row.source.width()).arg(row.dotsPerMeter), row.source,
            row.dotsPerMeter));
        load(AssetInfo(url, {AssetFormat::Thumbnail}));
        const auto cached = cache.URLForItemAtURL(url, AssetFormat::Thumbnail);
        ASSERT_TRUE(cached);
        const auto image = cachedImageWithPointSize(*cached);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->image.size(), row.thumbnail);
        // Whole dots per metre only come near a round resolution: 3780 is 96.01 dpi, which makes
        // 300 pixels 224.97 points.
        EXPECT_NEAR(image->pointSize.width(), row.points.width(), 0.05);
        EXPECT_NEAR(image->pointSize.height(), row.points.height(), 0.05);
    }
}

TEST_F(AssetCacheTest, ASourceThatIsNoImageGetsALinkAndClearingKeepsTheSource)
{
    const QString path = folder.filePath(QStringLiteral("notes.png"));
    QFile text(path);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just text");
    text.close();
    const QUrl url = QUrl::fromLocalFile(path);
    CapturedLog log;
    load(AssetInfo(url, {AssetFormat::Thumbnail}));
    const QFileInfo link(thumbnailPath(url));
    // The link stands in for the thumbnail, so the format counts as available and need not be
    // tried again.
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(link.symLinkTarget(), path);
    EXPECT_TRUE(cache.isCachedItemAvailableForURL(url, {AssetFormat::Thumbnail}));

    cache.clearCache();
    // Clearing must remove the link itself and not follow it to the user's file.
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo(thumbnailPath(url)).isSymLink());
    EXPECT_TRUE(cache.assetMissingForItemAtURL(url, {AssetFormat::Thumbnail}));
    EXPECT_TRUE(QFileInfo(AssetCacheNaming::cacheDirectory()).isDir());
}

TEST_F(AssetCacheTest, ConcurrentRequestsShareOneJob)
{
    auto counter = std::make_shared<CountingProducer>(std::make_shared<DownSampleProducer>(cache.threadPool()));
    cache.setProducer(AssetFormat::Thumbnail, counter);
    const QUrl url = QUrl::fromLocalFile(writeImage(folder, QStringLiteral("shared.png"), {600, 400}));
    const AssetInfo asset(url, {AssetFormat::Source, AssetFormat::Thumbnail});
    // A final call is recorded as the request's number, any earlier progress as its negative.
    // Comparing with {1, 2} therefore checks the order of the answers and that no progress came in
    // between.
    std::vector<int> order;
    cache.cacheAsset(asset, [&](double p) { order.push_back(p == 1.0 ? 1 : -1); });
    cache.cacheAsset(asset, [&](double p) { order.push_back(p == 1.0 ? 2 : -2); });
    EXPECT_TRUE(cache.isLoadingForURL(url));
    // A format still being made does not count as missing.
    EXPECT_FALSE(cache.assetMissingForItemAtURL(url, asset.formats()));
    ASSERT_TRUE(waitUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(counter->jobs, 1);
    EXPECT_FALSE(cache.isLoadingForURL(url));

    // Everything present: done before the call returns, nothing started.
    std::vector<double> heard;
    cache.cacheAsset(asset, [&](double p) { heard.push_back(p); });
    // Checked without waiting, which is what shows that the call came before cacheAsset()
    // returned.
    EXPECT_EQ(heard, std::vector<double>{1.0});
    EXPECT_EQ(counter->jobs, 1);
    EXPECT_FALSE(cache.isLoadingForURL(url));
}

TEST_F(AssetCacheTest, UnreadableSourcesAndFormatsWithoutProducerEndAtOnce)
{
    // Takes the format's producer away, so nothing can make a poster.
    cache.setProducer(AssetFormat::Poster, nullptr);
    std::vector<double> heard;
    cache.cacheAsset(AssetInfo(QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone.png"))), {AssetFormat::Thumbnail}),
                     [&](double p) { heard.push_back(p); });
    const QUrl movie = QUrl::fromLocalFile(writeImage(folder, QStringLiteral("clip.png"), {10, 10}));
    cache.cacheAsset(AssetInfo(movie, {AssetFormat::Poster}), [&](double p) { heard.push_back(p); });
    // No wait here either: a source that does not exist and a format without a producer both end
    // within the call.
    EXPECT_EQ(heard, (std::vector<double>{1.0, 1.0}));
}

TEST_F(AssetCacheTest, ARequestWhoseJobNeverEndsCompletesAfterTheTimeOut)
{
    // No inner producer, so the job's end is kept in held and only the time-out can finish the
    // request.
    auto stuck = std::make_shared<CountingProducer>();
    cache.setProducer(AssetFormat::Poster, stuck);
    cache.setRequestTimeout(std::chrono::milliseconds(100));
    const QUrl movie = QUrl::fromLocalFile(writeImage(folder, QStringLiteral("stuck.mov"), {10, 10}));
    CapturedLog log;
    int calls = 0;
    cache.cacheAsset(AssetInfo(movie, {AssetFormat::Poster}), [&](double p) { calls += p == 1.0; });
    ASSERT_TRUE(waitUntil([&] { return calls == 1; }));
    EXPECT_FALSE(log.lines().isEmpty());
    EXPECT_FALSE(cache.isLoadingForURL(movie));
    ASSERT_TRUE(stuck->held);
    // The request is already answered and forgotten; the late end must not call its listener a
    // second time.
    stuck->held(); // the late end of the job
    // Gives a call that was only queued the chance to arrive; checking at once could miss it.
    spinEventLoop(50);
    EXPECT_EQ(calls, 1);
}

TEST_F(AssetCacheTest, APreviousThumbnailMovesToItsCurrentNameOnLookup)
{
    const QUrl url(QStringLiteral("https://example.org/old/photo.jpg"));
    // The previous name ends in ".jpg" and the current one in ".png", with the same identifier in
    // both.
    const QString previous = AssetCacheV2::cachingURLForFormat(url, AssetFormat::Thumbnail)->toLocalFile();
    QFile old(previous);
    // Works only because clearing in SetUp() leaves the cache folder itself in place.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("thumbnail");
    old.close();
    // The lookup alone does the move; no request is made. The content is plain text, so the file
    // is taken over without being read as an image.
    const auto current = cache.URLForItemAtURL(url, AssetFormat::Thumbnail);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->toLocalFile(), thumbnailPath(url));
    EXPECT_TRUE(QFileInfo::exists(thumbnailPath(url)));
    EXPECT_FALSE(QFileInfo::exists(previous));
    EXPECT_TRUE(cache.isCachedItemAvailableForURL(url, {AssetFormat::Thumbnail}));
}

TEST_F(AssetCacheTest, AWebImageIsDownloadedThenDownSampled)
{
    ScriptedHttpServer server;
    ASSERT_TRUE(server.listen());
    QImage image(1000, 500, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    ScriptedResponse response;
    response.body = png;
    server.setResponse(QStringLiteral("/web.png"), response);
    ScriptedResponse missing;
    missing.status = 404;
    server.setResponse(QStringLiteral("/missing.png"), missing);

    const QUrl url = server.url(QStringLiteral("/web.png"));
    const AssetInfo asset(url, {AssetFormat::Source, AssetFormat::Thumbnail});
    EXPECT_EQ(load(asset).back(), 1.0);
    EXPECT_TRUE(cache.isCachedItemAvailableForURL(url, asset.formats()));
    // 1000 pixels wide scales by 0.29 to 290.
    EXPECT_EQ(QImage(thumbnailPath(url)).width(), 290);
    // One connection for two formats: the thumbnail is made from the downloaded source, not
    // fetched again.
    EXPECT_EQ(server.connectionCount(), 1);

    const QUrl gone = server.url(QStringLiteral("/missing.png"));
    CapturedLog log;
    load(AssetInfo(gone, {AssetFormat::Source, AssetFormat::Thumbnail}));
    // After a 404 the request still ends, but neither format may be left in the cache, or the
    // error would pass for a picture.
    EXPECT_TRUE(cache.assetMissingForItemAtURL(gone, {AssetFormat::Source, AssetFormat::Thumbnail}));
    EXPECT_TRUE(log.contains(QStringLiteral("asset download error")));
}
