// The largest talks the program accepts, of one kind of content each (many
// short slides, footnotes, table cells, list items, one long line, missing
// pictures), at sizes that double up to the 16 MiB limit: `slidemill export`
// to PDF and, for the slides, `slidemill-dump deck`, each run as a process
// with its time and peak resident memory. At the end, for each kind, how
// time and memory grew from one size to twice that size (linear: about 2x).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "ChildProcess.h"
#include "EventLoopBenchmarking.h"
#include "LargeTalks.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using sm::bench::LargeTalkKind;

constexpr qsizetype MiB = 1024 * 1024;
// A run past these is stopped and reported rather than waited for; the
// address space is more than a run's resident memory.
constexpr unsigned LimitSeconds = 600;
constexpr unsigned LimitMegabytes = 12 * 1024;

struct Measured {
    double seconds = 0;
    double peakMegabytes = 0;
};
// By what was run ("export slides", "dump slides"), then size in MiB.
std::map<std::string, std::map<int, Measured>> measured;

// The talk of the kind and size, written once per run of the benchmarks.
QString talkFile(LargeTalkKind kind, int mebibytes)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("%1-%2.md").arg(QLatin1String(largeTalkKindName(kind))).arg(mebibytes));
    if (!QFile::exists(path))
        sm::bench::writeFile(path, sm::bench::largeTalk(kind, mebibytes * MiB));
    return path;
}

void measure(benchmark::State& state, const std::string& what, const std::vector<std::string>& arguments)
{
    QTemporaryDir cache;
    Measured worst;
    for (auto _ : state) {
        const sm::bench::ChildRun run = sm::bench::runChild(arguments, cache.path(), LimitSeconds, LimitMegabytes);
        if (run.timedOut) {
            state.SkipWithError("did not finish within the time limit");
            return;
        }
        if (!run.ok) {
            state.SkipWithError("the command failed (or ran out of its address space)");
            return;
        }
        state.SetIterationTime(run.seconds);
        worst.seconds = std::max(worst.seconds, run.seconds);
        worst.peakMegabytes = std::max(worst.peakMegabytes, run.peakMegabytes);
    }
    const int mebibytes = int(state.range(0));
    measured[what][mebibytes] = worst;
    state.counters["peak_MB"] = worst.peakMegabytes;
    state.counters["s_per_MiB"] = worst.seconds / mebibytes;
}

void exportLargeTalk(benchmark::State& state, LargeTalkKind kind)
{
    const QString talk = talkFile(kind, int(state.range(0)));
    const QString output = talk.chopped(3) + QStringLiteral(".pdf");
    measure(state, std::string("export ") + largeTalkKindName(kind),
            {SLIDEMILL_PROGRAM, "export", talk.toStdString(), "-o", output.toStdString()});
    QFile::remove(output);
}

void dumpLargeDeck(benchmark::State& state)
{
    const QString talk = talkFile(LargeTalkKind::Slides, int(state.range(0)));
    measure(state, "dump slides", {SLIDEMILL_DUMP, "deck", talk.toStdString()});
}

void sizes(benchmark::internal::Benchmark* benchmark)
{
    for (int mebibytes : {2, 4, 8, 16})
        benchmark->Arg(mebibytes);
    benchmark->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
}

BENCHMARK_CAPTURE(exportLargeTalk, slides, LargeTalkKind::Slides)->Apply(sizes);
BENCHMARK_CAPTURE(exportLargeTalk, footnotes, LargeTalkKind::Footnotes)->Apply(sizes);
BENCHMARK_CAPTURE(exportLargeTalk, table_cells, LargeTalkKind::TableCells)->Apply(sizes);
BENCHMARK_CAPTURE(exportLargeTalk, distinct_cells, LargeTalkKind::DistinctTableCells)->Apply(sizes);
BENCHMARK_CAPTURE(exportLargeTalk, list_items, LargeTalkKind::ListItems)->Apply(sizes);
BENCHMARK_CAPTURE(exportLargeTalk, long_line, LargeTalkKind::LongLine)->Apply(sizes);
BENCHMARK_CAPTURE(exportLargeTalk, missing_pictures, LargeTalkKind::MissingPictures)->Apply(sizes);
BENCHMARK(dumpLargeDeck)->Apply(sizes);

// Time and memory at each size against the size before, when both ran.
void printGrowth()
{
    for (const auto& [what, bySize] : measured) {
        for (auto it = bySize.begin(); it != bySize.end(); ++it) {
            const auto next = std::next(it);
            if (next == bySize.end())
                break;
            std::printf("%-24s %2d -> %2d MiB: time x%.2f (%.1f s), peak memory x%.2f (%.0f MB)\n", what.c_str(), it->first, next->first,
                        next->second.seconds / it->second.seconds, next->second.seconds,
                        next->second.peakMegabytes / it->second.peakMegabytes, next->second.peakMegabytes);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printGrowth();
    return 0;
}
