// The theme picker's posters, 100 theme and scheme pairs (every pair the
// registry has, repeated in order when it has fewer, each repeat bound
// anew so that no picture of one round is reused):
// - drawn into an empty cache, one per turn of the event loop as the
//   picker asks for them, by a new set that reads the sample talk first as
//   the program's first picker does; goal: under 1 s;
// - read back from the disk cache by a new set with an empty memory
//   cache, as a picker does (all at once on worker threads, then each
//   tile's poster); goal: under 100 ms.
#include "ProgramBenchmarkMain.h"
#include "document/RenderedThemeThumbnails.h"
#include "foundation/RezovadorIdeConfiguration.h"
#include "foundation/Services.h"
#include "rendering/scripting/HighlighterCodeHighlighting.h"
#include "themes/ThemeManager.h"
#include "themes/builtin/BuiltInThemes.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Posters = 100;

// The pairs, each repeat of the list with a scheme renamed by its round so
// that its cache name differs.
std::vector<sm::Theme::Ptr> posterThemes()
{
    const std::vector<sm::Theme::Ptr> all = sm::Services::current().themeManager().allThemesWithAllVariants();
    std::vector<sm::Theme::Ptr> themes;
    for (int i = 0; i < Posters; ++i) {
        const sm::Theme::Ptr& theme = all[std::size_t(i) % all.size()];
        const int round = i / int(all.size());
        if (round == 0) {
            themes.push_back(theme);
            continue;
        }
        sm::ThemeVariant::Ptr scheme = theme->variant()->copy();
        scheme->name = QStringLiteral("%1 %2").arg(*scheme->name).arg(round);
        themes.push_back(theme->themeWithVariant(scheme));
    }
    return themes;
}

void drawAll(sm::RenderedThemeThumbnails& thumbnails, const std::vector<sm::Theme::Ptr>& themes)
{
    for (const sm::Theme::Ptr& theme : themes)
        thumbnails.posterThumbnail(theme);
    while (thumbnails.pendingPosterCount() > 0)
        QCoreApplication::processEvents();
}

void postersIntoAnEmptyCache(benchmark::State& state)
{
    const std::vector<sm::Theme::Ptr> themes = posterThemes();
    {
        // The highlighter's script engine starts once per program (the
        // window starts it at once), not per picture: started here.
        QTemporaryDir warm;
        sm::RenderedThemeThumbnails(warm.path(), sm::RenderedThemeThumbnails::defaultSampleFile(), QString()).thumbnailAtIndex(themes.front(), 3);
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir cache;
        sm::RenderedThemeThumbnails thumbnails(cache.path(), sm::RenderedThemeThumbnails::defaultSampleFile(), QString());
        state.ResumeTiming();
        drawAll(thumbnails, themes);
    }
    state.counters["posters"] = Posters;
}
BENCHMARK(postersIntoAnEmptyCache)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

void postersFromTheDiskCache(benchmark::State& state)
{
    const std::vector<sm::Theme::Ptr> themes = posterThemes();
    QTemporaryDir cache;
    {
        sm::RenderedThemeThumbnails filling(cache.path(), sm::RenderedThemeThumbnails::defaultSampleFile(), QString());
        drawAll(filling, themes);
    }
    for (auto _ : state) {
        sm::RenderedThemeThumbnails thumbnails(cache.path(), sm::RenderedThemeThumbnails::defaultSampleFile(), QString());
        thumbnails.preloadPosterThumbnails(themes);
        for (const sm::Theme::Ptr& theme : themes)
            if (thumbnails.posterThumbnail(theme).isNull())
                state.SkipWithError("a poster was not in the disk cache");
    }
    state.counters["posters"] = Posters;
}
BENCHMARK(postersFromTheDiskCache)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return sm::bench::runBenchmarksAsTheProgramStarts(argc, argv);
}
