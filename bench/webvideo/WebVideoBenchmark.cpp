// Online videos in presentation mode.
// - The key that shows the slide with an online video: a presentation-mode
//   slide view, shown at 1280 x 720, configured for the slide (poster and
//   description cached) and painted, the player page's view made and
//   placed; the web engine's profile exists already. Goal at most 16 ms:
//   the page loads afterwards while the poster shows.
// - The time from making the view to its page loaded (a small local
//   page): the process's first load, which starts the engine, and a later one.
#include "common/LocalHttpServer.h"
#include "foundation/RezovadorIdeConfiguration.h"
#include "foundation/Services.h"
#include "model/AssetProvider.h"
#include "model/EmbeddedPlayerURL.h"
#include "model/SlideDeckReading.h"
#include "model/SlideDisplayMode.h"
#include "model/SlideElementMedia.h"
#include "rendering/DeckPresentation.h"
#include "rendering/assets/AssetCacheNaming.h"
#include "themes/ThemeManager.h"
#include "themes/builtin/BuiltInThemes.h"
#include "views/SlideViewWidget.h"
#include "views/SlideWebVideoWidgets.h"
#include "views/WebVideoEngine.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr char playerPage[] = R"HTML(<!doctype html><html><body style="margin:0;background:#2a7">
<script>
var fakePlayer = { playVideo: function () {}, pauseVideo: function () {}, mute: function () {}, seekTo: function () {},
                   getPlayerState: function () { return -1; }, addEventListener: function () {} };
window.addEventListener('load', function () { onYouTubePlayerReady(fakePlayer); });
</script></body></html>)HTML";

bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// Caches the poster and the description of the link's video as a download would.
bool cacheVideo(const QString& link)
{
    const sm::SlideElementYouTube element(link, QString());
    const auto posterFile = sm::AssetCacheV3::cachingURLForFormat(*element.posterImageURL(), sm::AssetFormat::Source);
    const auto metaFile = sm::AssetCacheV3::cachingURLForFormat(*element.metaInformationURL(), sm::AssetFormat::Source);
    if (!posterFile || !metaFile)
        return false;
    QDir().mkpath(QFileInfo(posterFile->toLocalFile()).path());
    QImage poster(480, 360, QImage::Format_RGB32);
    poster.fill(QColor(40, 60, 200));
    QFile meta(metaFile->toLocalFile());
    return poster.save(posterFile->toLocalFile(), "JPG") && meta.open(QIODevice::WriteOnly)
           && meta.write(R"({"width": 1280, "height": 720})") > 0;
}

struct VideoTalk {
    VideoTalk()
    {
        if (!server.listen())
            return;
        server.setDefaultResponse(sm::test::LocalHttpServer::Response::withBody(playerPage, "text/html"));
        sm::setEmbeddedPlayerOriginForTesting(server.url());
        const QString link = QStringLiteral("https://youtu.be/benchvideo");
        if (!cacheVideo(link))
            return;
        const auto deck = sm::slideDeckFromText(QStringLiteral("# Before the video\n\nWords on a slide.\n\n---\n\n# The video\n\n![inline](%1)\n").arg(link),
                                                QUrl::fromLocalFile(QStringLiteral("/tmp/")));
        presentation = std::make_unique<sm::DeckPresentation>(
            deck, sm::Services::current().themeManager().themeWithDescriptor(sm::ThemeDescriptor(QStringLiteral("work"), std::nullopt)),
            sm::AspectRatio::Ratio16x9);
    }
    sm::test::LocalHttpServer server;
    std::unique_ptr<sm::DeckPresentation> presentation;
};

const VideoTalk& talk()
{
    static const VideoTalk instance;
    return instance;
}

void show(sm::SlideViewWidget& widget, const sm::DeckPresentation& presentation, int slide)
{
    widget.slideView().configureForSlide(presentation.slideAtIndex(slide), presentation, std::nullopt);
    widget.repaint();
}

sm::WebVideoView* webViewOf(const sm::SlideViewWidget& widget)
{
    for (const auto& live : widget.liveContentWidgets())
        if (auto* video = dynamic_cast<sm::SlideWebVideoWidgets*>(live.get()))
            return video->webView();
    return nullptr;
}

// The time from showing the slide to its page loaded; the first run of the
// process includes starting the engine.
void pageLoad(benchmark::State& state)
{
    if (!talk().presentation) {
        state.SkipWithError("no local server or cache");
        return;
    }
    sm::SlideViewWidget widget;
    widget.slideView().setDisplayMode(sm::SlideDisplayMode::Presentation);
    widget.resize(1280, 720);
    widget.show();
    for (auto _ : state) {
        state.PauseTiming();
        show(widget, *talk().presentation, 0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        show(widget, *talk().presentation, 1);
        sm::WebVideoView* view = webViewOf(widget);
        if (!view || !waitFor([&] { return view->isLoaded(); }, 30'000)) {
            state.SkipWithError("the page did not load");
            return;
        }
    }
}
BENCHMARK(pageLoad)->Name("firstPageLoad")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(pageLoad)->Name("laterPageLoad")->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

void switchToVideoSlide(benchmark::State& state)
{
    if (!talk().presentation) {
        state.SkipWithError("no local server or cache");
        return;
    }
    sm::webVideoProfile();
    sm::SlideViewWidget widget;
    widget.slideView().setDisplayMode(sm::SlideDisplayMode::Presentation);
    widget.resize(1280, 720);
    widget.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        show(widget, *talk().presentation, 0);
        waitFor([] { return false; }, 200);
        state.ResumeTiming();
        show(widget, *talk().presentation, 1);
        state.PauseTiming();
        if (!webViewOf(widget)) {
            state.SkipWithError("the video slide has no player page");
            return;
        }
        // Let the page load before the next switch, as between key presses.
        waitFor([&] { return webViewOf(widget)->isLoaded(); }, 10'000);
        state.ResumeTiming();
    }
}
BENCHMARK(switchToVideoSlide)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    sm::RezovadorIdeConfiguration().registerStandardUserDefaults();
    sm::registerBuiltInThemes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
