// The wait before an export draws: it ends as the last asset completes, not
// at the next look at the clock, and at the time limit it names what is
// still loading.
#include "ExportTestDeck.h"
#include "model/AssetProvider.h"

#include "document/export/ExportAssetWaiter.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/assets/AssetFormatProducer.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// Keeps every job waiting until the test ends it.
class HeldProducer : public AssetFormatProducer {
public:
    void start(const AssetInfo&, const QUrl&, const QUrl&, std::function<void()> done) override { held.push_back(std::move(done)); }
    std::vector<std::function<void()>> held;
};

class ExportAssetWait : public ::testing::Test {
protected:
    void SetUp() override
    {
        cache.clearCache();
        for (AssetFormat format : {AssetFormat::Thumbnail, AssetFormat::Poster, AssetFormat::Formula})
            cache.setProducer(format, producer);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("picture.png"))));
        presentation = presentationOfText(QStringLiteral("# One\n\n![](picture.png)\n"), AspectRatio::Ratio16x9, folder.path());
    }

    QTemporaryDir folder;
    AssetCache cache;
    std::shared_ptr<HeldProducer> producer = std::make_shared<HeldProducer>();
    std::unique_ptr<DeckPresentation> presentation;
};

TEST_F(ExportAssetWait, EndsAsTheLastAssetCompletes)
{
    ExportAssetWaiter waiter(*presentation, cache);
    waiter.start();
    ASSERT_EQ(waiter.pendingCount(), 1u);
    ASSERT_FALSE(producer->held.empty());
    QTimer::singleShot(0, [&] {
        for (const auto& done : producer->held)
            done();
    });
    // The ticks come every 100 ms; the job ends long before the first.
    std::size_t ticks = 0;
    EXPECT_TRUE(waiter.wait(std::chrono::seconds(30), {}, [&](std::size_t) { ++ticks; }));
    EXPECT_EQ(ticks, 0u) << "the wait went on until the clock was looked at";
    EXPECT_EQ(waiter.pendingCount(), 0u);
}

TEST_F(ExportAssetWait, AtTheTimeLimitNamesWhatIsStillLoading)
{
    ExportAssetWaiter waiter(*presentation, cache);
    waiter.start();
    std::vector<std::size_t> pending;
    EXPECT_FALSE(waiter.wait(std::chrono::milliseconds(250), {}, [&](std::size_t count) { pending.push_back(count); }));
    ASSERT_FALSE(pending.empty());
    EXPECT_EQ(pending.back(), 1u);
    ASSERT_EQ(waiter.problems().size(), 1);
    EXPECT_TRUE(waiter.problems().first().contains(QStringLiteral("picture.png was still loading"))) << waiter.problems().first().toStdString();
}

} // namespace

// Page by page: a slide's wait ends with its own assets, and what its page
// was drawn with is what is said of it, even when an asset comes later.
TEST_F(ExportAssetWait, ASlideIsSettledWithItsOwnAssetsAndALateCompletionIsNotHeard)
{
    QImage other(20, 10, QImage::Format_RGB32);
    other.fill(Qt::darkRed);
    ASSERT_TRUE(other.save(folder.filePath(QStringLiteral("other.png"))));
    presentation = presentationOfText(QStringLiteral("# One\n\n![](picture.png)\n\n---\n\n# Two\n\n![](other.png)\n\n---\n\n# Three\n\n![](picture.png)\n"),
                                      AspectRatio::Ratio16x9, folder.path());
    ExportAssetWaiter waiter(*presentation, cache);
    waiter.start();
    ASSERT_EQ(producer->held.size(), 2u);
    QTimer::singleShot(0, [&] { producer->held[0](); });
    const auto now = std::chrono::steady_clock::now();
    // The held job ends without a file: the picture is done, though not there.
    const QStringList first = waiter.settleSlide(0, now + std::chrono::seconds(30));
    ASSERT_EQ(first.size(), 1);
    EXPECT_FALSE(first.first().contains(QStringLiteral("still loading"))) << first.first().toStdString();
    EXPECT_LT(std::chrono::steady_clock::now() - now, std::chrono::seconds(10)) << "the first slide waited for the second's picture";

    const QStringList second = waiter.settleSlide(1, std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
    ASSERT_EQ(second.size(), 1);
    EXPECT_TRUE(second.first().contains(QStringLiteral("other.png was still loading"))) << second.first().toStdString();
    EXPECT_EQ(waiter.pendingCount(), 0u);
    producer->held[1]();
    QCoreApplication::processEvents();
    // The third slide's picture was said with the first; nothing is said twice.
    EXPECT_TRUE(waiter.settleSlide(2, std::chrono::steady_clock::now()).isEmpty());
    EXPECT_TRUE(waiter.settleAll(std::chrono::steady_clock::now()).isEmpty());
    ASSERT_EQ(waiter.problems().size(), 2);
    EXPECT_EQ(waiter.problems()[0], first.first());
    EXPECT_EQ(waiter.problems()[1], second.first());
}

TEST_F(ExportAssetWait, SlidesWithoutAssetsSettleNothingAndLeaveTheOthersTheirOwn)
{
    QImage other(20, 10, QImage::Format_RGB32);
    other.fill(Qt::darkRed);
    ASSERT_TRUE(other.save(folder.filePath(QStringLiteral("other.png"))));
    presentation = presentationOfText(QStringLiteral("# One\n\n---\n\n# Two\n\n![](picture.png)\n\n---\n\n# Three\n\n---\n\n"
                                                     "# Four\n\n![](other.png)\n\n![](picture.png)\n\n---\n\n# Five\n"),
                                      AspectRatio::Ratio16x9, folder.path());
    ExportAssetWaiter waiter(*presentation, cache);
    ASSERT_EQ(waiter.assets().size(), 2u);
    waiter.start();
    ASSERT_EQ(producer->held.size(), 2u);
    const auto soon = [] { return std::chrono::steady_clock::now() + std::chrono::milliseconds(100); };
    EXPECT_TRUE(waiter.settleSlide(0, soon()).isEmpty());
    EXPECT_EQ(waiter.pendingCount(), 2u);
    const QStringList second = waiter.settleSlide(1, soon());
    ASSERT_EQ(second.size(), 1);
    EXPECT_TRUE(second.first().contains(QStringLiteral("picture.png was still loading"))) << second.first().toStdString();
    EXPECT_TRUE(waiter.settleSlide(2, soon()).isEmpty());
    EXPECT_EQ(waiter.pendingCount(), 1u);
    // The fourth slide's own picture; the one it shares was said already.
    const QStringList fourth = waiter.settleSlide(3, soon());
    ASSERT_EQ(fourth.size(), 1);
    EXPECT_TRUE(fourth.first().contains(QStringLiteral("other.png was still loading"))) << fourth.first().toStdString();
    EXPECT_TRUE(waiter.settleSlide(4, soon()).isEmpty());
    EXPECT_TRUE(waiter.settleSlide(99, soon()).isEmpty());
    EXPECT_EQ(waiter.pendingCount(), 0u);
}

// The waiter names each asset as the slide that first shows it does, and a
// formula's as drawn, in its slide's text colour; a file that is not there
// is said to be missing on the slide that shows it, once.
TEST_F(ExportAssetWait, AssetsAreTheOnesTheirSlidesShow)
{
    presentation = presentationOfText(QStringLiteral("# One\n\n![](picture.png)\n\n$$x^2$$\n\n---\n\n# Two\n\n![](gone.png)\n\n---\n\n"
                                                     "# Three\n\n![](gone.png)\n\n![](picture.png)\n"),
                                      AspectRatio::Ratio16x9, folder.path());
    ExportAssetWaiter waiter(*presentation, cache);
    const std::vector<AssetInfo> assets = waiter.assets();
    ASSERT_EQ(assets.size(), 3u);
    EXPECT_EQ(assets[0].url(), QUrl::fromLocalFile(folder.filePath(QStringLiteral("picture.png"))));
    ASSERT_TRUE(assets[1].content().has_value());
    EXPECT_TRUE(assets[1].color().has_value()) << "the formula was not named with its slide's stylesheet";
    EXPECT_EQ(assets[2].url(), QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone.png"))));
    EXPECT_EQ(assets[2].formats(), presentation->slideAtIndex(1)->assetInfosWithContext(nullptr).front().formats());

    waiter.start();
    const auto soon = [] { return std::chrono::steady_clock::now() + std::chrono::milliseconds(100); };
    waiter.settleSlide(0, soon());
    const QStringList second = waiter.settleSlide(1, soon());
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second.first(), folder.filePath(QStringLiteral("gone.png")) + QStringLiteral(" could not be loaded (no such file); drawn as a placeholder"));
    EXPECT_TRUE(waiter.settleSlide(2, soon()).isEmpty());
}
