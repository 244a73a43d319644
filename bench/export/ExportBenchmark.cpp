// `slidemill export` as a person runs it: each iteration starts the program
// on the generated talk and waits for it, so the time holds the process
// start, reading, waiting for assets, drawing and writing. The peak resident
// memory comes from the finished child's resource usage. Each run reports
// the median of its iterations and the machine's load average, since the
// figures mean little without it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "ChildProcess.h"
#include "ExportTalk.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// Mean seconds per export, by format, for the ratio printed at the end.
std::map<std::string, double> slidemillSeconds;
// Has no entry for a format whose marp run was skipped or failed, and main then prints no ratio
// for it.
std::map<std::string, double> marpSeconds;

using sm::bench::ChildRun;
using sm::bench::runChild;

// Takes its values by copy, so the sort leaves the caller's list in the order of the runs.
double median(std::vector<double> values)
{
    // Without this, an empty list would make middle - 1 wrap around below.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // Five times give the third smallest (index 2); four give the mean of the second and third
    // (indexes 1 and 2).
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The load average over the last minute.
double machineLoad()
{
    double load = 0;
    // getloadavg returns how many samples it filled in, so -1 marks an unknown load, which an idle
    // machine's 0 could not.
    return ::getloadavg(&load, 1) == 1 ? load : -1;
}

// A private folder with the 100-slide talk and its picture. The folder is deleted with the object,
// so a Talk has to outlive every child that reads from it or writes its output there.
class Talk {
public:
    Talk()
    {
        QImage picture(1600, 1200, QImage::Format_RGB32);
        // Each channel wraps at 256: pixel (300, 10) gets red 44, green 10 and blue 54.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        // The name has to match the relative link that every fifth slide of the talk uses.
        picture.save(m_folder.filePath(QStringLiteral("img.png")));
        QFile file(path());
        // The file closes when the constructor ends, which flushes the whole text before a child
        // reads it.
        file.open(QIODevice::WriteOnly);
        file.write(sm::bench::exportBenchmarkTalk(100).toUtf8());
    }
    QString path() const { return m_folder.filePath(QStringLiteral("talk.md")); }
    QString folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};

// Runs one export per iteration in a child process and reports the child's wall time. `format` is
// both the command's argument and the key into slidemillSeconds.
void exportTalk(benchmark::State& state, const char* format, bool warm)
{
    Talk talk;
    QTemporaryDir cache;
    // Going through QByteArray compares the characters; == on two char pointers would compare
    // addresses.
    const bool pdf = QByteArray(format) == "pdf";
    // A PDF is one file, the PNG export a folder of files, hence the two ways of counting outputs
    // at the end.
    const QString output = QDir(talk.folder()).filePath(pdf ? QStringLiteral("out.pdf") : QStringLiteral("out"));
    // The first entry must be a path, since runChild starts it with execv, which does not search
    // PATH.
    const std::vector<std::string> arguments = {SLIDEMILL_PROGRAM, "export", talk.path().toStdString(), "--format", format, "-o",
                                                output.toStdString()};
    // This untimed run fills the cache folder that the timed warm runs share. Cold runs skip it.
    if (warm && !runChild(arguments, cache.path()).ok) {
        state.SkipWithError("the export failed");
        return;
    }
    double peak = 0;
    double total = 0;
    std::vector<double> seconds;
    for (auto _ : state) {
        state.PauseTiming();
        // The cold runs start from an empty cache folder: nothing typeset,
        // highlighted or down-sampled yet, as on the first run after install.
        QTemporaryDir coldCache;
        state.ResumeTiming();
        const ChildRun run = runChild(arguments, warm ? cache.path() : coldCache.path());
        if (!run.ok) {
            state.SkipWithError("the export failed");
            return;
        }
        // The largest peak of all iterations, not a mean, so one heavy run shows.
        peak = std::max(peak, run.peakMegabytes);
        total += run.seconds;
        seconds.push_back(run.seconds);
        // Under UseManualTime this value is the iteration's time, so making and removing the cold
        // cache folder does not count.
        state.SetIterationTime(run.seconds);
    }
    // Only warm runs are kept for the ratio. The cold ones use the same format keys and are
    // registered later, so they would overwrite the warm means.
    if (warm && state.iterations() > 0)
        slidemillSeconds[format] = total / double(state.iterations());
    state.counters["median_ms"] = median(seconds) * 1000.0;
    state.counters["load"] = machineLoad();
    state.counters["peak_MB"] = peak;
    state.counters["outputs"] = pdf ? (QFile::exists(output) ? 1 : 0) : QDir(output).entryList(QDir::Files).size();
}

// A headless command from start to exit: what every export pays first.
void headlessStart(benchmark::State& state)
{
    QTemporaryDir cache;
    const std::vector<std::string> arguments = {SLIDEMILL_PROGRAM, "--version"};
    std::vector<double> seconds;
    for (auto _ : state) {
        const ChildRun run = runChild(arguments, cache.path());
        if (!run.ok) {
            state.SkipWithError("the program failed");
            return;
        }
        seconds.push_back(run.seconds);
        state.SetIterationTime(run.seconds);
    }
    state.counters["median_ms"] = median(seconds) * 1000.0;
    state.counters["load"] = machineLoad();
}

// Exports the same talk through the same runChild, so its times compare with those of exportTalk.
void exportWithMarp(benchmark::State& state, const char* format)
{
    // findExecutable gives the full path that execv needs, or an empty string when the program is
    // not on PATH.
    const QString marp = QStandardPaths::findExecutable(QStringLiteral("marp"));
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (marp.isEmpty() || chromium.isEmpty()) {
        state.SkipWithError("marp or chromium is not installed; comparison skipped");
        return;
    }
    Talk talk;
    ::setenv("CHROME_PATH", chromium.toLocal8Bit().constData(), 1);
    const bool pdf = QByteArray(format) == "pdf";
    const QString output = QDir(talk.folder()).filePath(pdf ? QStringLiteral("marp.pdf") : QStringLiteral("marp.png"));
    std::vector<std::string> arguments = {marp.toStdString(), "--allow-local-files", pdf ? "--pdf" : "--images", talk.path().toStdString(),
                                          "-o", output.toStdString()};
    // Index 3 is just after "--images", so the command reads --images png and then the talk's
    // path.
    if (!pdf)
        arguments.insert(arguments.begin() + 3, "png");
    double total = 0;
    for (auto _ : state) {
        // There is no warm and cold pair here: all runs get the system's temporary folder as their
        // cache home.
        const ChildRun run = runChild(arguments, QDir::tempPath());
        if (!run.ok) {
            state.SkipWithError("marp failed");
            return;
        }
        total += run.seconds;
        state.SetIterationTime(run.seconds);
    }
    if (state.iterations() > 0)
        marpSeconds[format] = total / double(state.iterations());
}

// Iteration counts are fixed because each iteration is a whole process run. With 11, the median is
// the sixth smallest time.
BENCHMARK(headlessStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);
BENCHMARK_CAPTURE(exportTalk, pdf_warm, "pdf", true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(exportTalk, png_warm, "png", true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(exportTalk, pdf_cold, "pdf", false)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(exportTalk, png_cold, "png", false)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(exportWithMarp, pdf, "pdf")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK_CAPTURE(exportWithMarp, png, "png")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The maps are filled while the benchmarks run, so this has to come after them. Means of 12 s
    // for marp and 3 s for slidemill print 4.0.
    for (const char* format : {"pdf", "png"}) {
        // Checking both maps first keeps operator[] from inserting a zero and dividing by it.
        if (marpSeconds.contains(format) && slidemillSeconds.contains(format))
            std::printf("%s: marp takes %.1f times as long as slidemill (warm cache)\n", format,
                        marpSeconds[format] / slidemillSeconds[format]);
        else
            std::printf("%s: no comparison with marp (marp or chromium is not installed)\n", format);
    }
    return 0;
}
