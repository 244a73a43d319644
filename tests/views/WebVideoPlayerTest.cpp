// Online videos on screen, against a fake player page served from a local
// server (no internet): the page's address, the bridge's reports, the
// commands reaching the page, the refusals of the page, and the keyboard
// focus staying where it was.
#include "common/LocalHttpServer.h"
#include "model/AssetProvider.h"
#include "model/SlideDisplayMode.h"
#include "rendering/AssetTestSupport.h"
#include "rendering/SlideViewTestSupport.h"

#include "model/EmbeddedPlayerURL.h"
#include "model/SlideElementMedia.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/assets/AssetCacheNaming.h"
#include "rendering/media/SlideMediaElementView.h"
#include "rendering/media/SlideMediaWebVideoView.h"
#include "views/SlideViewWidget.h"
#include "views/SlideWebVideoWidgets.h"
#include "views/VideoControlsView.h"
#include "views/VideoPlayButton.h"
#include "views/VideoPlayingNoticeView.h"
#include "views/WebVideoPage.h"
#include "views/WebVideoView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace sm {
namespace {

// A player that records every command and reports playing (1), paused (2)
// and ended (0) to its "onStateChange" listeners; it calls the ready
// function once the page has loaded, as the service's page does.
constexpr char fakePlayerPage[] = R"HTML(<!doctype html>
<html><head><title>fake player</title></head>
<body style="margin:0;background:#2a7;font:40px sans-serif;color:white">
<p id="label">fake player</p>
<a id="away" href="/elsewhere">elsewhere</a>
<script>
var commands = [];
var listeners = [];
var state = -1;
function report(s) {
    state = s;
    listeners.forEach(function (l) { (typeof l === 'string' ? window[l] : l)(s); });
}
var fakePlayer = {
    playVideo: function () { commands.push('playVideo'); report(1); },
    pauseVideo: function () { commands.push('pauseVideo'); report(2); },
    mute: function () { commands.push('mute'); },
    seekTo: function (t) { commands.push('seekTo(' + t + ')'); },
    getPlayerState: function () { return state; },
    addEventListener: function (name, l) { if (name === 'onStateChange') listeners.push(l); },
    end: function () { report(0); }
};
window.addEventListener('load', function () { onYouTubePlayerReady(fakePlayer); });
</script></body></html>
)HTML";

// The page's answer to a script, once it came.
QVariant evaluate(QWebEnginePage* page, const QString& script)
{
    // The page answers asynchronously, so the event loop runs until the callback has stored the
    // value. When no answer comes within ten seconds the result is an invalid QVariant, which
    // reads as false or as an empty string.
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    test::waitUntil([&] { return done; }, 10'000);
    return result;
}

QString commandsOf(QWebEnginePage* page)
{
    // In the order of the calls, for example "playVideo,pauseVideo"; empty while the page has
    // received none.
    return evaluate(page, QStringLiteral("commands.join(',')")).toString();
}

// A slide holding one online video, shown by a widget in one display mode.
struct ShownVideo {
    // Shows the widget, then sets the frame and lays out by hand, so that the media views and live
    // widgets can be looked up right away without waiting for a paint. The display mode is set
    // before the slide is configured, since it decides which live widgets the slide gets.
    ShownVideo(const SlideDeckPtr& deck, const test::TestPresentation& presentation, SlideDisplayMode mode)
    {
        widget.slideView().setDisplayMode(mode);
        widget.resize(640, 360);
        widget.slideView().configureForSlide(deck->slides().front(), presentation, std::nullopt);
        widget.show();
        widget.slideView().setFrame(QRectF(0, 0, 640, 360));
        widget.slideView().layout();
        for (SlideElementView* item : widget.slideView().slideElementViews())
            if (auto* group = qobject_cast<SlideMediaElementView*>(item)) {
                // Both casts try the same view, so a test tells a video from a placeholder by
                // which pointer is set.
                video = qobject_cast<SlideMediaWebVideoView*>(group->mediaViews().front().front());
                placeholder = qobject_cast<SlideImagePlaceholderView*>(group->mediaViews().front().front());
            }
        // The list may be empty, and then widgets stays null and the accessors below answer null
        // too.
        if (!widget.liveContentWidgets().empty())
            widgets = dynamic_cast<SlideWebVideoWidgets*>(widget.liveContentWidgets().front().get());
    }
    // Null can also mean that there are widgets but no page: the presenter's view has the controls
    // and the notice while the page plays in the audience's view.
    WebVideoView* webView() const { return widgets ? widgets->webView() : nullptr; }
    QWebEnginePage* page() const { return webView() ? webView()->page() : nullptr; }
    // Loaded, and the page's player reported ready through the bridge.
    bool waitForReadyPlayer() const
    {
        // Two stages, up to 20 s for loading and 10 s for the player. A loaded page is not enough,
        // because commands need both the bridge object and the player that the page handed over.
        // The second stage asks the page itself, through evaluate(), whether its player is the
        // fake one.
        if (!webView() || !test::waitUntil([&] { return webView()->isLoaded(); }, 20'000))
            return false;
        return test::waitUntil([&] { return evaluate(page(), QStringLiteral("app !== null && player === fakePlayer")).toBool(); }, 10'000);
    }

    // Owns the slide view; the three pointers below only look into it and must not be used once
    // the widget is gone.
    SlideViewWidget widget;
    SlideMediaWebVideoView* video = nullptr;
    SlideImagePlaceholderView* placeholder = nullptr;
    SlideWebVideoWidgets* widgets = nullptr;
};

// One server serves the whole suite and its request list keeps growing from test to test, so tests
// note the count beforehand and look only at what came after. The presentation is new for each
// test, but each deckWithVideo() call replaces its deck and theme.
class WebVideoPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new test::LocalHttpServer();
        ASSERT_TRUE(server->listen());
        // Set as the default response, so the fake page comes back whatever video id the path
        // names.
        server->setDefaultResponse(test::LocalHttpServer::Response::withBody(fakePlayerPage, "text/html; charset=utf-8"));
        // From here on the embedded players' addresses lead to the local server, so this must
        // precede the first slide that loads a page.
        setEmbeddedPlayerOriginForTesting(server->url());
    }
    static void TearDownTestSuite()
    {
        // The origin is reset before the server goes, so nothing that runs later is pointed at a
        // port no one listens on.
        setEmbeddedPlayerOriginForTesting(QUrl());
        delete server;
        server = nullptr;
    }

    // The poster (4:3) and the description (16:9) of the link's video put
    // into the cache as a download would.
    static void cacheVideo(const SlideElementYouTube& element)
    {
        // A 4:3 picture with a 16:9 one inside: bars of 15 rows at the top and the bottom leave
        // 120 - 30 = 90 rows, and 160 by 90 is 16:9, the same shape as the 640 by 360 in the
        // description.
        QImage poster(160, 120, QImage::Format_RGB32);
        poster.fill(QColor(40, 60, 200));
        QPainter bars(&poster);
        bars.fillRect(0, 0, 160, 15, Qt::black);
        bars.fillRect(0, 105, 160, 15, Qt::black);
        // The painter has to finish before the image is saved.
        bars.end();
        // The file names come from the cache's own naming for the element's addresses, so a lookup
        // for the same element finds them. Either can be missing, hence the check before use.
        const auto posterFile = AssetCacheV3::cachingURLForFormat(*element.posterImageURL(), AssetFormat::Source);
        const auto metaFile = AssetCacheV3::cachingURLForFormat(*element.metaInformationURL(), AssetFormat::Source);
        ASSERT_TRUE(posterFile && metaFile);
        // Saving does not create folders, so a fresh cache needs its folder made first.
        QDir().mkpath(QFileInfo(posterFile->toLocalFile()).path());
        ASSERT_TRUE(poster.save(posterFile->toLocalFile(), "JPG"));
        QFile meta(metaFile->toLocalFile());
        ASSERT_TRUE(meta.open(QIODevice::WriteOnly));
        // The file is flushed and closed when meta goes out of scope at the end of the function.
        meta.write(R"({"width": 640, "height": 360})");
    }

    // A deck of one slide with the video of the link, its assets cached.
    SlideDeckPtr deckWithVideo(const QString& link, const QString& altText)
    {
        // Both arguments go in during one pass, so percent signs in a link, such as %3C, are not
        // taken for placeholders. The alt text carries the playback options, for example "loop
        // autoplay".
        const SlideDeckPtr deck = slideDeckFromText(QStringLiteral("![%1](%2)\n").arg(altText, link), QUrl::fromLocalFile(QStringLiteral("/tmp/")));
        presentation.deck = deck;
        presentation.boundTheme = test::builtInTheme(QStringLiteral("work"));
        presentation.boundTheme->prepareStylesheetsForSlideDeck(deck, AspectRatio::Ratio16x9);
        // A link that yields no poster address has nothing to cache and is left as it is; the test
        // of the invalid id relies on getting its deck back all the same.
        if (const auto* element = dynamic_cast<const SlideElementYouTube*>(videoElementOf(deck).get()); element && element->posterImageURL())
            cacheVideo(*element);
        return deck;
    }
    // The video element, inside its media group.
    static SlideElementPtr videoElementOf(const SlideDeckPtr& deck)
    {
        const SlidePtr& slide = deck->slides().front();
        // A depth-first search that returns the first match. It is a std::function because a plain
        // lambda cannot call itself by name.
        std::function<SlideElementPtr(const SlideElementPtr&)> find = [&](const SlideElementPtr& element) -> SlideElementPtr {
            if (element->type() == SlideElementTypeYouTube)
                return element;
            // An element without children gives null here, not an empty list.
            if (element->children())
                for (const SlideElementPtr& child : *element->children())
                    if (SlideElementPtr found = find(child))
                        return found;
            return nullptr;
        };
        // Background elements come first, so a video there wins over one in the foreground.
        for (const SlideElements* elements : {&slide->backgroundElements(), &slide->foregroundElements()})
            for (const SlideElementPtr& element : *elements)
                if (SlideElementPtr found = find(element))
                    return found;
        return nullptr;
    }
    // Needs a deck that has a video with a player, as nothing is checked on the way. The player
    // belongs to the deck's element, so all views of one deck share it; this is how a click in one
    // view plays the video in another.
    static std::shared_ptr<VideoPlayer> playerOf(const SlideDeckPtr& deck) { return videoElementOf(deck)->players().front(); }

    // Only the player pages, query included, in the order they were asked for. Anything else the
    // browser fetches does not disturb the counts.
    QList<QByteArray> embedRequests() const
    {
        QList<QByteArray> paths;
        for (const auto& request : server->requests())
            if (request.path.startsWith("/embed/"))
                paths << request.path;
        return paths;
    }

    static inline test::LocalHttpServer* server = nullptr;
    test::TestPresentation presentation;
};

TEST_F(WebVideoPlayerTest, TheRequestedPageCarriesStartLoopAndAutoplayInBothPlayingModes)
{
    // Each part of the link and the alt text comes back in the address below: 1m30s becomes
    // start=90 (60 + 30), autoplay becomes autoplay=1, and loop becomes loop=1 together with a
    // playlist naming the same video.
    const SlideDeckPtr deck = deckWithVideo(QStringLiteral("https://www.youtube.com/watch?v=abc_1&t=1m30s"), QStringLiteral("loop autoplay"));
    for (SlideDisplayMode mode : {SlideDisplayMode::Preview, SlideDisplayMode::Presentation}) {
        const qsizetype before = embedRequests().size();
        ShownVideo shown(deck, presentation, mode);
        ASSERT_TRUE(shown.video) << int(mode);
        ASSERT_TRUE(shown.waitForReadyPlayer()) << int(mode);
        // Leaves out the requests of the earlier mode, so exactly one must remain for this one.
        const QList<QByteArray> requests = embedRequests().mid(before);
        ASSERT_EQ(requests.size(), 1) << int(mode);
        EXPECT_EQ(requests.front(), "/embed/abc_1?rel=0&modestbranding=1&showinfo=0&showsearch=0&enablejsapi=1"
                                    "&autoplay=1&start=90&loop=1&playlist=abc_1")
            << int(mode);
        // The page is shown over the player rectangle once loaded.
        EXPECT_TRUE(shown.webView()->isVisibleTo(&shown.widget));
        // The player rectangle is in the video view's own coordinates and is mapped to the slide
        // view's first. A widget's geometry is in whole pixels, so the rectangle is widened to the
        // next full ones.
        const QRectF player = shown.widget.slideView().rectInView(*shown.video, shown.video->layout().playerRect);
        EXPECT_EQ(shown.webView()->geometry(), player.toAlignedRect());
    }
    // Other modes load nothing.
    const qsizetype before = embedRequests().size();
    for (SlideDisplayMode mode : {SlideDisplayMode::Thumbnail, SlideDisplayMode::PresenterNext, SlideDisplayMode::PresenterCurrent, SlideDisplayMode::Export}) {
        ShownVideo shown(deck, presentation, mode);
        ASSERT_TRUE(shown.video) << int(mode);
        EXPECT_EQ(shown.webView(), nullptr) << int(mode);
    }
    // Gives a late request time to arrive before the count is compared.
    test::spinEventLoop(200);
    EXPECT_EQ(embedRequests().size(), before);
}

TEST_F(WebVideoPlayerTest, OnReadyOnlyAMutedVideoIsMuted)
{
    struct Case {
        const char* altText;
        const char* commands;
    };
    // The second case expects no command whatsoever, so an unmuted video must not be sent a play
    // command on ready either.
    for (const Case& c : {Case{"mute", "mute"}, Case{"", ""}}) {
        const SlideDeckPtr deck = deckWithVideo(QStringLiteral("https://youtu.be/mutetest"), QString::fromLatin1(c.altText));
        ShownVideo shown(deck, presentation, SlideDisplayMode::Presentation);
        ASSERT_TRUE(shown.waitForReadyPlayer()) << c.altText;
        // The player can count as ready before a command has reached the page, so a moment passes
        // before the list is read.
        test::spinEventLoop(100);
        EXPECT_EQ(commandsOf(shown.page()), QString::fromLatin1(c.commands)) << c.altText;
    }
}

TEST_F(WebVideoPlayerTest, PlayAndPauseReachThePageAndItsReportsDriveTheNotice)
{
    const SlideDeckPtr deck = deckWithVideo(QStringLiteral("https://youtu.be/playtest"), QString());
    // Taken from the deck, so it is the same player that both views below work with.
    const auto player = playerOf(deck);
    ShownVideo audience(deck, presentation, SlideDisplayMode::Presentation);
    ASSERT_TRUE(audience.waitForReadyPlayer());
    // Created after the audience's view on purpose: a later view must not take over as the
    // player's delegate.
    ShownVideo presenter(deck, presentation, SlideDisplayMode::PresenterCurrent);
    ASSERT_TRUE(presenter.widgets);
    VideoPlayingNoticeView* notice = presenter.widgets->playingNotice();
    ASSERT_TRUE(notice && presenter.widgets->controlsView());
    // The target is compared, not the current value, so no check has to wait for a fade.
    EXPECT_DOUBLE_EQ(notice->targetAlphaValue(), 0.0);
    // The presenter's view is no delegate: the audience's page plays.
    EXPECT_EQ(player->delegate(), audience.video);
    EXPECT_FALSE(audience.video->isAtEnd()) << "nothing reported yet";

    // One click goes the whole way round: the presenter's button tells the shared player, its
    // delegate, the audience's view, calls playVideo in the page, the page reports state 1 over
    // the bridge, and the player's new state shows the presenter's notice.
    QTest::mouseClick(presenter.widgets->controlsView()->playButton(), Qt::LeftButton);
    // The command and the report that answers it travel separately, so each gets its own wait.
    ASSERT_TRUE(test::waitUntil([&] { return commandsOf(audience.page()) == QStringLiteral("playVideo"); }));
    ASSERT_TRUE(test::waitUntil([&] { return player->isPlaying(); }));
    EXPECT_DOUBLE_EQ(notice->targetAlphaValue(), 1.0);

    player->pause();
    ASSERT_TRUE(test::waitUntil([&] { return commandsOf(audience.page()) == QStringLiteral("playVideo,pauseVideo"); }));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(notice->targetAlphaValue(), 0.0);

    // The page plays by itself (its own controls), then reaches the end.
    evaluate(audience.page(), QStringLiteral("report(1)"));
    ASSERT_TRUE(test::waitUntil([&] { return player->isPlaying(); }));
    EXPECT_DOUBLE_EQ(notice->targetAlphaValue(), 1.0);
    // Reports state 0 without adding a command, so the list still ends in pauseVideo when play is
    // called below.
    evaluate(audience.page(), QStringLiteral("fakePlayer.end()"));
    ASSERT_TRUE(test::waitUntil([&] { return !player->isPlaying(); }));
    EXPECT_TRUE(audience.video->isAtEnd());
    EXPECT_DOUBLE_EQ(notice->targetAlphaValue(), 0.0);
    // From the end, play starts over.
    player->play();
    // Only the end is compared because the earlier commands are still in the list. The seek has to
    // come before the play for the video to start from the beginning.
    ASSERT_TRUE(test::waitUntil([&] { return commandsOf(audience.page()).endsWith(QStringLiteral("seekTo(0),playVideo")); }));
}

TEST_F(WebVideoPlayerTest, AnInvalidIdNeverReachesTheServer)
{
    const qsizetype before = server->requests().size();
    // Percent-decoded, the id reads <script>, which holds characters that no video id has.
    const SlideDeckPtr deck = deckWithVideo(QStringLiteral("https://www.youtube.com/watch?v=%3Cscript%3E"), QString());
    ShownVideo shown(deck, presentation, SlideDisplayMode::Presentation);
    EXPECT_TRUE(shown.placeholder);
    EXPECT_FALSE(shown.video);
    // The warning comes from the link alone, so no asset provider is needed.
    EXPECT_EQ(videoElementOf(deck)->warningsWithAssetProvider(nullptr), QStringList{QStringLiteral("Invalid YouTube URL")});
    test::spinEventLoop(300);
    // Counts every request and not just those for player pages, so a fetch under any path would
    // fail the test.
    EXPECT_EQ(server->requests().size(), before);
}

TEST_F(WebVideoPlayerTest, ThePageGoesNowhereElseAndOpensNoWindows)
{
    const SlideDeckPtr deck = deckWithVideo(QStringLiteral("https://youtu.be/staytest"), QString());
    ShownVideo shown(deck, presentation, SlideDisplayMode::Preview);
    ASSERT_TRUE(shown.waitForReadyPlayer());
    auto* page = qobject_cast<WebVideoPage*>(shown.page());
    ASSERT_TRUE(page);
    const QUrl playerPage = page->url();
    const qsizetype before = server->requests().size();

    // Three ways out are tried in turn: a script changing the address, a click on a link, and a
    // new window. Each script ends in true so that evaluate() gets a simple value back.
    evaluate(page, QStringLiteral("location.href = 'http://localhost:%1/elsewhere'; true").arg(server->port()));
    ASSERT_TRUE(test::waitUntil([&] { return page->refusedNavigations() >= 1; }));
    evaluate(page, QStringLiteral("document.getElementById('away').click(); true"));
    ASSERT_TRUE(test::waitUntil([&] { return page->refusedNavigations() >= 2; }));
    evaluate(page, QStringLiteral("window.open('https://example.com/'); true"));
    // New windows have a counter of their own, apart from the refused navigations.
    ASSERT_TRUE(test::waitUntil([&] { return page->refusedWindows() == 1; }));
    test::spinEventLoop(200);
    EXPECT_EQ(page->url(), playerPage);
    // The address alone would not show a request that was sent and then dropped, so the server's
    // list is searched as well. Other paths may appear in it.
    for (qsizetype i = before; i < server->requests().size(); ++i)
        EXPECT_FALSE(server->requests()[i].path.startsWith("/elsewhere")) << server->requests()[i].path.toStdString();

    // The rule itself: the player page only, never by a click.
    using Page = QWebEnginePage;
    // Asked directly, without a page load for each case. The exact player address passes when
    // typed, yet the same address is refused as a clicked link.
    EXPECT_TRUE(WebVideoPage::mayNavigate(playerPage, playerPage, Page::NavigationTypeTyped));
    EXPECT_FALSE(WebVideoPage::mayNavigate(playerPage, playerPage, Page::NavigationTypeLinkClicked));
    // Differs in the port alone, which already makes it another origin; the last case keeps the
    // origin and changes only the path.
    QUrl otherPort = playerPage;
    otherPort.setPort(playerPage.port() + 1);
    EXPECT_FALSE(WebVideoPage::mayNavigate(playerPage, otherPort, Page::NavigationTypeRedirect));
    EXPECT_FALSE(WebVideoPage::mayNavigate(playerPage, playerPage.resolved(QUrl(QStringLiteral("/embed/other"))), Page::NavigationTypeTyped));
}

TEST_F(WebVideoPlayerTest, OnlyTheTwoBridgeCallsAreOffered)
{
    const SlideDeckPtr deck = deckWithVideo(QStringLiteral("https://youtu.be/bridgetest"), QString());
    ShownVideo shown(deck, presentation, SlideDisplayMode::Preview);
    ASSERT_TRUE(shown.waitForReadyPlayer());
    // A second client of the channel sees the registered objects.
    evaluate(shown.page(), QStringLiteral("new QWebChannel(qt.webChannelTransport, function (c) { window.testObjects = Object.keys(c.objects).join(','); }); true"));
    // The channel calls back later, so the variable may not exist yet. Asking for its type gives
    // "undefined" then, where reading it would raise an error.
    ASSERT_TRUE(test::waitUntil([&] { return evaluate(shown.page(), QStringLiteral("typeof testObjects")).toString() == QStringLiteral("string"); }));
    EXPECT_EQ(evaluate(shown.page(), QStringLiteral("testObjects")).toString(), QStringLiteral("app"));
    for (const char* name : {"webViewPlayerDidLoad", "webViewPlayerStateChanged"})
        EXPECT_EQ(evaluate(shown.page(), QStringLiteral("typeof app.%1").arg(QLatin1String(name))).toString(), QStringLiteral("function")) << name;
    // What the channel shows of every object does no harm: a deletion the
    // page asks for is refused, and the reports still arrive.
    evaluate(shown.page(), QStringLiteral("app.deleteLater(); app.objectName = 'x'; true"));
    test::spinEventLoop(200);
    // Deferred deletions can stay queued while a nested event loop runs, so they are forced
    // through here. Otherwise the object might survive only because its deletion had not come
    // round yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A report that still gets through proves that the bridge object is alive and connected.
    evaluate(shown.page(), QStringLiteral("report(1)"));
    EXPECT_TRUE(test::waitUntil([&] { return shown.video->player()->isPlaying(); }));
}

TEST_F(WebVideoPlayerTest, AClickIntoThePageLeavesTheFocusAlone)
{
    const SlideDeckPtr deck = deckWithVideo(QStringLiteral("https://youtu.be/focustest"), QString());
    // Declared before shown, so it is destroyed after it.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    layout->addWidget(field);
    ShownVideo shown(deck, presentation, SlideDisplayMode::Preview);
    shown.widget.setParent(&window);
    layout->addWidget(&shown.widget);
    window.resize(660, 420);
    window.show();
    // The window's layout has given the widget another size, so the slide is laid out again for
    // it.
    shown.widget.slideView().layout();
    ASSERT_TRUE(shown.waitForReadyPlayer());
    window.activateWindow();
    field->setFocus();
    // A window becomes active asynchronously, and the field only counts as the focus widget once
    // that has happened.
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == field; }));
    WebVideoView* view = shown.webView();
    EXPECT_EQ(view->focusPolicy(), Qt::NoFocus);
    // A web view passes its focus to an inner widget, which is also the one that gets the mouse.
    // The click has to go there to be a real test.
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    EXPECT_EQ(target->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    // The page handles the click in its own time, so a late grab for the focus gets the chance to
    // show.
    test::spinEventLoop(300);
    EXPECT_EQ(QApplication::focusWidget(), field);
    // A parent deletes its children, but this widget is a member of shown and was not allocated on
    // its own, so the tie is undone before either is destroyed.
    shown.widget.setParent(nullptr);
}

} // namespace
} // namespace sm
