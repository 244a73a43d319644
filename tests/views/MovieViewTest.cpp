// Movies on screen: which parts each display mode shows, the poster where
// the movie does not play, and playing through the shared VideoPlayer
// (autoplay, loop, the end, rewinding at the end).
#include "common/MovieClips.h"
#include "foundation/Services.h"
#include "model/AssetProvider.h"
#include "model/SlideDisplayMode.h"
#include "rendering/AssetTestSupport.h"
#include "rendering/SlideViewTestSupport.h"

#include "model/SlideElementMedia.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/media/SlideMediaElementView.h"
#include "rendering/media/SlideMediaVideoView.h"
#include "views/SlideMovieWidgets.h"
#include "views/SlideViewWidget.h"
#include "views/VideoControlsView.h"
#include "views/VideoPlayButton.h"
#include "views/VideoPlayingNoticeView.h"
#include "views/VideoView.h"

#include <QDir>
#include <QScreen>
#include <QTest>

namespace sm {
namespace {

// A slide holding one movie, shown by a widget in one display mode.
struct ShownMovie {
    // Brings the slide up completely before returning: frame and layout are set by hand, so
    // geometry can be read without running the event loop. Building one has side effects on the
    // deck's shared player; an autoplay movie in Presentation mode is already playing afterwards.
    ShownMovie(const SlideDeckPtr& deck, const test::TestPresentation& presentation, SlideDisplayMode mode)
    {
        widget.slideView().setDisplayMode(mode);
        widget.resize(640, 360);
        widget.slideView().configureForSlide(deck->slides().front(), presentation, std::nullopt);
        widget.show();
        widget.slideView().setFrame(QRectF(0, 0, 640, 360));
        widget.slideView().layout();
        // Takes the first medium of a media group. The pointer stays null if that medium is not a
        // video, which is how a test recognises a placeholder.
        for (SlideElementView* item : widget.slideView().slideElementViews())
            if (auto* group = qobject_cast<SlideMediaElementView*>(item))
                movie = qobject_cast<SlideMediaVideoView*>(group->mediaViews().front().front());
        // Modes that show neither picture, controls nor notice create no live widgets, and the
        // pointer stays null; callers have to check it before use.
        if (!widget.liveContentWidgets().empty())
            widgets = dynamic_cast<SlideMovieWidgets*>(widget.liveContentWidgets().front().get());
    }
    // Holds the slide view and the live widgets. The two pointers below merely look into it and
    // must not be used after the slide view has been cleared.
    SlideViewWidget widget;
    SlideMediaVideoView* movie = nullptr;
    SlideMovieWidgets* widgets = nullptr;
};

// Fixture for decks with a single movie. The posters go into the process-wide asset cache once for
// the suite, so views in the tests can find them while they are being configured.
class MovieViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Without usable clips there is nothing to make posters from; SetUp then fails each test
        // with the reason.
        if (!test::movieClips().isValid())
            return;
        // The posters, made once by the cache's own producer.
        for (const QString& clip : {test::movieClips().clip, test::movieClips().clipWithAudio}) {
            // Latches once progress 1.0 has been reported, so a later report with another value
            // cannot undo it. The callback refers to this local, and the loop waits before moving
            // on to the next clip.
            bool done = false;
            Services::current().assetCache().cacheAsset(AssetInfo(QUrl::fromLocalFile(clip), {AssetFormat::Source, AssetFormat::Poster}),
                                                        [&](double p) { done = done || p == 1.0; });
            test::waitUntil([&] { return done; }, 20'000);
        }
    }
    void SetUp() override { ASSERT_TRUE(test::movieClips().isValid()) << test::movieClips().error.toStdString(); }

    // A deck of one slide with the movie, in the Work theme.
    SlideDeckPtr deckWithMovie(const QString& altText, const QString& file = QStringLiteral("clip.webm"))
    {
        // The alt text carries the movie's options, such as autoplay or inline. The folder's
        // address must end in a slash, or the relative file name would resolve next to the folder
        // instead of inside it.
        const SlideDeckPtr deck = slideDeckFromText(QStringLiteral("![%1](%2)\n").arg(altText, file),
                                                    QUrl::fromLocalFile(test::movieClips().folder + QLatin1Char('/')));
        // Replaces the deck of the shared presentation, so views for a deck are built after this
        // call and before the next one.
        presentation.deck = deck;
        presentation.boundTheme = test::builtInTheme(QStringLiteral("work"));
        presentation.boundTheme->prepareStylesheetsForSlideDeck(deck, AspectRatio::Ratio16x9);
        return deck;
    }
    // The player belongs to the deck's element, not to a view, which is why views in different
    // modes can follow the same one. Background elements are searched before foreground ones, and
    // the first player found is returned; without a movie the result is null.
    static std::shared_ptr<VideoPlayer> playerOf(const SlideDeckPtr& deck)
    {
        const SlidePtr& slide = deck->slides().front();
        for (const SlideElements* elements : {&slide->backgroundElements(), &slide->foregroundElements()})
            for (const SlideElementPtr& element : *elements)
                if (const VideoPlayerList players = element->players(); !players.empty())
                    return players.front();
        return nullptr;
    }

    test::TestPresentation presentation;
};

TEST_F(MovieViewTest, EachDisplayModeShowsItsOwnParts)
{
    const SlideDeckPtr deck = deckWithMovie(QString());
    const struct {
        SlideDisplayMode mode;
        // The presenter's current slide has controls and a notice but no player of its own: it
        // steers and reports the movie that plays on the audience's screen.
        bool player, controls, notice;
    } modes[] = {
        {SlideDisplayMode::Thumbnail, false, false, false},
        {SlideDisplayMode::Preview, true, true, false},
        {SlideDisplayMode::Presentation, true, false, false},
        {SlideDisplayMode::PresenterNext, false, false, false},
        {SlideDisplayMode::PresenterCurrent, false, true, true},
        {SlideDisplayMode::Export, false, false, false},
    };
    for (const auto& m : modes) {
        ShownMovie shown(deck, presentation, m.mode);
        ASSERT_TRUE(shown.movie) << int(m.mode);
        EXPECT_EQ(shown.movie->mediaPlayer() != nullptr, m.player) << int(m.mode);
        // The item keeps the clip's natural 320 by 240 in every mode; fitting it to the slide is
        // done by scaling, not by changing this size.
        EXPECT_EQ(shown.movie->size(), QSizeF(320, 240)) << int(m.mode);
        // One part is enough for the widgets object to exist; with none it must not be created.
        const bool anyWidget = m.player || m.controls || m.notice;
        ASSERT_EQ(shown.widgets != nullptr, anyWidget) << int(m.mode);
        if (!shown.widgets)
            continue;
        EXPECT_EQ(shown.widgets->videoView() != nullptr, m.player) << int(m.mode);
        EXPECT_EQ(shown.widgets->controlsView() != nullptr, m.controls) << int(m.mode);
        EXPECT_EQ(shown.widgets->playingNotice() != nullptr, m.notice) << int(m.mode);
        // The picture covers the movie's rectangle, the controls the item.
        const QRectF itemRect = shown.widget.slideView().rectInView(*shown.movie, shown.movie->bounds());
        if (auto* video = shown.widgets->videoView()) {
            EXPECT_TRUE(video->isVisibleTo(&shown.widget)) << int(m.mode);
            // The aligned rectangle is rounded outwards to whole pixels, so a picture placed on a
            // fraction of a pixel still counts as inside.
            EXPECT_TRUE(itemRect.toAlignedRect().contains(video->geometry())) << int(m.mode);
        }
        if (auto* controls = shown.widgets->controlsView()) {
            EXPECT_EQ(controls->geometry(), itemRect.toAlignedRect()) << int(m.mode);
        }
    }
}

TEST_F(MovieViewTest, ThePosterIsPaintedWhereTheMovieDoesNotPlay)
{
    const SlideDeckPtr deck = deckWithMovie(QStringLiteral("inline"));
    // Preview is the counterexample among the four: it has a player, so the slide's own painting
    // must leave the poster out there.
    for (SlideDisplayMode mode : {SlideDisplayMode::Thumbnail, SlideDisplayMode::Preview, SlideDisplayMode::PresenterNext, SlideDisplayMode::Export}) {
        ShownMovie shown(deck, presentation, mode);
        ASSERT_TRUE(shown.movie);
        QImage picture(640, 360, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        // Paints the slide view alone. Live child widgets are not part of this picture, so what is
        // seen comes from the slide's own drawing.
        shown.widget.slideView().paint(painter);
        painter.end();
        // The poster's yellow bar, an eighth in from the movie's left edge.
        const QRectF content = shown.widget.slideView().rectInView(*shown.movie, shown.movie->contentRectInItem());
        // Scales a point in the clip, column 66 of 320 and a quarter of the way down, to the
        // movie's place on screen. With a content width of 480 the probe is 99 pixels in.
        const QPoint probe(int(content.left() + content.width() * 66.0 / 320.0), int(content.top() + content.height() / 4.0));
        const QColor seen = picture.pixelColor(probe);
        // Thresholds instead of an exact colour, because scaling and video coding can shift the
        // values a little.
        const bool yellow = seen.red() > 200 && seen.green() > 200 && seen.blue() < 80;
        EXPECT_EQ(yellow, !SlideMediaVideoView::displayModeHasPlayer(mode)) << int(mode) << " " << seen.name().toStdString();
    }
}

TEST_F(MovieViewTest, ThePictureGoesWhereTheAlignmentPutsIt)
{
    // A fitted movie narrower than its frame: the picture lies left, in the
    // middle or right, one point bigger than the movie on every side, and
    // the poster of the next-slide view lies in the same place.
    const struct {
        const char* altText;
        int side; // -1 left, 0 centre, 1 right
    } cases[] = {{"inline", 0}, {"inline left", -1}, {"inline right", 1}};
    for (const auto& c : cases) {
        // The alignment is read from the alt text, so each case needs a deck of its own.
        const SlideDeckPtr deck = deckWithMovie(QString::fromLatin1(c.altText));
        ShownMovie preview(deck, presentation, SlideDisplayMode::Preview);
        ASSERT_TRUE(preview.widgets && preview.widgets->videoView()) << c.altText;
        const QRect item = preview.widget.slideView().rectInView(*preview.movie, preview.movie->bounds()).toAlignedRect();
        const QRect video = preview.widgets->videoView()->geometry();
        // A precondition: if the picture filled the item, both gaps would be near zero and the
        // alignment could not be told.
        ASSERT_LT(video.width(), item.width() - 10) << c.altText;
        // Both gaps compare like edges, left with left and right with right, so QRect's inclusive
        // right edge cancels out.
        const int leftGap = video.left() - item.left();
        const int rightGap = item.right() - video.right();
        if (c.side < 0)
            EXPECT_LE(leftGap, 1) << c.altText;
        else if (c.side > 0)
            EXPECT_LE(rightGap, 1) << c.altText;
        else
            EXPECT_LE(std::abs(leftGap - rightGap), 2) << c.altText;
        // 320 x 240 scaled to the frame's height, plus a point each side.
        const double scale = preview.movie->scale().height();
        // The clip is 4:3, so the width follows from the fitted height, plus one point on each
        // side, then scaled to the screen. A height of 240 gives 240 * 4 / 3 + 2 = 322 before
        // scaling.
        EXPECT_NEAR(video.width(), (preview.movie->scaledBounds().height() * 4.0 / 3.0 + 2.0) * scale, 2.0) << c.altText;

        // Compares the content rectangles of the two modes, so a poster drawn in one view and a
        // movie played in the other do not appear to jump.
        ShownMovie next(deck, presentation, SlideDisplayMode::PresenterNext);
        EXPECT_EQ(next.widget.slideView().rectInView(*next.movie, next.movie->contentRectInItem()).toAlignedRect(),
                  preview.widget.slideView().rectInView(*preview.movie, preview.movie->contentRectInItem()).toAlignedRect())
            << c.altText;
    }
}

TEST_F(MovieViewTest, AutoplayStartsInThePresentationOnly)
{
    const SlideDeckPtr deck = deckWithMovie(QStringLiteral("autoplay"));
    {
        // In a scope of its own, so the preview is gone before the presentation takes over the
        // same shared player.
        ShownMovie preview(deck, presentation, SlideDisplayMode::Preview);
        EXPECT_FALSE(playerOf(deck)->isPlaying());
        EXPECT_NE(preview.movie->mediaPlayer()->playbackState(), QMediaPlayer::PlayingState);
    }
    ShownMovie presented(deck, presentation, SlideDisplayMode::Presentation);
    // Checked without running the event loop: configuring the slide is enough to start the shared
    // player, which in turn starts the view's media player.
    EXPECT_TRUE(playerOf(deck)->isPlaying());
    EXPECT_EQ(presented.movie->mediaPlayer()->playbackState(), QMediaPlayer::PlayingState);
    // The playing view has registered itself as the shared player's delegate, the link through
    // which the player reaches the view that has the media.
    EXPECT_EQ(playerOf(deck)->delegate(), presented.movie);
    // A frame reaches the widget.
    EXPECT_TRUE(test::waitUntil([&] { return presented.widgets->videoView()->currentFrame().isValid(); }));
}

TEST_F(MovieViewTest, ALoopingMovieStartsAgainAndKeepsPlaying)
{
    const SlideDeckPtr deck = deckWithMovie(QStringLiteral("autoplay loop"));
    const auto player = playerOf(deck);
    int stops = 0;
    // Connected before the view exists, so stops are counted from the beginning. Changes to
    // playing add nothing; a loop that paused briefly at the seam would be caught.
    QObject::connect(player.get(), &VideoPlayer::isPlayingChanged, player.get(), [&](bool playing) { stops += playing ? 0 : 1; });
    ShownMovie shown(deck, presentation, SlideDisplayMode::Presentation);
    QMediaPlayer* media = shown.movie->mediaPlayer();
    // The position must first pass 1500, since it is also small right after the start. Once it
    // has, a value below 700 while playing means that the movie began again.
    ASSERT_TRUE(test::waitUntil([&] { return media->position() > 1500; }, 15'000));
    ASSERT_TRUE(test::waitUntil([&] { return media->position() < 700 && media->playbackState() == QMediaPlayer::PlayingState; }, 15'000));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(stops, 0);
}

TEST_F(MovieViewTest, WithoutLoopTheMovieEndsPausedAndEveryViewFollows)
{
    const SlideDeckPtr deck = deckWithMovie(QStringLiteral("autoplay"));
    const auto player = playerOf(deck);
    // Two views of the same deck share one player. The presenter's view has no media player, so
    // the movie runs in the audience's view, and the controls and notice here change through the
    // shared player.
    ShownMovie presenter(deck, presentation, SlideDisplayMode::PresenterCurrent);
    ShownMovie audience(deck, presentation, SlideDisplayMode::Presentation);
    ASSERT_TRUE(player->isPlaying());
    VideoControlsView* controls = presenter.widgets->controlsView();
    VideoPlayingNoticeView* notice = presenter.widgets->playingNotice();
    EXPECT_EQ(controls->playButton()->imageName(), QStringLiteral("video-pause"));
    // The target is where the fade is heading and changes at once; the visible alpha follows with
    // the animation, which is why it is awaited further down.
    EXPECT_EQ(notice->targetAlphaValue(), 1.0);

    ASSERT_TRUE(test::waitUntil([&] { return !player->isPlaying(); }, 15'000));
    // Reaching the end leaves the movie there instead of rewinding it; the rewind happens when
    // play is called again.
    EXPECT_TRUE(audience.movie->isAtEnd());
    EXPECT_EQ(controls->playButton()->imageName(), QStringLiteral("video-play"));
    EXPECT_EQ(notice->targetAlphaValue(), 0.0);
    EXPECT_TRUE(test::waitUntil([&] { return notice->alphaValue() == 0.0; }));

    // Play at the end starts from the beginning.
    player->play();
    EXPECT_TRUE(player->isPlaying());
    // The upper bound tells a rewind from a mere resume: this clip runs past 1500, so a position
    // between 0 and 1000 can only come from a fresh start.
    EXPECT_TRUE(test::waitUntil([&] {
        QMediaPlayer* media = audience.movie->mediaPlayer();
        return media->playbackState() == QMediaPlayer::PlayingState && media->position() > 0 && media->position() < 1000;
    }));
}

TEST_F(MovieViewTest, AMovieWhoseSoundOutlastsItsPictureReportsItsEnd)
{
    // This clip's sound runs longer than its picture, so waiting for the media player's own end
    // would come too late.
    const SlideDeckPtr deck = deckWithMovie(QStringLiteral("autoplay"), QStringLiteral("clip-audio.webm"));
    const auto player = playerOf(deck);
    ShownMovie shown(deck, presentation, SlideDisplayMode::Presentation);
    ASSERT_TRUE(player->isPlaying());
    ASSERT_TRUE(test::waitUntil([&] { return !player->isPlaying(); }, 15'000));
    EXPECT_TRUE(player->isAtEnd());
    // The end was reported while the media position was still short of the full duration, which
    // includes the remaining sound.
    EXPECT_LT(shown.movie->mediaPlayer()->position(), shown.movie->mediaPlayer()->duration());
}

TEST_F(MovieViewTest, LeavingTheSlidePausesThePlayerAndDropsTheDelegate)
{
    const SlideDeckPtr deck = deckWithMovie(QStringLiteral("autoplay"));
    const auto player = playerOf(deck);
    ShownMovie shown(deck, presentation, SlideDisplayMode::Presentation);
    ASSERT_TRUE(player->isPlaying());
    // Clears the slide while its window stays open, as when a presentation moves on; the shared
    // player outlives the view, so it has to be paused explicitly.
    shown.widget.slideView().clear();
    EXPECT_FALSE(player->isPlaying());
    // The player belongs to the deck and would otherwise keep pointing at a view that is gone.
    EXPECT_EQ(player->delegate(), nullptr);
    EXPECT_TRUE(shown.widget.liveContentWidgets().empty());
    // Looked up without running the event loop in between, so the video widget must already have
    // left the window, not merely be due for deletion.
    EXPECT_TRUE(shown.widget.findChildren<VideoView*>().isEmpty());
}

TEST_F(MovieViewTest, TheButtonTogglesTheSharedPlayer)
{
    const SlideDeckPtr deck = deckWithMovie(QString());
    const auto player = playerOf(deck);
    ShownMovie shown(deck, presentation, SlideDisplayMode::Preview);
    VideoPlayButton* button = shown.widgets->controlsView()->playButton();
    // The click goes from the button to the shared player, and the button's image then follows the
    // player's state; both are checked without waiting.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(button->imageName(), QStringLiteral("video-pause"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(button->imageName(), QStringLiteral("video-play"));
}

// The window as the screen shows it where there is one (under xvfb), else
// the widgets drawn into a picture; kept in SLIDEMILL_SCREENSHOT_DIR when set.
QImage screenshot(QWidget& widget, const QString& name)
{
    QImage image;
    // Reading the real screen works on an X11 display with the window exposed. It shows what is
    // truly composed there, video included, which a widget drawing itself may not.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && QTest::qWaitForWindowExposed(&widget))
        image = widget.screen()->grabWindow(widget.winId()).toImage();
    // Covers both other platforms and a screen grab that returned nothing.
    if (image.isNull())
        image = widget.grab().toImage();
    // A format without transparency, so the brightness checks read plain colours whichever way the
    // picture was taken.
    image = image.convertToFormat(QImage::Format_RGB32);
    if (const QString folder = qEnvironmentVariable("SLIDEMILL_SCREENSHOT_DIR"); !folder.isEmpty())
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    return image;
}

// The same limits as in the poster test above, for pictures taken from the screen or from whole
// widgets.
bool isYellow(QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < 80; }

TEST_F(MovieViewTest, BeforeItPlaysTheMovieShowsItsFirstFrameWhereItPlays)
{
    const SlideDeckPtr deck = deckWithMovie(QStringLiteral("inline"));
    const auto player = playerOf(deck);
    for (SlideDisplayMode mode : {SlideDisplayMode::Preview, SlideDisplayMode::Presentation}) {
        SCOPED_TRACE(int(mode));
        ShownMovie shown(deck, presentation, mode);
        ASSERT_TRUE(shown.widgets && shown.widgets->videoView());
        VideoView& video = *shown.widgets->videoView();
        const QRectF content = shown.widget.slideView().rectInView(*shown.movie, shown.movie->contentRectInItem());
        // The yellow bar of the colour bars, an eighth in from the left.
        const QPoint probe(int(content.left() + content.width() * 66.0 / 320.0), int(content.top() + content.height() / 4.0));
        // Grabs the window with its child widgets, so the video widget counts here, unlike in the
        // test that paints the slide view alone.
        const auto yellowShown = [&] { return isYellow(shown.widget.grab().toImage().pixelColor(probe)); };

        // At once, before the player has decoded anything: the poster.
        EXPECT_TRUE(yellowShown());
        // Then the movie's own first frame, with nothing playing.
        EXPECT_TRUE(test::waitUntil([&] { return video.currentFrame().isValid(); }));
        // Repeated once a decoded frame exists: the change from poster to first frame must not
        // leave a black or shifted picture.
        EXPECT_TRUE(yellowShown());
        EXPECT_FALSE(player->isPlaying());
        EXPECT_NE(shown.movie->mediaPlayer()->playbackState(), QMediaPlayer::PlayingState);
        // Getting the first frame on show must not use up any of the movie.
        EXPECT_EQ(shown.movie->mediaPlayer()->position(), 0);

        // Play still starts it from there.
        player->play();
        EXPECT_TRUE(test::waitUntil([&] { return shown.movie->mediaPlayer()->position() > 0; }));
        // The next pass of the loop shares this player and expects to find it paused.
        player->pause();
    }
}

TEST_F(MovieViewTest, ScreenshotsShowTheMovieTheButtonAndTheNotice)
{
    const SlideDeckPtr deck = deckWithMovie(QStringLiteral("inline"));
    const auto player = playerOf(deck);
    {
        // The preview: the movie's frames under the play button.
        ShownMovie preview(deck, presentation, SlideDisplayMode::Preview);
        // Starts the movie through the button, so the picture shows the controls in their playing
        // state over moving frames.
        QTest::mouseClick(preview.widgets->controlsView()->playButton(), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return preview.widgets->videoView()->currentFrame().isValid(); }));
        // A frame that has arrived at the widget is not painted yet; this leaves time for the
        // repaint before the picture is taken.
        test::spinEventLoop(100);
        const QImage image = screenshot(preview.widget, QStringLiteral("movie-preview"));
        const QRectF content = preview.widget.slideView().rectInView(*preview.movie, preview.movie->contentRectInItem());
        EXPECT_TRUE(isYellow(image.pixelColor(int(content.left() + content.width() * 66.0 / 320.0), int(content.top() + content.height() / 4.0))));
        // The button's dark disc in the middle of the item.
        const QPoint middle = preview.widgets->controlsView()->geometry().center();
        EXPECT_LT(qGray(image.pixel(middle + QPoint(-15, 0))), 160);
        // The white block of the lowest band, bright without the notice.
        EXPECT_GT(qGray(image.pixel(int(content.left() + content.width() / 4.0), int(content.bottom()) - 4)), 230);
        // The second half uses the same player and must start it afresh for the audience's view.
        player->pause();
    }
    // The presenter's current slide while the audience's screen plays it.
    ShownMovie presenter(deck, presentation, SlideDisplayMode::PresenterCurrent);
    // The presenter's mode has no player, so this second view is needed to play the movie, even
    // though its window is hidden before the screenshot.
    ShownMovie audience(deck, presentation, SlideDisplayMode::Presentation);
    player->play();
    // Only the presenter's window on the screen.
    audience.widget.hide();
    VideoPlayingNoticeView* notice = presenter.widgets->playingNotice();
    // Waits for the finished fade; during it the band would be lighter and the brightness check
    // below would depend on timing.
    ASSERT_TRUE(test::waitUntil([&] { return notice->alphaValue() == 1.0; }));
    const QImage image = screenshot(presenter.widget, QStringLiteral("movie-presenter-current"));
    const QRectF content = presenter.widget.slideView().rectInView(*presenter.movie, presenter.movie->contentRectInItem());
    EXPECT_TRUE(isYellow(image.pixelColor(int(content.left() + content.width() * 66.0 / 320.0), int(content.top() + content.height() / 4.0))));
    EXPECT_EQ(presenter.widgets->controlsView()->playButton()->imageName(), QStringLiteral("video-pause"));
    // The button over the poster, and the notice darkening the bottom of
    // the poster: the white block of the lowest band turns grey.
    const QPoint middle = presenter.widgets->controlsView()->geometry().center();
    EXPECT_LT(qGray(image.pixel(middle + QPoint(-15, 0))), 160);
    const QRect band = notice->geometry();
    const QRectF itemRect = presenter.widget.slideView().rectInView(*presenter.movie, presenter.movie->bounds());
    // The content rectangle may reach beyond the item, so the notice ends at the bottom of the
    // part that is visible, the overlap of the two.
    EXPECT_EQ(band.bottom(), content.intersected(itemRect).toAlignedRect().bottom());
    // The same white block measured above 230 in the preview, where no notice lies over it; below
    // 200 means that the band darkens it here.
    EXPECT_LT(qGray(image.pixel(int(content.left() + content.width() / 4.0), band.bottom() - 4)), 200);
    player->pause();
}

TEST_F(MovieViewTest, AMissingPosterGivesThePlaceholder)
{
    const SlideDeckPtr deck = deckWithMovie(QString(), QStringLiteral("no-such-clip.webm"));
    ShownMovie shown(deck, presentation, SlideDisplayMode::Preview);
    // With the file missing, the slide gets no video view at all, so there are no controls or
    // picture to place either, even in Preview, which otherwise has both.
    EXPECT_EQ(shown.movie, nullptr);
    EXPECT_TRUE(shown.widget.liveContentWidgets().empty());
}

} // namespace
} // namespace sm
