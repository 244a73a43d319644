// The wait before an export draws: it ends as the last asset completes, not
// at the next look at the clock, and at the time limit it names what is
// still loading.
#include "ExportTestDeck.h"
#include "model/AssetProvider.h"

#include "document/export/ExportAssetWaiter.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/assets/AssetFormatProducer.h"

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
