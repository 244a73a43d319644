// Slides with pictures drawn off screen at 1280 x 720 and compared with
// their golden pictures: a filled and filtered background photo, a left
// split image, a row of three inline pictures, a missing picture and a GIF
// in a thumbnail. The geometry is checked where it can be.

#include "AssetTestSupport.h"
#include "GifTestFiles.h"
#include "SlideViewTestSupport.h"
#include "common/GoldenImages.h"
#include "foundation/Services.h"
#include "model/AssetProvider.h"
#include "rendering/DeckPresentation.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/items/OffScreenSlideRenderer.h"
#include "rendering/media/SlideMediaElementView.h"
#include "rendering/media/SlideMediaGifView.h"
#include "rendering/media/SlideMediaImageView.h"

#include <QPainterPath>
#include <QTemporaryDir>

namespace sm::test {
namespace {

// A landscape with hard edges and fine stripes, so that a blur shows.
QImage photo(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(1, QColor(250, 200, 140));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(255, 230, 60));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(size.width() * 0.75, size.height() * 0.25), size.height() * 0.1, size.height() * 0.1);
    painter.setBrush(QColor(30, 110, 50));
    // The ridge runs from the left edge to the right and down to the bottom corners; filling
    // closes the shape along the bottom.
    QPainterPath hills;
    hills.moveTo(0, size.height());
    hills.lineTo(0, size.height() * 0.6);
    hills.lineTo(size.width() * 0.35, size.height() * 0.45);
    hills.lineTo(size.width() * 0.7, size.height() * 0.7);
    hills.lineTo(size.width(), size.height() * 0.55);
    hills.lineTo(size.width(), size.height());
    painter.drawPath(hills);
    painter.setBrush(Qt::white);
    // Stripes 4 pixels wide, one every 8, over the left quarter. At 1600 x 1200 that makes 50 of
    // them, from 960 down to 1080.
    for (int x = 0; x < size.width() / 4; x += 8)
        painter.drawRect(QRect(x, size.height() * 8 / 10, 4, size.height() / 10));
    return image;
}

// A plain colour with a white circle exactly in the middle, so that a shifted, cropped or
// stretched picture is easy to see.
QImage tile(QColor color)
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(color);
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(100, 50, 100, 100));
    return image;
}

// Holds what one drawn slide needs: the folder its pictures are in, the presentation and the
// renderer. A test saves its pictures, calls render, and then looks at the views of the slide that
// render left behind.
class MediaGoldenTest : public ::testing::Test {
protected:
    // The Markdown refers to pictures by name alone, so the name given here must be the one
    // written in the slide text.
    QString save(const QString& name, const QImage& image)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(at72Dpi(image).save(path, "PNG"));
        return path;
    }
    // The slide of the Markdown text, drawn in export (or thumbnail) mode.
    QImage render(const QString& markdown, const QString& theme = {}, bool thumbnail = false)
    {
        // The slash at the end makes the folder itself the base address. Without it, a relative
        // name such as photo.png would replace the folder's own name and be looked for one level
        // up.
        presentation = std::make_unique<DeckPresentation>(slideDeckFromText(markdown, QUrl::fromLocalFile(folder.path() + QLatin1Char('/'))),
                                                          builtInTheme(theme), AspectRatio::Ratio16x9);
        renderer = std::make_unique<OffScreenSlideRenderer>(QSizeF(1280, 720), thumbnail);
        // Only the first slide is drawn, so the Markdown of a test should hold just one.
        EXPECT_TRUE(renderer->prepare(presentation->slideAtIndex(0), *presentation, std::nullopt));
        return renderer->image(1.0);
    }
    // The media views of the slide, in order.
    std::vector<SlideMediaView*> mediaViews()
    {
        // Elements that are not media groups are passed over, and the rows of each group are laid
        // end to end. The pointers belong to the slide view, so they hold only while the renderer
        // does.
        std::vector<SlideMediaView*> result;
        for (SlideElementView* item : renderer->slideView().slideElementViews())
            if (auto* group = qobject_cast<SlideMediaElementView*>(item))
                for (const auto& row : group->mediaViews())
                    result.insert(result.end(), row.begin(), row.end());
        return result;
    }

    // Members are destroyed in reverse order: the renderer goes first, then the presentation it
    // was given, and the folder with the pictures last.
    QTemporaryDir folder;
    std::unique_ptr<DeckPresentation> presentation;
    std::unique_ptr<OffScreenSlideRenderer> renderer;
};

TEST_F(MediaGoldenTest, AFilledAndFilteredBackgroundPhoto)
{
    // A 4:3 photo on a 16:9 slide. To cover it, the width decides: 1280 / 1600 = 0.8, and 1200 x
    // 0.8 = 960. The 240 points too many are split evenly, which puts the top at -120.
    save(QStringLiteral("photo.png"), photo(QSize(1600, 1200)));
    const QImage image = render(QStringLiteral("# Over the hills\n\n![](photo.png)\n"), QStringLiteral("business class"));
    const auto views = mediaViews();
    ASSERT_EQ(views.size(), 1u);
    auto* background = qobject_cast<SlideMediaImageView*>(views.front());
    ASSERT_TRUE(background);
    // Checked apart from the golden picture, so that a missing filter is told from one that merely
    // draws differently.
    EXPECT_TRUE(background->filter());
    EXPECT_EQ(ThemedSlide::placeOf(background), QRectF(0, 0, 1280, 720));
    // Covering the slide: 1280 x 960, its middle shown.
    EXPECT_EQ(background->imageRect(), QRectF(0, -120, 1280, 960));
    expectMatchesGoldenImage(image, QStringLiteral("tests/rendering/golden/media-background-filtered.png"));
}

TEST_F(MediaGoldenTest, ALeftSplitImage)
{
    save(QStringLiteral("photo.png"), photo(QSize(800, 600)));
    const QImage image = render(QStringLiteral("![left](photo.png)\n\n# Left split\n\nThe words stay on the right.\n"));
    const auto views = mediaViews();
    ASSERT_EQ(views.size(), 1u);
    // Exactly the left half of the slide at full height, though the photo itself is 4:3.
    EXPECT_EQ(ThemedSlide::placeOf(views.front()), QRectF(0, 0, 640, 720));
    expectMatchesGoldenImage(image, QStringLiteral("tests/rendering/golden/media-left-split.png"));
}

TEST_F(MediaGoldenTest, ARowOfThreeInlinePictures)
{
    save(QStringLiteral("a.png"), tile(QColor(200, 60, 60)));
    save(QStringLiteral("b.png"), tile(QColor(60, 160, 60)));
    save(QStringLiteral("c.png"), tile(QColor(60, 60, 200)));
    const QImage image = render(QStringLiteral("# Three\n\n![inline](a.png) ![inline](b.png) ![inline](c.png)\n"));
    const auto views = mediaViews();
    ASSERT_EQ(views.size(), 3u);
    for (const SlideMediaView* view : views) {
        ASSERT_TRUE(qobject_cast<const SlideMediaImageView*>(view));
        // The widths may differ by a point, because the frame is divided into whole points and the
        // remainder has to go somewhere.
        EXPECT_NEAR(views.front()->frame().width(), view->frame().width(), 1.0);
        EXPECT_EQ(view->frame().y(), views.front()->frame().y());
    }
    // Neighbours may touch; the extra point allows for rounding, but the order from left to right
    // must hold.
    EXPECT_LT(ThemedSlide::placeOf(views[0]).right(), ThemedSlide::placeOf(views[1]).left() + 1);
    expectMatchesGoldenImage(image, QStringLiteral("tests/rendering/golden/media-three-inline.png"));
}

TEST_F(MediaGoldenTest, AMissingPictureShowsThePlaceholder)
{
    // No picture is saved in this test, so the name leads to nothing in the empty folder.
    const QImage image = render(QStringLiteral("# Missing\n\n![inline](nowhere.png)\n"));
    const auto views = mediaViews();
    ASSERT_EQ(views.size(), 1u);
    ASSERT_TRUE(qobject_cast<SlideImagePlaceholderView*>(views.front()));
    const QRect place = ThemedSlide::placeOf(views.front()).toRect();
    // Sampled 5 pixels inside the left edge at half height, which checks the placeholder's plain
    // grey ground away from its middle.
    EXPECT_EQ(image.pixelColor(place.left() + 5, place.center().y()), QColor(0xD0, 0xD0, 0xD0));
    expectMatchesGoldenImage(image, QStringLiteral("tests/rendering/golden/media-missing.png"));
}

TEST_F(MediaGoldenTest, AGifInAThumbnailIsOneStillFrame)
{
    const QString path = folder.filePath(QStringLiteral("anim.gif"));
    ASSERT_TRUE(writeFile(path, gifData({{10, 0}, {10, 2}}, 0, 64, 48)));
    bool done = false;
    // The GIF is put into the cache beforehand in both formats. Progress may be reported in steps,
    // so only a fraction of exactly 1.0 counts as done.
    Services::current().assetCache().cacheAsset(AssetInfo(QUrl::fromLocalFile(path), {AssetFormat::Thumbnail, AssetFormat::Source}), [&](double fraction) { done = fraction == 1.0; });
    // The slide is drawn once, right after this, so the picture has to be ready by then.
    ASSERT_TRUE(waitUntil([&] { return done; }));
    const QImage image = render(QStringLiteral("# A GIF\n\n![inline](anim.gif)\n"), {}, true);
    const auto views = mediaViews();
    ASSERT_EQ(views.size(), 1u);
    auto* gif = qobject_cast<SlideMediaGifView*>(views.front());
    ASSERT_TRUE(gif);
    // The thumbnail must hold a single frame even though the file was made from two entries.
    EXPECT_EQ(gif->numberOfFrames(), 1);
    EXPECT_FALSE(gif->isAnimated());
    // A view that followed the clock could change between runs, and the golden picture would not
    // match reliably.
    EXPECT_FALSE(gif->isFollowingClock());
    expectMatchesGoldenImage(image, QStringLiteral("tests/rendering/golden/media-gif-thumbnail.png"));
}

} // namespace
} // namespace sm::test
