// One slide holding a table of six columns and twelve rows, at 1920 x 1080:
// configured, laid out with fitting and painted into a picture.
// Goal: median at most 15 ms, the time one slide may take.
#include "model/SlideDeckReading.h"
#include "rendering/DeckPresentation.h"
#include "rendering/items/SlideElementTableView.h"
#include "rendering/items/SlideView.h"
#include "themes/builtin/NextTheme.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

QString tableSlide()
{
    QString text = QStringLiteral("footer: A talk\nslidenumbers: true\n\n## Six by twelve\n\n"
                                  "| Name | Kind | Count | Share | Note | Link |\n|:--|:--|--:|--:|:-:|:--|\n");
    for (int i = 1; i <= 11; ++i)
        text += QStringLiteral("| Item %1 | `kind` | %2 | %3 % | a note that wraps in its column | [site](https://example.org/%1) |\n")
                    .arg(i)
                    .arg(i * 13)
                    .arg(i * 4);
    return text;
}

void tableSlideRenderedAt1080p(benchmark::State& state)
{
    const auto deck = sm::slideDeckFromText(tableSlide(), QUrl::fromLocalFile(QStringLiteral("/talk/")));
    auto theme = sm::Theme::make<sm::NextTheme>(sm::NextTheme().variants().at(1));
    const sm::DeckPresentation presentation(deck, theme, sm::AspectRatio::Ratio16x9);
    sm::SlideView view;
    view.setFrame(QRectF(0, 0, 1920, 1080));
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);

    // Check the work before trusting its time: the slide shows a table of twelve rows.
    view.configureForSlide(deck->slides().front(), presentation, std::nullopt);
    view.layout();
    const sm::SlideElementTableView* table = nullptr;
    for (const sm::SlideElementView* item : view.foregroundViews())
        if (const auto* found = qobject_cast<const sm::SlideElementTableView*>(item))
            table = found;
    if (!table || table->rows().size() != 12 || !(table->frame().height() > 0.0)) {
        state.SkipWithError("the slide shows no table of twelve rows");
        return;
    }
    for (auto _ : state) {
        view.configureForSlide(deck->slides().front(), presentation, std::nullopt);
        view.layout();
        QPainter painter(&image);
        view.paint(painter);
    }
}
BENCHMARK(tableSlideRenderedAt1080p)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
