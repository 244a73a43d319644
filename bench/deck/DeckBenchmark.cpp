// Reading a presentation the way the document does after every save: parse
// the text, build the deck, compare it with the deck of the previous save
// (one slide edited). Goal: under 5 ms for 100 slides.
#include "foundation/RezovadorIdeConfiguration.h"
#include "model/SlideDeckDiff.h"
#include "model/SlideDeckReading.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// A talk of the usual mix: headers, paragraphs with emphasis and links,
// nested lists, code, images, formulas, footnotes and notes.
QString generatedTalk(int slides, int editedSlide = -1)
{
    QString text = QStringLiteral("theme: Next, 2\nfooter: A talk *about* things\nslidenumbers: true\n\n");
    for (int i = 0; i < slides; ++i) {
        if (i > 0)
            text += QStringLiteral("\n---\n\n");
        text += QStringLiteral("# Slide %1%2\n\n").arg(i).arg(i == editedSlide ? QStringLiteral(" (edited)") : QString());
        switch (i % 4) {
        case 0:
            text += QStringLiteral("Some **strong** text with a [link](https://example.org/%1) and a note[^n%1].\n\n"
                                   "[.build-lists: true]\n"
                                   "- first point\n- second point\n    - nested detail\n- third point\n\n").arg(i);
            break;
        case 1:
            text += QStringLiteral("```swift\nlet x = %1\nfunc f() -> Int {\n    return x * 2\n}\n```\n\n").arg(i);
            break;
        case 2:
            text += QStringLiteral("![left](images/photo%1.jpg)\n\n![right, filtered](images/chart%1.png)\n\n"
                                   "> A quote worth quoting.\n> -- Someone\n\n").arg(i);
            break;
        default:
            text += QStringLiteral("$$\\sum_{k=1}^{%1} k^2$$\n\n1. one\n2. two\n3. three\n\n").arg(i);
        }
        text += QStringLiteral("^ Presenter notes for slide %1, with *emphasis*.\n\n").arg(i);
        if (i % 4 == 0)
            text += QStringLiteral("[^n%1]: The footnote of slide %1.\n\n").arg(i);
    }
    return text;
}

const QUrl base = QUrl::fromLocalFile(QStringLiteral("/talk/"));

void textToDeckToDiff(benchmark::State& state)
{
    const int slides = int(state.range(0));
    const QString previousText = generatedTalk(slides);
    const QString text = generatedTalk(slides, slides / 2);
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
