// Animated GIFs: the timing read from the file's blocks, the frame for a
// time, files that are cut short or are no GIF at all, and the view's size,
// restart and clock.

#include "GifTestFiles.h"
#include "model/SlideDisplayMode.h"
#include "rendering/items/SlideElementContainerView.h"
#include "rendering/items/SlideView.h"
#include "rendering/media/GifFrameClock.h"
#include "rendering/media/GifTiming.h"
#include "rendering/media/SlideMediaElementView.h"
#include "rendering/media/SlideMediaGifView.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sm::test {
namespace {

// Strips each frame range down to its duration, so that a whole timing can be compared with one
// expected vector, its length included.
std::vector<double> durations(const GifTiming& timing)
{
    std::vector<double> result;
    for (const GifFrameRange& range : timing.frames)
        result.push_back(range.duration);
    return result;
}

// The delays 0, 1, 2 and 50 hundredths are read as 0.1, 0.01, 0.02 and 0.5 seconds: a written zero
// is replaced by a tenth, while a delay as short as 1 is kept as it is.
TEST(GifTimingTest, DelaysInHundredthsWithZeroMeaningATenth)
{
    const GifTiming timing = readGifTiming(gifData({{0, 0}, {1, 1}, {2, 2}, {50, 3}}));
    ASSERT_TRUE(timing.isGif);
    // Stops the test on a wrong count, because the loop and the check below index the frames
    // directly.
    ASSERT_EQ(timing.frames.size(), 4u);
    const std::vector<double> expected{0.1, 0.01, 0.02, 0.5};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ(timing.frames[i].duration, expected[i]) << i;
    // Starts are running sums of the durations before them: 0.1 + 0.01 for the third frame, and
    // 0.63 for all four.
    EXPECT_DOUBLE_EQ(timing.frames[2].start, 0.11);
    EXPECT_DOUBLE_EQ(timing.totalDuration(), 0.63);
    // A frame without a control extension lasts nothing.
    EXPECT_EQ(durations(readGifTiming(gifData({{std::nullopt, 0}, {10, 1}}))), (std::vector<double>{0.0, 0.1}));
}

// A file without a loop block plays once, and a count in the block is passed on unchanged. Zero
// stays zero, which gifFrameForTime takes as endless.
TEST(GifTimingTest, LoopCountFromTheLoopBlock)
{
    const std::vector<GifFrameSpec> frames{{10, 0}, {10, 1}};
    EXPECT_EQ(readGifTiming(gifData(frames)).loopCount, 1);
    EXPECT_EQ(readGifTiming(gifData(frames, 3)).loopCount, 3);
    EXPECT_EQ(readGifTiming(gifData(frames, 0)).loopCount, 0);
}

// One run lasts 0.3 s here. With three runs, 0.75 is 0.15 into the third run and so frame 1, while
// 0.95 is past the 0.9 at which all runs end and stays on the last frame. Endless, 30.15 is 100
// whole runs and 0.15 more, again frame 1.
TEST(GifTimingTest, FrameForTimeFollowsRunsAndBoundaries)
{
    GifTiming once = readGifTiming(gifData({{10, 0}, {10, 1}, {10, 2}}));
    GifTiming thrice = once;
    thrice.loopCount = 3;
    GifTiming endless = once;
    endless.loopCount = 0;
    struct Case {
        const GifTiming* timing;
        double time;
        int frame;
    };
    const Case cases[] = {
        {&once, 0.0, 0},
        {&once, 0.1, 0}, // the end of frame 0 is still frame 0
        {&once, 0.1001, 1},
        {&once, 0.25, 2},
        {&once, 0.31, 2}, // after its one run: the last frame
        {&once, 5.0, 2},
        {&thrice, 0.35, 0}, // second run
        {&thrice, 0.75, 1}, // third run
        {&thrice, 0.95, 2},
        {&endless, 30.05, 0},
        {&endless, 30.15, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gifFrameForTime(c.time, *c.timing), c.frame) << c.time << " loop " << c.timing->loopCount;

    // No range holds a time: frame 0.
    GifTiming instant = readGifTiming(gifData({{std::nullopt, 0}, {std::nullopt, 1}}));
    // Endless with a run of zero length: there is no run length to divide the time by, so this
    // must be answered without wrapping. A timing with no frames at all gets the same answer.
    instant.loopCount = 0;
    EXPECT_EQ(gifFrameForTime(0.5, instant), 0);
    EXPECT_EQ(gifFrameForTime(0.5, GifTiming()), 0);
}

TEST(GifTimingTest, CutAndGarbageFilesKeepWhatWasReadWhole)
{
    // The 6 bytes cut off below are the trailer, the zero that closes the third frame's data, and
    // the last 4 bytes of that data.
    const QByteArray whole = gifData({{10, 0}, {20, 1}, {30, 2}}, 2);
    ASSERT_EQ(readGifTiming(whole).frames.size(), 3u);
    // Cut inside the third frame's data: the first two stay.
    const GifTiming cut = readGifTiming(whole.left(whole.size() - 6));
    EXPECT_EQ(durations(cut), (std::vector<double>{0.1, 0.2}));
    // The loop block stands before the first frame in the file, so a cut near the end leaves its
    // count readable.
    EXPECT_EQ(cut.loopCount, 2);
    // Every shorter prefix reads without passing the end.
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_LE(readGifTiming(whole.left(length)).frames.size(), 3u);

    // 0x21 is the byte that introduces a GIF extension, but without the signature in front nothing
    // may be read as one.
    QByteArray garbage(300, '\x21');
    EXPECT_FALSE(readGifTiming(garbage).isGif);
    EXPECT_TRUE(readGifTiming(garbage).frames.empty());
    // The flag byte 0xFF announces a colour table of 256 entries, 768 bytes, far more than the 64
    // that follow the signature.
    QByteArray signatureThenNoise = QByteArray("GIF89a") + QByteArray(64, '\xFF');
    EXPECT_TRUE(readGifTiming(signatureThenNoise).frames.empty());
}

// Gives each test a folder for its files and a clock whose time is the plain variable `now`, so
// that time moves only when a test assigns it and nothing has to sleep.
class GifViewTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& data)
    {
        const QString path = folder.filePath(name);
        // EXPECT rather than ASSERT, since an ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(writeFile(path, data));
        return path;
    }
    std::unique_ptr<SlideMediaGifView> view(const QString& path, std::int64_t fillMode = 1, double scale = 1.0)
    {
        return std::make_unique<SlideMediaGifView>(QUrl::fromLocalFile(path), SlideDisplayMode::Preview, fillMode, 0, scale, &clock);
    }
    // A picture of the view painted in a frame of that size.
    static QImage painted(const SlideMediaGifView& view)
    {
        // The image takes its size from the view's frame, so setFrame must be called first. The
        // black fill is what remains wherever the view draws nothing.
        QImage image(view.frame().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        view.paint(painter);
        return image;
    }

    QTemporaryDir folder;
    double now = 0.0;
    GifFrameClock clock;
    void SetUp() override
    {
        // The lambda reads `now` at every call instead of copying it, so a later assignment is
        // seen by views already made.
        clock.setTimeSource([this] { return now; });
    }
};

TEST_F(GifViewTest, ShowsTheFrameOfItsTimeAndRestartsWhenMadeAgain)
{
    const QString path = write(QStringLiteral("a.gif"), gifData({{10, 0}, {10, 2}}, 0));
    // A start other than zero shows that the view counts from its own making: at 7.15 it is 0.15
    // into its run, which is the second frame, blue.
    now = 7.0;
    auto first = view(path);
    ASSERT_EQ(first->numberOfFrames(), 2);
    EXPECT_TRUE(first->isAnimated());
    first->setFrame(QRectF(0, 0, 8, 6));
    EXPECT_EQ(painted(*first).pixelColor(4, 3), QColor(Qt::red));
    now = 7.15;
    EXPECT_EQ(painted(*first).pixelColor(4, 3), QColor(Qt::blue));
    // A view made now starts from its first frame.
    auto rebuilt = view(path);
    rebuilt->setFrame(QRectF(0, 0, 8, 6));
    EXPECT_DOUBLE_EQ(rebuilt->time(), 0.0);
    EXPECT_EQ(painted(*rebuilt).pixelColor(4, 3), QColor(Qt::red));
    // Back to an earlier frame: decoding starts again from the first.
    now = 7.25;
    // 0.25 s after its start the first view is 0.05 into its second run of 0.2 s, so frame 0 is
    // due again.
    EXPECT_EQ(painted(*first).pixelColor(4, 3), QColor(Qt::red));
}

TEST_F(GifViewTest, AnExplicitHalfIsHalfTheNaturalSize)
{
    const QString path = write(QStringLiteral("b.gif"), gifData({{10, 0}}, std::nullopt, 40, 20));
    auto half = view(path, 3, 0.5);
    EXPECT_EQ(half->contentSize(), QSizeF(20, 10));
    half->setFrame(QRectF(0, 0, 100, 100));
    // The 20 by 10 content is centred in the bounds: (100 - 20) / 2 = 40 and (100 - 10) / 2 = 45.
    EXPECT_EQ(half->contentRectForBoundsRect(QRectF(0, 0, 100, 100)), QRectF(40, 45, 20, 10));
}

TEST_F(GifViewTest, FilesThatAreNoGifOrCutShort)
{
    // A still picture (the thumbnail of a GIF): one frame, no animation.
    QImage still(12, 8, QImage::Format_RGB32);
    still.fill(Qt::green);
    const QString png = folder.filePath(QStringLiteral("thumb"));
    // The file name has no suffix, so the format is given explicitly. At 72 dots per inch the 12
    // by 8 pixels are also 12 by 8 points, as checked below.
    ASSERT_TRUE(at72Dpi(still).save(png, "PNG"));
    auto thumbnail = view(png);
    EXPECT_EQ(thumbnail->numberOfFrames(), 1);
    EXPECT_FALSE(thumbnail->isAnimated());
    EXPECT_EQ(thumbnail->contentSize(), QSizeF(12, 8));

    const QByteArray whole = gifData({{10, 0}, {10, 1}, {10, 2}});
    auto cut = view(write(QStringLiteral("cut.gif"), whole.left(whole.size() - 6)));
    EXPECT_EQ(cut->numberOfFrames(), 2);
    cut->setFrame(QRectF(0, 0, 8, 6));
    // The view was made at 0, so this falls in the second of the two whole frames, green.
    now = 0.15;
    EXPECT_EQ(painted(*cut).pixelColor(4, 3), QColor(Qt::green));

    auto garbage = view(write(QStringLiteral("garbage.gif"), QByteArray("GIF89a") + QByteArray(100, '\x07')));
    EXPECT_EQ(garbage->numberOfFrames(), 0);
    garbage->setFrame(QRectF(0, 0, 8, 6));
    // With no frame to show, painting leaves the black fill untouched.
    EXPECT_EQ(painted(*garbage).pixelColor(4, 3), QColor(Qt::black));
}

TEST_F(GifViewTest, TheClockTicksOnlyForGifsOnAShownSlideView)
{
    const QString path = write(QStringLiteral("c.gif"), gifData({{10, 0}, {10, 1}}, 0));
    // A container of a slide view: the view pushes its on-screen state down through it.
    SlideElementContainerView container(nullptr);
    auto owned = view(path);
    // The test keeps ownership and hands the container a plain pointer, so that it can destroy the
    // view while the container lives on.
    SlideMediaGifView* gif = owned.get();
    container.addChildView(gif);
    EXPECT_FALSE(gif->isFollowingClock());
    EXPECT_FALSE(clock.isRunning());

    // Showing the container must reach the child added earlier and start the clock, which stood
    // still until now.
    container.setShownOnScreen(true);
    EXPECT_TRUE(gif->isFollowingClock());
    EXPECT_TRUE(clock.isRunning());
    int repaints = 0;
    // The lambda refers to the local `repaints`; the connection ends with its sender, which is
    // destroyed below while that counter still exists.
    QObject::connect(gif, &SlideElementView::needsDisplayInRect, [&](const QRectF&) { ++repaints; });
    now = 0.05;
    clock.tick();
    EXPECT_EQ(repaints, 0); // still frame 0
    now = 0.15;
    // At 0.15 the frame due changes from 0 to 1, and only such a change asks for a repaint.
    clock.tick();
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(gif->currentFrame(), 1);

    container.setShownOnScreen(false);
    EXPECT_FALSE(clock.isRunning());
    // With its only GIF gone, the container is shown once more: it must no longer reach the
    // destroyed view, and the clock stays stopped.
    owned.reset();
    container.setShownOnScreen(true);
    EXPECT_FALSE(clock.isRunning());
}

} // namespace
} // namespace sm::test
