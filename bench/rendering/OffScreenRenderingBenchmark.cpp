// Slides drawn off screen, on the generated 100-slide talk:
// - one slide at 1920 x 1080 (configure, lay out, paint into a picture) for
//   a header-and-list slide, a code slide and a quote slide;
//   goal: median under 15 ms each;
// - all 100 thumbnails through the thumbnails manager, from the first
//   request to the last completion; goal: under 1 s, and peak resident
//   memory afterwards (VmHWM, default cache limit) under 200 MB;
// - save to new pixels: the talk's text with one slide edited is read,
//   compared, handed to the presentation (stylesheets prepared), and the
//   changed slide drawn at 1920 x 1080 plus its thumbnail;
//   goal: median under 50 ms, exactly one thumbnail rendered.
#include "model/SlideDeckReading.h"
#include "rendering/DeckPresentation.h"
#include "rendering/assets/PresentationThumbnailsManager.h"
#include "rendering/items/OffScreenSlideRenderer.h"
#include "themes/builtin/NextTheme.h"

#include "GeneratedTalk.h"
#include "ProcessMemory.h"

#include <QCoreApplication>

#include <numeric>

#include <benchmark/benchmark.h>

namespace {

const QUrl talkFolder = QUrl::fromLocalFile(QStringLiteral("/talk/"));

sm::Theme::Ptr nextTheme()
{
    return sm::Theme::make<sm::NextTheme>(sm::NextTheme().variants().at(1));
}

// Peak resident memory of the process in megabytes; 0 when unknown.
double peakResidentMegabytes() { return sm::bench::processStatusMegabytes("VmHWM").value_or(0.0); }

// Runs the event loop until every asked thumbnail has been answered.
bool allThumbnails(sm::PresentationThumbnailsManager& manager, const std::vector<std::size_t>& indexes)
{
    std::size_t answered = 0;
    std::size_t missing = 0;
    for (const std::size_t index : indexes)
        manager.thumbnailForSlideAtIndex(index, [&](const sm::Image& image) {
            ++answered;
            missing += image.isNull() ? 1 : 0;
        });
    while (answered < indexes.size())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return missing == 0;
}

void oneSlideOffScreenAt1080p(benchmark::State& state)
{
    const sm::DeckPresentation presentation(sm::slideDeckFromText(sm::bench::generatedTalk(100), talkFolder), nextTheme(),
                                            sm::AspectRatio::Ratio16x9);
    const sm::SlidePtr slide = presentation.slideAtIndex(std::size_t(state.range(0)));
    {
        // Check the work before trusting its time: the slide is drawn.
        sm::OffScreenSlideRenderer renderer(QSizeF(1920, 1080), false);
        const QImage image = renderer.prepare(slide, presentation, std::nullopt) ? renderer.image(1.0) : QImage();
        if (image.size() != QSize(1920, 1080) || renderer.slideView().foregroundViews().size() < 2) {
            state.SkipWithError("the slide did not draw off screen");
            return;
        }
    }
    for (auto _ : state) {
        sm::OffScreenSlideRenderer renderer(QSizeF(1920, 1080), false);
        renderer.prepare(slide, presentation, std::nullopt);
        benchmark::DoNotOptimize(renderer.image(1.0));
    }
}
// Slide 0: header, paragraph, nested build list, footnote, footer and slide
// number. Slide 1: header and a highlighted code block. Slide 2: header,
// two split images that are missing and a quote.
BENCHMARK(oneSlideOffScreenAt1080p)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void hundredThumbnailsThroughTheManager(benchmark::State& state)
{
    const sm::DeckPresentation presentation(sm::slideDeckFromText(sm::bench::generatedTalk(100), talkFolder), nextTheme(),
                                            sm::AspectRatio::Ratio16x9);
    std::vector<std::size_t> indexes(presentation.numberOfSlides());
    std::iota(indexes.begin(), indexes.end(), std::size_t(0));
    for (auto _ : state) {
        sm::PresentationThumbnailsManager manager(presentation, std::make_unique<sm::ThumbnailSizeProvider>(presentation, 1.0));
        if (!allThumbnails(manager, indexes)) {
            state.SkipWithError("a thumbnail is missing");
            return;
        }
    }
    state.counters["peak_resident_MB"] = peakResidentMegabytes();
}
BENCHMARK(hundredThumbnailsThroughTheManager)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

void saveToNewPixels(benchmark::State& state)
{
    const QString original = sm::bench::generatedTalk(100);
    sm::DeckPresentation presentation(sm::slideDeckFromText(original, talkFolder), nextTheme(), sm::AspectRatio::Ratio16x9);
    sm::PresentationThumbnailsManager manager(presentation, std::make_unique<sm::ThumbnailSizeProvider>(presentation, 1.0));
    std::vector<std::size_t> everySlide(presentation.numberOfSlides());
    std::iota(everySlide.begin(), everySlide.end(), std::size_t(0));
    allThumbnails(manager, everySlide);
    int renders = 0;
    QObject::connect(&manager, &sm::PresentationThumbnailsManager::thumbnailRendered, [&renders](std::size_t) { ++renders; });

    int edit = 0;
    for (auto _ : state) {
        // A new text for every save, so that no picture of it is cached yet.
        state.PauseTiming();
        QString text = original;
        text.replace(QStringLiteral("# Slide 42\n"), QStringLiteral("# Slide 42, edit %1\n").arg(++edit));
        renders = 0;
        state.ResumeTiming();

        const sm::SlideDeckPtr deck = sm::slideDeckFromText(text, talkFolder);
        const sm::SlideDeckPtr previous = presentation.slideDeck();
        const sm::SlideDeckDiff diff = sm::SlideDeckDiffer::diffBetweenFirstSlideDeck(previous.get(), *deck);
        const auto changed = diff.insertedIndexes();
        presentation.updateForSlideDeck(deck, diff);
        if (!changed || changed->size() != 1) {
            state.SkipWithError("the edit did not change exactly one slide");
            return;
        }
        sm::OffScreenSlideRenderer renderer(QSizeF(1920, 1080), false);
        renderer.prepare(presentation.slideAtIndex(changed->front()), presentation, std::nullopt);
        benchmark::DoNotOptimize(renderer.image(1.0));
        allThumbnails(manager, everySlide);

        if (renders != 1) {
            state.SkipWithError("not exactly one thumbnail was rendered");
            return;
        }
    }
}
BENCHMARK(saveToNewPixels)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
