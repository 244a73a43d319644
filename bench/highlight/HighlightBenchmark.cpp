// Highlighting cost per code block. Goals: a 200-line C++ block uncached,
// median at most 25 ms; the same block from the cache at most 0.05 ms. The
// engine's start-up (evaluating the polyfills and the whole pack) is reported.
#include "rendering/scripting/HighlightJSProvider.h"
#include "rendering/scripting/Highlighter.h"

#include "platform/Log.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace sm;

// 200 lines of ordinary C++: includes, comments, classes, loops, literals.
QString cppBlock()
{
    // The two includes give 2 line breaks and each unit adds 10, so the loop runs for i = 0 to 19
    // and stops at 202, the first count not below 198.
    QString code = QStringLiteral("#include <string>\n#include <vector>\n");
    for (int i = 0; code.count(QLatin1Char('\n')) < 198; ++i)
        code += QStringLiteral("// Shape number %1 of the scene\n"
                               "class Shape%1 : public Shape {\n"
                               "public:\n"
                               "    double area(const std::vector<double>& sides) const override {\n"
                               "        double total = 0.5 * %1;\n"
                               "        for (std::size_t k = 0; k < sides.size(); ++k) total += sides[k] * 2;\n"
                               "        return total > 1e3 ? -1.0 : total; /* clipped */\n"
                               "    }\n"
                               "    std::string name() const { return \"shape-%1\"; }\n"
                               "};\n")
                    .arg(i);
    QStringList lines = code.split(QLatin1Char('\n'));
    // Cuts the 202 lines to exactly 200. The cut falls after eight lines of the last unit, so
    // class Shape19 stays open, and the block ends without a line break.
    return lines.mid(0, 200).join(QLatin1Char('\n'));
}

Highlighter& loadedHighlighter()
{
    // Built on the first call and shared by both highlighting benchmarks, along with whatever it
    // has cached. It is never deleted, so engine start-up stays out of their timings.
    static Highlighter* highlighter = [] {
        auto* h = new Highlighter;
        auto provider = std::make_shared<HighlightJSProvider>();
        provider->waitUntilLoaded();
        h->addHighlightProvider(std::move(provider));
        return h;
    }();
    return *highlighter;
}

void BM_HighlightCppBlockUncached(benchmark::State& state)
{
    Highlighter& highlighter = loadedHighlighter();
    const QString block = cppBlock();
    // The benchmark library calls this function several times while the highlighter lives on; a
    // count restarting at 1 would send texts highlighted before.
    static int n = 0; // across repetitions too
    for (auto _ : state) {
        // A different last line each time, so that the cache never answers.
        const QString code = block + QStringLiteral("\n// %1").arg(++n);
        const auto highlighted = highlighter.highlightedCode(code, QStringLiteral("cpp"));
        if (!highlighted) {
            state.SkipWithError("the block was not highlighted");
            // SkipWithError does not leave the loop by itself; without the break the remaining
            // iterations would still run.
            break;
        }
        benchmark::DoNotOptimize(highlighted);
    }
}
BENCHMARK(BM_HighlightCppBlockUncached)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HighlightCppBlockCached(benchmark::State& state)
{
    Highlighter& highlighter = loadedHighlighter();
    const QString code = cppBlock();
    // Highlights the block once outside the timing, so that the timed calls, which pass the very
    // same text and language, find it in the cache.
    highlighter.highlightedCode(code, QStringLiteral("cpp"));
    for (auto _ : state)
        benchmark::DoNotOptimize(highlighter.highlightedCode(code, QStringLiteral("cpp")));
}
BENCHMARK(BM_HighlightCppBlockCached)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EngineStartUp(benchmark::State& state)
{
    for (auto _ : state) {
        // A new provider for each iteration, so its construction, loading and destruction are all
        // timed and nothing is reused from loadedHighlighter().
        HighlightJSProvider provider;
        if (!provider.waitUntilLoaded())
            state.SkipWithError("the highlight.js pack did not load");
    }
}
// The fixed count keeps the library from choosing its own: 3 iterations in each of 3 repetitions,
// 9 start-ups in all.
BENCHMARK(BM_EngineStartUp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    sm::Log::shared().addLogger(std::make_shared<sm::ConsoleLogger>(sm::LogLevel::Warning));
    // Initialize takes the flags it knows out of argv, so whatever the next check finds is a
    // mistyped or unknown argument and ends the run with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
