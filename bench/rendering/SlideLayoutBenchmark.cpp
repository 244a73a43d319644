// One layout pass of a slide that overflows: forty bullets under automatic
// scaling, shrunk by bisection (about ten restacks of the foreground) in a
// slide view at 1920 x 1080.
// Goal: median under 8 ms, within the 15 ms that one slide may take.
#include "model/SlideDeckReading.h"
#include "rendering/DeckPresentation.h"
#include "rendering/items/SlideView.h"
#include "themes/builtin/NextTheme.h"

#include <benchmark/benchmark.h>

namespace {

void fortyBulletsLayoutAt1080p(benchmark::State& state)
{
    QString text = QStringLiteral("footer: A talk\nslidenumbers: true\nautoscale: true\n\n## Forty bullets\n\n");
    for (int i = 1; i <= 40; ++i)
        text += QStringLiteral("- Bullet number %1 with a few more words\n").arg(i);
    const auto deck = sm::slideDeckFromText(text, QUrl::fromLocalFile(QStringLiteral("/talk/")));
    auto theme = sm::Theme::make<sm::NextTheme>(sm::NextTheme().variants().at(1));
    const sm::DeckPresentation presentation(deck, theme, sm::AspectRatio::Ratio16x9);
    sm::SlideView view;
    view.setFrame(QRectF(0, 0, 1920, 1080));

    // Check the work before trusting its time: the list shrank to fit.
    view.configureForSlide(deck->slides().front(), presentation, std::nullopt);
    view.layout();
    const auto foreground = view.foregroundViews();
    if (foreground.size() != 2 || !(foreground.back()->contentScale() < 0.9)) {
        state.SkipWithError("the forty bullets did not shrink to fit");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        view.configureForSlide(deck->slides().front(), presentation, std::nullopt);
        state.ResumeTiming();
        view.layout();
    }
    state.counters["passes"] = double(view.layoutPassCount());
}
BENCHMARK(fortyBulletsLayoutAt1080p)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
