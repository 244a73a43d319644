// Poster frames: the first frame of a movie written as a PNG that records
// the movie's natural size, made by the asset cache's format-2 producer.

#include "common/MovieClips.h"
#include "model/AssetProvider.h"
#include "rendering/AssetTestSupport.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/assets/AssetCacheNaming.h"
#include "rendering/media/MoviePoster.h"
#include "rendering/media/PosterImageOperation.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// Googletest builds a new fixture for each test, so no test shares the folder or the cache object
// with another. The folder holds the inputs and outputs a test writes itself and is removed with
// the fixture.
class PosterImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips both the clearing below and the test body, so a missing clip
        // is reported with its own error and not as a failed poster.
        ASSERT_TRUE(movieClips().isValid()) << movieClips().error.toStdString();
        cache.clearCache();
    }
    // Requests the asset and waits for its final 1.0.
    bool load(const AssetInfo& asset)
    {
        // Progress can be reported several times. The flag latches on an exact 1.0, so 0.99 does
        // not count and a later value cannot unset it.
        bool completed = false;
        cache.cacheAsset(asset, [&](double p) { completed = completed || p == 1.0; });
        return waitUntil([&] { return completed; }, 20'000);
    }

    QTemporaryDir folder;
    AssetCache cache;
};

// Adds up the three channel differences, because a frame that has been through video compression
// rarely keeps exact colours. Against white, (240, 240, 240) differs by 45 and passes, while (235,
// 235, 235) differs by 60 and fails. Alpha is ignored.
bool near(QColor actual, QColor expected)
{
    return std::abs(actual.red() - expected.red()) + std::abs(actual.green() - expected.green())
               + std::abs(actual.blue() - expected.blue())
           < 60;
}

} // namespace

TEST_F(PosterImageTest, APosterIsTheFirstFrameAndRecordsTheMovieSize)
{
    const QUrl movie = QUrl::fromLocalFile(movieClips().clip);
    ASSERT_TRUE(load(AssetInfo(movie, {AssetFormat::Source, AssetFormat::Poster})));
    const auto file = cache.URLForItemAtURL(movie, AssetFormat::Poster);
    ASSERT_TRUE(file);
    const auto poster = readMoviePoster(file->toLocalFile());
    ASSERT_TRUE(poster);
    EXPECT_EQ(poster->image.size(), QSize(320, 240));
    EXPECT_EQ(poster->movieSize, QSize(320, 240));
    // Reads the text from the PNG directly, so the stored key and spelling are checked without
    // going through readMoviePoster.
    EXPECT_EQ(QImageReader(file->toLocalFile()).text(MovieSizeTextKey), QStringLiteral("320x240"));

    // The seven bars of the upper two thirds, left to right.
    const struct {
        // Seven bars over 320 pixels are about 45.7 wide each. The samples start at 20 and step by
        // 46, which keeps them near the middle of each bar, away from edges where neighbouring
        // colours blend. Row 60 lies well inside the upper 160 rows.
        int x;
        QColor colour;
    } bars[] = {{20, Qt::white}, {66, Qt::yellow}, {112, Qt::cyan}, {158, Qt::green}, {204, Qt::magenta}, {250, Qt::red}, {296, Qt::blue}};
    for (const auto& bar : bars)
        EXPECT_TRUE(near(poster->image.pixelColor(bar.x, 60), bar.colour))
            << bar.x << ": " << poster->image.pixelColor(bar.x, 60).name().toStdString();
}

TEST_F(PosterImageTest, AMovieThatCannotBePlayedGivesNoPosterAndCompletes)
{
    const QString path = folder.filePath(QStringLiteral("notes.webm"));
    QFile text(path);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("This is no movie, only text named like one.\n");
    // Closing writes out the buffered text, so the cache finds the whole file when it opens it.
    text.close();
    // Has to exist before the load, since the error is logged while the asset is being made.
    CapturedLog log;
    const QUrl movie = QUrl::fromLocalFile(path);
    ASSERT_TRUE(load(AssetInfo(movie, {AssetFormat::Source, AssetFormat::Poster})));
    EXPECT_FALSE(cache.URLForItemAtURL(movie, AssetFormat::Poster));
    // The lookup above could come back empty while a file was still left behind, so the place
    // where the poster would be is checked too.
    EXPECT_FALSE(QFileInfo::exists(AssetCacheV3::cachingURLForFormat(movie, AssetFormat::Poster)->toLocalFile()));
    EXPECT_TRUE(log.contains(QStringLiteral("Error generating poster image: "))) << log.lines().join('\n').toStdString();
    EXPECT_FALSE(cache.isLoadingForURL(movie));
}

TEST_F(PosterImageTest, AtMostTwoMoviesAreOpenAtOnceAndEveryJobEnds)
{
    PosterImageOperation operation;
    int ended = 0;
    for (int i = 0; i < 3; ++i) {
        // Each job gets its own destination, so the three files at the end prove three separate
        // results.
        const QUrl destination = QUrl::fromLocalFile(folder.filePath(QStringLiteral("poster-%1.png").arg(i)));
        operation.start(AssetInfo(QUrl::fromLocalFile(movieClips().clip), {AssetFormat::Poster}),
                        QUrl::fromLocalFile(movieClips().clip), destination, [&] { ++ended; });
    }
    // The test has not run the event loop since the three starts, so the counts show how they were
    // admitted: two running and the third held back. The third can only end if a finished job
    // makes room for it.
    EXPECT_EQ(operation.runningJobCount(), 2);
    EXPECT_EQ(operation.waitingJobCount(), 1);
    ASSERT_TRUE(waitUntil([&] { return ended == 3; }, 30'000));
    EXPECT_EQ(operation.runningJobCount(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("poster-%1.png").arg(i)))) << i;
}

TEST_F(PosterImageTest, AJobWithoutAFrameBeforeTheTimeOutEndsWithoutAFile)
{
    PosterImageOperation operation;
    // Set before the start so that it covers this job. One millisecond is too short to open a
    // movie and decode a frame.
    operation.setTimeout(std::chrono::milliseconds(1));
    CapturedLog log;
    bool ended = false;
    const QString destination = folder.filePath(QStringLiteral("late.png"));
    operation.start(AssetInfo(QUrl::fromLocalFile(movieClips().clip), {AssetFormat::Poster}), QUrl::fromLocalFile(movieClips().clip),
                    QUrl::fromLocalFile(destination), [&] { ended = true; });
    ASSERT_TRUE(waitUntil([&] { return ended; }));
    EXPECT_FALSE(QFileInfo::exists(destination));
    EXPECT_TRUE(log.contains(QStringLiteral("Error generating poster image: "))) << log.lines().join('\n').toStdString();
}

TEST(MoviePosterFile, TheMovieSizeTextReadsBackAndAnythingElseIsNoSize)
{
    EXPECT_EQ(movieSizeText(QSize(320, 240)), QStringLiteral("320x240"));
    // Spaces around the text are accepted, but spaces inside it, a missing width, a negative width
    // and empty text are not. The {} entries are default QSize values, which are -1 by -1 and
    // therefore invalid, not 0 by 0.
    const struct {
        const char* text;
        QSize size;
    } cases[] = {{"320x240", {320, 240}}, {" 1920x1080 ", {1920, 1080}}, {"320 x 240", {}}, {"x240", {}}, {"-3x4", {}}, {"", {}}};
    for (const auto& c : cases)
        EXPECT_EQ(movieSizeFromText(QString::fromLatin1(c.text)), c.size) << c.text;

    // A poster without the text takes its picture's size.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plain.png"));
    // The pixels are left unset because only the picture's size is compared.
    QImage(40, 30, QImage::Format_RGB32).save(path);
    ASSERT_TRUE(readMoviePoster(path));
    EXPECT_EQ(readMoviePoster(path)->movieSize, QSize(40, 30));
    EXPECT_FALSE(readMoviePoster(folder.filePath(QStringLiteral("missing.png"))));
}
