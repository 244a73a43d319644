/*
 * Runs the deck asset loader on real PNG files in a temporary folder and follows it through the
 * progress notifications it posts. The fixture writes images, turns Markdown into a styled deck
 * and makes loaders that share one cache and one notification centre. An observer stores each
 * post, and the tests wait on that list because loading finishes later than loadAllAssets returns.
 * SetUp empties the cache, so a test that expects progress must start with images the cache has
 * not seen.
 */
#include "foundation/RezovadorIdeConfiguration.h"
#include "foundation/Services.h"
#include "model/AssetProvider.h"
#include "model/SlideDeckReading.h"
#include "platform/NotificationCenter.h"
#include "rendering/AssetTestSupport.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/assets/AssetCacheNaming.h"
#include "rendering/assets/SlideDeckAssetLoader.h"
#include "themes/ThemeManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/time.h>

using namespace sm;
using namespace sm::test;

namespace {

struct Posted {
    const void* slide;
    double progress;
};

// The loaders take the cache and the notification centre from here, so a test keeps its loader in
// a local variable, which is destroyed before these members are.
class SlideAssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RezovadorIdeConfiguration().registerStandardUserDefaults();
        theme = Services::current().themeManager().themeWithDescriptor(std::nullopt);
        // Cleared before anything loads: an image already cached is not announced, and a test
        // waiting for its progress would time out.
        cache.clearCache();
        observation = notifications.addObserver(QString::fromLatin1(SlideDeckAssetLoader::progressNotification), nullptr,
                                                [this](const Notification& n) {
                                                    posted.push_back(
                                                        {n.object, n.userInfo.value(QStringLiteral("progress")).toDouble()});
                                                });
    }

    // Writes a PNG twice as wide as high. With modified at 0 the file keeps the time of saving;
    // otherwise both its times are set to that second, so that quick rewrites still differ in
    // time.
    QString writeImage(const QString& name, int width, time_t modified = 0)
    {
        QImage image(width, width / 2, QImage::Format_RGB32);
        image.fill(QColor(width % 256, 80, 120));
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        if (modified) {
            const struct timeval times[2] = {{modified, 0}, {modified, 0}};
            EXPECT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
        }
        return path;
    }
    SlideDeckPtr deckOf(const QString& markdown)
    {
        // The slash at the end makes the folder the base for relative names. Without it "one.png"
        // would resolve beside the folder, not inside it.
        const auto deck = slideDeckFromText(markdown, QUrl::fromLocalFile(folder.path() + QLatin1Char('/')));
        theme->prepareStylesheetsForSlideDeck(deck, AspectRatio::Ratio16x9);
        return deck;
    }
    std::unique_ptr<SlideDeckAssetLoader> loaderFor(const SlideDeckPtr& deck)
    {
        return std::make_unique<SlideDeckAssetLoader>(deck, theme, cache, notifications);
    }
    // The cache name is worked out anew from the file at each call, and a file that gets no name
    // counts as having no thumbnail.
    bool thumbnailExists(const QString& path)
    {
        const auto name = AssetCacheV3::cachingURLForFormat(QUrl::fromLocalFile(path), AssetFormat::Thumbnail);
        return name && QFileInfo::exists(name->toLocalFile());
    }

    QTemporaryDir folder;
    Theme::Ptr theme;
    AssetCache cache;
    NotificationCenter notifications;
    Observation observation;
    std::vector<Posted> posted;
};

} // namespace

// Both images stand on one slide, so one finished image gives 1 / 2 = 0.5 and the second 2 / 2 =
// 1.0, in whichever order they finish.
TEST_F(SlideAssetLoaderTest, TwoUncachedImagesReportHalfThenAll)
{
    writeImage(QStringLiteral("one.png"), 800);
    writeImage(QStringLiteral("two.png"), 600);
    const auto deck = deckOf(QStringLiteral("![](one.png)\n\n![](two.png)\n"));
    ASSERT_EQ(deck->slides().size(), 1u);
    auto loader = loaderFor(deck);
    loader->loadAllAssets();
    ASSERT_TRUE(waitUntil([&] { return posted.size() == 2; }));
    const Slide* slide = deck->slides()[0].get();
    EXPECT_EQ(posted[0].slide, slide);
    EXPECT_DOUBLE_EQ(posted[0].progress, 0.5);
    EXPECT_DOUBLE_EQ(posted[1].progress, 1.0);
    EXPECT_FLOAT_EQ(loader->fractionCompletedForSlide(*slide), 1.0f);

    // All cached now: a new deck loader announces nothing, yet knows it is done.
    posted.clear();
    auto again = loaderFor(deck);
    again->loadAllAssets();
    // A wrong post would arrive through the event loop, so the loop runs for a while before the
    // list is taken to be empty.
    spinEventLoop(50);
    EXPECT_TRUE(posted.empty());
    EXPECT_FLOAT_EQ(again->fractionCompletedForSlide(*slide), 1.0f);
}

TEST_F(SlideAssetLoaderTest, ASlideWithoutAssetsPostsNothing)
{
    const auto deck = deckOf(QStringLiteral("# Only words\n"));
    auto loader = loaderFor(deck);
    loader->loadAllAssets();
    spinEventLoop(50);
    EXPECT_TRUE(posted.empty());
    // No assets reads as 0, not as 1: a caller can't tell from the fraction alone that such a
    // slide has nothing left to load.
    EXPECT_FLOAT_EQ(loader->fractionCompletedForSlide(*deck->slides()[0]), 0.0f);
}

TEST_F(SlideAssetLoaderTest, EqualSlidesShareOneLoaderNamedByTheFirst)
{
    writeImage(QStringLiteral("same.png"), 700);
    const auto deck = deckOf(QStringLiteral("![](same.png)\n\n---\n\n![](same.png)\n"));
    ASSERT_EQ(deck->slides().size(), 2u);
    // Sharing rests on the slides comparing equal, so this is settled before the loaders are
    // counted.
    ASSERT_TRUE(*deck->slides()[0] == *deck->slides()[1]);
    auto loader = loaderFor(deck);
    loader->loadAllAssets();
    EXPECT_EQ(loader->loaderCount(), 1u);
    ASSERT_TRUE(waitUntil([&] { return !posted.empty() && posted.back().progress == 1.0; }));
    for (const auto& post : posted)
        EXPECT_EQ(post.slide, deck->slides()[0].get());
    EXPECT_FLOAT_EQ(loader->fractionCompletedForSlide(*deck->slides()[1]), 1.0f);
}

TEST_F(SlideAssetLoaderTest, ChangedImagesReloadWithOneWatcherPerFile)
{
    const QString path = writeImage(QStringLiteral("watched.png"), 900, 1'000'000);
    const auto deck = deckOf(QStringLiteral("![](watched.png)\n"));
    auto deckLoader = loaderFor(deck);
    deckLoader->loadAllAssets();
    ASSERT_TRUE(waitUntil([&] { return !posted.empty() && posted.back().progress == 1.0; }));
    // Held through all the rounds, so the watcher count is read from the same loader before and
    // after the reloads.
    const auto loader = deckLoader->loaderForSlide(*deck->slides()[0]);
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->watcherCount(), 1u);

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        // Emptied before the file changes, so the 1.0 awaited below comes from this round's reload
        // and not from an earlier one.
        posted.clear();
        const time_t modified = 1'000'000 + round * 100;
        if (round % 2) { // overwritten in place
            writeImage(QStringLiteral("watched.png"), 900 + round, modified);
        } else { // saved beside and renamed over
            // Renaming puts a different file under the same path, so a watch tied to the old file
            // would miss later changes. Round 3 then overwrites in place and shows that watching
            // goes on after the swap.
            const QString beside = writeImage(QStringLiteral(".watched.png.new"), 900 + round, modified);
            ASSERT_EQ(::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()), 0);
        }
        ASSERT_TRUE(waitUntil([&] { return !posted.empty() && posted.back().progress == 1.0 && thumbnailExists(path); }));
        EXPECT_TRUE(thumbnailExists(path));
        // Adding a watcher at a reload without dropping the old one would make this 2 after the
        // first round and 4 after the third.
        EXPECT_EQ(loader->watcherCount(), 1u);
    }
}
