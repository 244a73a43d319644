// Movies in presentation mode.
// - The key that shows the next slide: a presentation-mode slide view,
//   shown at 1280 x 720, configured for a slide with an autoplaying movie
//   (its poster cached) and painted, its video widget placed; goal at most
//   16 ms, so the next frame is not missed. Also the way back to a slide
//   without a movie, which lets the playing movie's player go.
// - The time to a poster: clip.webm's first frame written as its poster.
#include "common/MovieClips.h"
#include "foundation/RezovadorIdeConfiguration.h"
#include "foundation/Services.h"
#include "model/AssetProvider.h"
#include "model/SlideDeckReading.h"
#include "model/SlideDisplayMode.h"
#include "rendering/DeckPresentation.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/media/PosterImageOperation.h"
#include "themes/ThemeManager.h"
#include "themes/builtin/BuiltInThemes.h"
#include "views/SlideViewWidget.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

struct MovieTalk {
    MovieTalk()
    {
        const sm::test::MovieClips& clips = sm::test::movieClips();
        if (!clips.isValid())
            return;
        bool cached = false;
        sm::Services::current().assetCache().cacheAsset(sm::AssetInfo(QUrl::fromLocalFile(clips.clip), {sm::AssetFormat::Source, sm::AssetFormat::Poster}),
                                                        [&](double p) { cached = cached || p == 1.0; });
        if (!waitFor([&] { return cached; }, 20'000))
            return;
        const auto deck = sm::slideDeckFromText(QStringLiteral("# Before the movie\n\nWords on a slide.\n\n---\n\n# The movie\n\n![inline autoplay](clip.webm)\n"),
                                                QUrl::fromLocalFile(clips.folder + QLatin1Char('/')));
        presentation = std::make_unique<sm::DeckPresentation>(
            deck, sm::Services::current().themeManager().themeWithDescriptor(sm::ThemeDescriptor(QStringLiteral("work"), std::nullopt)),
            sm::AspectRatio::Ratio16x9);
    }
    std::unique_ptr<sm::DeckPresentation> presentation;
};

void show(sm::SlideViewWidget& widget, const sm::DeckPresentation& presentation, int slide)
{
    widget.slideView().configureForSlide(presentation.slideAtIndex(slide), presentation, std::nullopt);
    widget.repaint();
}

void switchToMovieSlide(benchmark::State& state)
{
    const bool toMovie = state.range(0) != 0;
    static const MovieTalk talk;
    if (!talk.presentation) {
        state.SkipWithError(qPrintable(QStringLiteral("no clip or poster: ") + sm::test::movieClips().error));
        return;
    }
    sm::SlideViewWidget widget;
    widget.slideView().setDisplayMode(sm::SlideDisplayMode::Presentation);
    widget.resize(1280, 720);
    widget.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        show(widget, *talk.presentation, toMovie ? 0 : 1);
        // As between two key presses: a movie left behind is let go.
        waitFor([] { return false; }, 700);
        state.ResumeTiming();
        show(widget, *talk.presentation, toMovie ? 1 : 0);
        state.PauseTiming();
        if (toMovie && widget.liveContentWidgets().empty()) {
            state.SkipWithError("the movie slide has no video widget");
            return;
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
// 1: to the slide with the movie; 0: from it to the slide before.
BENCHMARK(switchToMovieSlide)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

void timeToPoster(benchmark::State& state)
{
    const sm::test::MovieClips& clips = sm::test::movieClips();
    if (!clips.isValid()) {
        state.SkipWithError(qPrintable(clips.error));
        return;
    }
    QTemporaryDir folder;
    int made = 0;
    for (auto _ : state) {
        const QUrl poster = QUrl::fromLocalFile(folder.filePath(QStringLiteral("poster-%1.png").arg(made++)));
        if (!sm::PosterImageOperation::makePoster(QUrl::fromLocalFile(clips.clip), poster)) {
            state.SkipWithError("no poster was made");
            return;
        }
    }
}
BENCHMARK(timeToPoster)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The posters go to a cache of this run only.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    QApplication app(argc, argv);
    sm::RezovadorIdeConfiguration().registerStandardUserDefaults();
    sm::registerBuiltInThemes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
