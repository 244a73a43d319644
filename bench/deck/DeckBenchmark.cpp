// Reading a presentation the way the document does after every save: parse
// the text, build the deck, compare it with the deck of the previous save
// (one slide edited). Goal: under 5 ms for 100 slides.
#include "foundation/RezovadorIdeConfiguration.h"
#include "model/SlideDeckDiff.h"
#include "model/SlideDeckReading.h"

#include "GeneratedTalk.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

const QUrl base = QUrl::fromLocalFile(QStringLiteral("/talk/"));

void textToDeckToDiff(benchmark::State& state)
{
    const int slides = int(state.range(0));
    const QString previousText = sm::bench::generatedTalk(slides);
    const QString text = sm::bench::generatedTalk(slides, slides / 2);
    const auto previous = sm::slideDeckFromText(previousText, base);
    // Check the work before trusting its time.
    const auto check = sm::slideDeckFromText(text, base);
    const auto checkDiff = sm::SlideDeckDiffer::diffBetweenFirstSlideDeck(previous.get(), *check);
    if (check->numberOfSlides() != std::size_t(slides) || checkDiff.insertedIndexes()->size() != 1
        || checkDiff.deletedIndexes()->size() != 1 || checkDiff.slideDeckOptionsChanged()) {
        state.SkipWithError("the generated talk did not give the expected deck or diff");
        return;
    }
    for (auto _ : state) {
        const auto deck = sm::slideDeckFromText(text, base);
        const auto diff = sm::SlideDeckDiffer::diffBetweenFirstSlideDeck(previous.get(), *deck);
        benchmark::DoNotOptimize(diff);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * text.toUtf8().size());
}
BENCHMARK(textToDeckToDiff)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    sm::RezovadorIdeConfiguration().registerStandardUserDefaults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
