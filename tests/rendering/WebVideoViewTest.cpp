// The online-video view: where the player and the poster lie, when the
// factory makes the view, what it paints, and how it drives the page and
// follows the page's reports.

#include "RenderingTestSupport.h"
#include "SlideViewTestSupport.h"
#include "model/AssetProvider.h"
#include "model/SlideDisplayMode.h"
#include "model/SlideElementMedia.h"
#include "rendering/media/SlideMediaViews.h"
#include "rendering/media/SlideMediaWebVideoView.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <map>

namespace sm::test {
namespace {

class CachedAssets : public AssetProvider {
public:
    std::optional<QUrl> URLForItemAtURL(const QUrl& url, AssetFormat format) const override
    {
        const auto found = files.find({url.toString(), format});
        return found == files.end() ? std::nullopt : std::optional<QUrl>(found->second);
    }
    bool assetMissingForItemAtURL(const QUrl&, const std::vector<AssetFormat>&) const override { return false; }
    std::map<std::pair<QString, AssetFormat>, QUrl> files;
};

bool saveText(const QString& path, const char* text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == qint64(qstrlen(text));
}

TEST(WebVideoLayoutTest, AWideVideoMagnifiesATallerPosterToFillThePlayer)
{
    // 16:9 video, 4:3 poster, fit, in 800 x 600: the player is 800 x 450;
    // the poster fits as 600 x 450, and its 16:9 band (600 x 337.5) must
    // fill 450 points of height.
    const WebVideoLayout layout = webVideoLayoutForBounds(2, 0, QSizeF(1280, 720), QSizeF(480, 360), 1.0, QRectF(0, 0, 800, 600));
    EXPECT_EQ(layout.playerRect, QRectF(0, 75, 800, 450));
    EXPECT_EQ(layout.posterRect, QRectF(100, 0, 600, 450));
    EXPECT_DOUBLE_EQ(layout.magnification, 450.0 / 337.5);
    // 800 x 600 centred in the player: the bars above and below are clipped.
    EXPECT_EQ(layout.posterImageRect, QRectF(0, -75, 800, 600));
}

TEST(WebVideoLayoutTest, CasesByFillModeAlignmentAndScale)
{
    struct Case {
        const char* name;
        int fillMode;
        int alignment;
        QSizeF video;
        QSizeF poster;
        double scale;
        QRectF bounds;
        QRectF player;
        double magnification;
    };
    const Case cases[] = {
        // Fill: the player is the whole frame, the poster only fitted.
        {"fill", 1, 0, QSizeF(1280, 720), QSizeF(480, 360), 1.0, QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 600), 1.0},
        // Rectangles are made whole points: origins down, far edges up.
        // A poster as wide as the video needs no magnification.
        {"same shape", 2, 0, QSizeF(640, 360), QSizeF(320, 180), 1.0, QRectF(0, 0, 400, 400), QRectF(0, 87, 400, 226), 1.0},
        // A video taller than the poster neither.
        {"tall video", 2, 0, QSizeF(300, 400), QSizeF(480, 360), 1.0, QRectF(0, 0, 300, 300), QRectF(37, 0, 226, 300), 1.0},
        // Own scale (fill mode 3) times the slide view's factor, left-aligned.
        {"own scale left", 3, 4, QSizeF(160, 90), QSizeF(160, 90), 0.5 * 2.0, QRectF(0, 0, 400, 200), QRectF(0, 55, 160, 90), 1.0},
        {"own scale right", 3, 8, QSizeF(160, 90), QSizeF(160, 90), 1.0, QRectF(0, 0, 400, 200), QRectF(240, 55, 160, 90), 1.0},
    };
    for (const Case& c : cases) {
        const WebVideoLayout layout = webVideoLayoutForBounds(c.fillMode, c.alignment, c.video, c.poster, c.scale, c.bounds);
        EXPECT_EQ(layout.playerRect, c.player) << c.name;
        EXPECT_DOUBLE_EQ(layout.magnification, c.magnification) << c.name;
        // The poster always fits in the player (whole points), centred.
        EXPECT_LE(layout.posterRect.width(), c.player.width() + 1) << c.name;
        EXPECT_LE(layout.posterRect.height(), c.player.height() + 1) << c.name;
        const QPointF offset = layout.posterImageRect.center() - QRectF(QPointF(0, 0), c.player.size()).center();
        EXPECT_LE(offset.manhattanLength(), 1.0) << c.name;
    }
}

// A 16:9 video's cached poster (4:3, blue with red bars) and description.
class WebVideoViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage poster(120, 90, QImage::Format_RGB32);
        poster.fill(Qt::blue);
        QPainter bars(&poster);
        bars.fillRect(0, 0, 120, 11, Qt::red);
        bars.fillRect(0, 79, 120, 11, Qt::red);
        bars.end();
        posterPath = folder.filePath(QStringLiteral("poster.jpg"));
        ASSERT_TRUE(poster.save(posterPath, "PNG"));
        metaPath = folder.filePath(QStringLiteral("meta.json"));
        ASSERT_TRUE(saveText(metaPath, R"({"width": 480, "height": 270, "title": "t"})"));
        zeroMetaPath = folder.filePath(QStringLiteral("zero.json"));
        ASSERT_TRUE(saveText(zeroMetaPath, R"({"title": "no size"})"));
    }

    void cache(const SlideElementYouTube& video, const QString& meta)
    {
        assets.files[{video.posterImageURL()->toString(), AssetFormat::Source}] = QUrl::fromLocalFile(posterPath);
        assets.files[{video.metaInformationURL()->toString(), AssetFormat::Source}] = QUrl::fromLocalFile(meta);
    }

    QTemporaryDir folder;
    QString posterPath;
    QString metaPath;
    QString zeroMetaPath;
    CachedAssets assets;
    ThemedSlide slide{QStringLiteral("# Title\n")};
};

TEST_F(WebVideoViewTest, TheFactoryNeedsThePosterAndASize)
{
    const Stylesheet& stylesheet = *slide.view.stylesheet();
    const SlideElementYouTube video(QStringLiteral("https://www.youtube.com/watch?v=abc"), QStringLiteral("fit"));
    auto isPlaceholder = [&](SlideDisplayMode mode) {
        auto view = mediaViewOfElement(video, stylesheet, mode, assets);
        return qobject_cast<SlideImagePlaceholderView*>(view.get()) != nullptr;
    };
    EXPECT_TRUE(isPlaceholder(SlideDisplayMode::Preview)) << "nothing cached";
    assets.files[{video.posterImageURL()->toString(), AssetFormat::Source}] = QUrl::fromLocalFile(posterPath);
    EXPECT_TRUE(isPlaceholder(SlideDisplayMode::Preview)) << "no description";
    cache(video, zeroMetaPath);
    EXPECT_TRUE(isPlaceholder(SlideDisplayMode::Preview)) << "a description without a size";
    cache(video, metaPath);
    for (SlideDisplayMode mode : {SlideDisplayMode::Thumbnail, SlideDisplayMode::Preview, SlideDisplayMode::Presentation, SlideDisplayMode::PresenterNext, SlideDisplayMode::PresenterCurrent, SlideDisplayMode::Export}) {
        auto view = mediaViewOfElement(video, stylesheet, mode, assets);
        auto* web = qobject_cast<SlideMediaWebVideoView*>(view.get());
        ASSERT_TRUE(web) << int(mode);
        EXPECT_EQ(web->size(), QSizeF(480, 270));
        EXPECT_EQ(web->posterImage().size(), QSize(120, 90));
        EXPECT_EQ(web->player(), video.player());
        EXPECT_EQ(web->hostsLiveContent(), mode == SlideDisplayMode::Preview || mode == SlideDisplayMode::Presentation || mode == SlideDisplayMode::PresenterCurrent) << int(mode);
    }
    // A link without a valid id never asks the cache.
    const SlideElementYouTube invalid(QStringLiteral("https://www.youtube.com/watch?v=%3Cx%3E"), QString());
    auto view = mediaViewOfElement(invalid, stylesheet, SlideDisplayMode::Preview, assets);
    EXPECT_TRUE(qobject_cast<SlideImagePlaceholderView*>(view.get()));
}

TEST_F(WebVideoViewTest, ThePosterIsMagnifiedAndClippedOrFittedOnBlack)
{
    const Stylesheet& stylesheet = *slide.view.stylesheet();
    struct Case {
        const char* altText;
        QPoint black;      // outside the player in fit, the backdrop in fill
        QPoint blueInside; // the poster's middle
        bool backdropBlack;
    };
    for (const Case& c : {Case{"fit", QPoint(200, 10), QPoint(200, 150), false}, Case{"", QPoint(10, 150), QPoint(200, 150), true}}) {
        const SlideElementYouTube video(QStringLiteral("https://youtu.be/abc"), QString::fromLatin1(c.altText));
        cache(video, metaPath);
        auto view = mediaViewOfElement(video, stylesheet, SlideDisplayMode::PresenterNext, assets);
        auto* web = qobject_cast<SlideMediaWebVideoView*>(view.get());
        ASSERT_TRUE(web);
        // The slide view's factor 2: the frame is 400 x 300 items units.
        web->setScale(QSizeF(2, 2));
        web->setFrame(QRectF(0, 0, 400, 300));
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        web->paint(painter);
        painter.end();
        const WebVideoLayout layout = web->layout();
        if (c.backdropBlack) {
            EXPECT_EQ(layout.playerRect, QRectF(0, 0, 400, 300));
            EXPECT_DOUBLE_EQ(layout.magnification, 1.0);
            // The 4:3 poster fits exactly; its red bars show.
            EXPECT_EQ(image.pixelColor(200, 5), QColor(Qt::red));
        } else {
            // Fit: 400 x 225 player, the bars are clipped away.
            EXPECT_EQ(layout.playerRect, QRectF(0, 37, 400, 226));
            EXPECT_EQ(image.pixelColor(200, 40), QColor(Qt::blue));
            EXPECT_EQ(image.pixelColor(c.black), QColor(Qt::white)) << "nothing drawn outside the player";
        }
        EXPECT_EQ(image.pixelColor(c.blueInside), QColor(Qt::blue));
    }
}

TEST_F(WebVideoViewTest, ThePlayingViewDrivesThePageAndFollowsItsReports)
{
    const SlideElementYouTube video(QStringLiteral("https://youtu.be/abc"), QStringLiteral("mute"));
    cache(video, metaPath);
    const auto& player = video.player();
    QStringList scripts;
    {
        auto view = mediaViewOfElement(video, *slide.view.stylesheet(), SlideDisplayMode::Presentation, assets);
        auto* web = qobject_cast<SlideMediaWebVideoView*>(view.get());
        ASSERT_TRUE(web);
        EXPECT_EQ(player->delegate(), web);
        // No page yet: at the end, and the commands go nowhere.
        EXPECT_TRUE(web->isAtEnd());
        web->setScriptRunner([&](const QString& script) { scripts << script; });
        EXPECT_FALSE(web->isAtEnd()) << "nothing reported yet";
        web->webVideoDidLoad();
        EXPECT_EQ(scripts, QStringList{"player.mute()"});
        scripts.clear();
        player->play();
        EXPECT_EQ(scripts, QStringList{"player.playVideo()"});
        web->webVideoChangedPlayingState(1);
        EXPECT_TRUE(player->isPlaying());
        web->webVideoChangedPlayingState(2);
        EXPECT_FALSE(player->isPlaying());
        web->webVideoChangedPlayingState(0);
        EXPECT_TRUE(web->isAtEnd());
        scripts.clear();
        // From the end, play starts again at the beginning.
        player->play();
        EXPECT_EQ(scripts, (QStringList{"player.seekTo(0)", "player.playVideo()"}));
        scripts.clear();
        player->toggle();
        EXPECT_EQ(scripts, QStringList{"player.pauseVideo()"});
        scripts.clear();
        // A poster view of the same element leaves the delegate alone.
        auto poster = mediaViewOfElement(video, *slide.view.stylesheet(), SlideDisplayMode::PresenterCurrent, assets);
        EXPECT_EQ(player->delegate(), web);
        web->webVideoChangedPlayingState(1);
        ASSERT_TRUE(player->isPlaying());
    }
    // Leaving the slide pauses the page, stops playing for every view (the
    // presenter's notice goes) and lets the player go.
    EXPECT_EQ(scripts, QStringList{"player.pauseVideo()"});
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->delegate(), nullptr);

    // An unmuted video is not muted on load.
    const SlideElementYouTube loud(QStringLiteral("https://youtu.be/def"), QString());
    cache(loud, metaPath);
    auto view = mediaViewOfElement(loud, *slide.view.stylesheet(), SlideDisplayMode::Preview, assets);
    auto* web = qobject_cast<SlideMediaWebVideoView*>(view.get());
    ASSERT_TRUE(web);
    scripts.clear();
    web->setScriptRunner([&](const QString& script) { scripts << script; });
    web->webVideoDidLoad();
    EXPECT_TRUE(scripts.isEmpty());
    EXPECT_EQ(web->embeddedPlayerURL().path(), QStringLiteral("/embed/def"));
    web->setScriptRunner({});
}

} // namespace
} // namespace sm::test
