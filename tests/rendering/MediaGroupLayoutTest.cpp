// How a media group divides its frame among rows and views, where each view
// puts its content, and the metrics the slide layout spaces the group by.

#include "model/SlideDisplayMode.h"
#include "rendering/media/SlideMediaElementView.h"
#include "rendering/media/SlideMediaImageView.h"

#include <gtest/gtest.h>

#include <functional>

namespace sm::test {
namespace {

// Builds media groups from small generated pictures and checks the rectangles that come out,
// without a presentation or a slide. Pictures and line breaks go through the Group helper, which
// hands them to a SlideMediaElementView and sets scale, padding and frame; the tests then read the
// frames of the views or the distances the group reports. The expected numbers show that y grows
// upwards and that shares are cut to whole points. The last tests set frames on single views, to
// see how content is fitted, covered and aligned.
DecodedPicturePtr pictureOfSize(QSizeF points)
{
    QImage image(points.toSize(), QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return std::make_shared<const DecodedPicture>(DecodedPicture{image, points, QStringLiteral("test")});
}

// As the cases below show, fill mode 2 fits the whole picture into the frame and 1 covers the
// frame. Alignment 0 centres, 4 puts the content at the left and 8 at the right.
std::unique_ptr<SlideMediaView> image(QSizeF points = {100, 100}, std::int64_t fillMode = 2, std::uint64_t alignment = 0)
{
    return std::make_unique<SlideMediaImageView>(pictureOfSize(points), nullptr, SlideDisplayMode::Preview, fillMode, alignment, 1.0);
}

std::unique_ptr<SlideMediaView> lineBreak()
{
    return std::make_unique<SlideMediaLineBreakView>(SlideDisplayMode::Preview, 1, 0, 1.0);
}

// A group of the views laid out in the frame with the padding and scale.
struct Group {
    // The frame is set last, when the views, the scale and the padding that its division depends
    // on are in place. The views are moved in, so the group owns them from here on.
    Group(std::vector<std::unique_ptr<SlideMediaView>> views, QRectF frame, double padding = 0.0, double scale = 1.0)
    {
        for (auto& view : views)
            group.addMediaView(std::move(view));
        group.setSlideViewScale(scale);
        group.setPadding(padding);
        group.setFrame(frame);
    }
    // Lists the frames row by row from the top. Line breaks are not among them: they only end a
    // row.
    std::vector<QRectF> frames() const
    {
        std::vector<QRectF> result;
        for (const auto& row : group.mediaViews())
            for (const SlideMediaView* view : row)
                result.push_back(view->frame());
        return result;
    }
    SlideMediaElementView group{nullptr, nullptr};
};

// Cases hold functions that make views, because a unique_ptr cannot be copied out of a braced
// list. Every call makes new views for one group to own.
std::vector<std::unique_ptr<SlideMediaView>> views(std::vector<std::function<std::unique_ptr<SlideMediaView>()>> makers)
{
    std::vector<std::unique_ptr<SlideMediaView>> result;
    for (const auto& make : makers)
        result.push_back(make());
    return result;
}

TEST(MediaGroupLayoutTest, RowsAndColumnsShareTheFrame)
{
    const auto img = [] { return image(); };
    struct Case {
        const char* name;
        std::vector<std::function<std::unique_ptr<SlideMediaView>()>> makers;
        QRectF frame;
        double padding;
        std::vector<QRectF> frames;
        std::size_t rows;
    };
    // With padding 10.5 the edges 10.5 and 189.5 become 11 and 190, a width of 179. Three pictures
    // share 100 points as 33, 33 and 34, the last taking the remainder. Rows do the same with the
    // height: the first of three sits on top at y = 67, and the last has 34 points from y = 0.
    const Case cases[] = {
        {"one image", {img}, QRectF(0, 0, 200, 100), 10.5, {QRectF(11, 0, 179, 100)}, 1},
        {"three in a row over 100 points", {img, img, img}, QRectF(0, 0, 120, 50), 10, {QRectF(10, 0, 33, 50), QRectF(43, 0, 33, 50), QRectF(76, 0, 34, 50)}, 1},
        // The empty middle row keeps its third of the height.
        {"two breaks in a row", {img, lineBreak, lineBreak, img}, QRectF(0, 0, 90, 100), 0, {QRectF(0, 67, 90, 33), QRectF(0, 0, 90, 34)}, 3},
        {"a trailing break", {img, lineBreak}, QRectF(0, 0, 90, 100), 0, {QRectF(0, 50, 90, 50)}, 2},
    };
    for (const Case& c : cases) {
        Group group(views(c.makers), c.frame, c.padding);
        EXPECT_EQ(group.frames(), c.frames) << c.name;
        EXPECT_EQ(group.group.mediaViews().size(), c.rows) << c.name;
    }
}

TEST(MediaGroupLayoutTest, ViewsDrawInReferencePointsAtTheSlideScale)
{
    Group group(views({[] { return image({100, 50}); }}), QRectF(0, 0, 200, 100), 0.0, 2.0);
    const SlideMediaView* view = group.group.mediaViews().front().front();
    EXPECT_EQ(view->scale(), QSizeF(2, 2));
    // At scale 2 the 200 x 100 frame is 100 x 50 to the view, which draws in unscaled points.
    EXPECT_EQ(view->scaledBounds(), QRectF(0, 0, 100, 50));
}

TEST(MediaGroupLayoutTest, MetricsFollowTheVisibleContent)
{
    struct Case {
        const char* name;
        std::vector<std::function<std::unique_ptr<SlideMediaView>()>> makers;
        double scale;
        double top;
        double bottom;
    };
    // In the last case the frame is 200 x 100 and has two rows of 50. The picture fills the height
    // of the upper one, so 0 is reported at the top; the empty row below does not count as space
    // at the bottom.
    const Case cases[] = {
        // 100 x 50 fitted into 100 x 100: 25 points above and below.
        {"fitted", {[] { return image({100, 50}); }}, 1.0, 25, 25},
        {"fitted at twice the scale", {[] { return image({100, 50}); }}, 2.0, 50, 50},
        // Covering its frame, it overflows: nothing to report.
        {"filled", {[] { return image({100, 50}, 1); }}, 1.0, 0, 0},
        // The tallest content of the row counts.
        {"two in a row", {[] { return image({100, 50}); }, [] { return image({100, 80}); }}, 1.0, 10, 10},
        {"a trailing break", {[] { return image({100, 50}); }, lineBreak}, 1.0, 0, 0},
    };
    for (const Case& c : cases) {
        const int columns = int(c.makers.size());
        // Each view gets a cell of 100 x 100 points times the scale. At scale 2 a 100 x 50 picture
        // is drawn 100 high in a cell of 200, which leaves 50 above and below.
        Group group(views(c.makers), QRectF(0, 0, 100 * columns * c.scale, 100 * c.scale), 0.0, c.scale);
        EXPECT_DOUBLE_EQ(group.group.distanceFromTopToCapHeightOrAttachment(), c.top) << c.name;
        EXPECT_DOUBLE_EQ(group.group.distanceFromBottomToBaselineOrAttachment(), c.bottom) << c.name;
        EXPECT_DOUBLE_EQ(group.group.distanceFromBottomToDescenderOrAttachment(), c.bottom) << c.name;
        EXPECT_EQ(group.group.bottomUnusedSpace(), 0.0) << c.name;
    }
}

TEST(MediaGroupLayoutTest, ThePlaceholderCoversItsFrame)
{
    SlideImagePlaceholderView placeholder(SlideDisplayMode::Preview);
    EXPECT_EQ(placeholder.contentSize(), QSizeF(50, 50));
    // Square content has to grow to 100 x 100 to cover a width of 100. It is then 50 too high, and
    // half of that hangs over on each side, hence -25.
    EXPECT_EQ(placeholder.contentRectForBoundsRect(QRectF(0, 0, 100, 50)), QRectF(0, -25, 100, 100));
    EXPECT_EQ(placeholder.fillMode(), 1);
    EXPECT_EQ(placeholder.alignment(), 0u);
    EXPECT_EQ(placeholder.mediaScale(), 1.0);
}

TEST(MediaGroupLayoutTest, FittedContentIsAlignedSidewaysAndCentredVertically)
{
    const struct {
        std::uint64_t alignment;
        QRectF rect;
    } cases[] = {{0, QRectF(50, 0, 100, 100)}, {4, QRectF(0, 0, 100, 100)}, {8, QRectF(100, 0, 100, 100)}};
    // The 50 x 50 picture is enlarged to 100 x 100, the most a height of 100 allows. That leaves
    // 100 points of width to share: x is 50 when centred, 0 at the left and 100 at the right.
    for (const auto& c : cases) {
        SlideMediaImageView view(pictureOfSize({50, 50}), nullptr, SlideDisplayMode::Preview, 2, c.alignment, 1.0);
        view.setFrame(QRectF(0, 0, 200, 100));
        EXPECT_EQ(view.imageRect(), c.rect) << c.alignment;
        EXPECT_EQ(view.contentRectForBoundsRect(QRectF(0, 0, 200, 100)), c.rect) << c.alignment;
        // Taller than wide: always centred vertically.
        view.setFrame(QRectF(0, 0, 100, 300));
        EXPECT_EQ(view.imageRect(), QRectF(0, 100, 100, 100)) << c.alignment;
    }
}

} // namespace
} // namespace sm::test
