// A slide's text on screen: its text items made from the slide's elements,
// laid out at the reference size and drawn at 1920 x 1080 (scale 1.5).
// Goal: median under 5 ms for one slide, the text's share of a slide.
#include "foundation/RezovadorIdeConfiguration.h"
#include "model/SlideDeckReading.h"
#include "model/SlideDisplayMode.h"
#include "rendering/text/SlideTextElementViews.h"
#include "themes/builtin/NextTheme.h"

#include "GeneratedTalk.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr double ReferenceWidth = 1280.0;
constexpr double Scale = 1920.0 / ReferenceWidth;

// Lays the items out one under the other across the slide and paints them;
// answers how many lines were laid out.
std::size_t layOutAndDraw(const std::vector<std::unique_ptr<sm::SlideTextElementView>>& views, QImage& image)
{
    // What a slide view pushes down to its items at that size.
    for (const auto& view : views)
        view->setSlideViewScale(Scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    double y = 0.0;
    std::size_t lines = 0;
    for (const auto& view : views) {
        const QSizeF size = view->intrinsicContentSizeForContainerSize(QSizeF(ReferenceWidth, sm::SlideTextLayout::UnboundedWidth));
        view->setFrame(QRectF(0.0, y, ReferenceWidth * Scale, std::ceil(size.height())));
        view->setPadding(40.0 * Scale);
        painter.save();
        painter.translate(view->frame().topLeft());
        view->paint(painter);
        painter.restore();
        y += view->frame().height();
        lines += view->textLayout().lines().size();
    }
    return lines;
}

void slideTextAt1080p(benchmark::State& state)
{
    const auto deck = sm::slideDeckFromText(sm::bench::generatedTalk(100), QUrl::fromLocalFile(QStringLiteral("/talk/")));
    auto theme = sm::Theme::make<sm::NextTheme>(sm::NextTheme().variants().at(1));
    theme->prepareStylesheetsForSlideDeck(deck, sm::AspectRatio::Ratio16x9);
    const sm::Slide* slide = deck->slides().at(std::size_t(state.range(0))).get();
    const auto stylesheet = theme->stylesheetForSlide(slide);
    QObject slideView;
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);

    // Check the work before trusting its time: the slide has text, and it shows.
    {
        const auto views = sm::textElementViewsOfSlide(*slide, stylesheet, std::nullopt, sm::SlideDisplayMode::Presentation, &slideView);
        if (views.size() < 3 || layOutAndDraw(views, image) < 5 || image.pixel(100, 60) == image.pixel(1, 1)) {
            state.SkipWithError("the slide's text did not lay out or draw as expected");
            return;
        }
    }
    for (auto _ : state) {
        const auto views = sm::textElementViewsOfSlide(*slide, stylesheet, std::nullopt, sm::SlideDisplayMode::Presentation, &slideView);
        benchmark::DoNotOptimize(layOutAndDraw(views, image));
    }
}
// Slide 0: header, paragraph with a link and a footnote reference, a nested
// build list, footnote, footer and slide number. Slide 3: header, formula
// text and an ordered list.
BENCHMARK(slideTextAt1080p)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    sm::RezovadorIdeConfiguration().registerStandardUserDefaults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
