// The document's share of the road from a save to new pixels: the file
// watcher's report, the settling of its events (on the next turn when the
// writer closed the file or renamed it into place, else after 10 ms of
// quiet), the read, the deck and its comparison with the previous one on
// the reading thread, the hand-off to the main thread, and the presentation
// applying the deck (stylesheets for every slide, a new asset loader) up to
// its slides-changed notification with the list of changed slides.
//
// Arguments: 0 saves in place, 1 writes a new file and renames it over the
// old one (as most editors do). Goal: median at most 20 ms, leaving the rest
// of the 50 ms from save to pixels to rendering.
#include "document/Document.h"
#include "document/Presentation.h"
#include "foundation/RezovadorIdeConfiguration.h"
#include "rendering/scripting/HighlighterCodeHighlighting.h"
#include "themes/builtin/BuiltInThemes.h"

#include "EventLoopBenchmarking.h"
#include "GeneratedTalk.h"
#include "ProgramBenchmarkMain.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include <benchmark/benchmark.h>

namespace {

using sm::bench::reportMedian;
using sm::bench::runUntil;
using sm::bench::writeFile;

// Notes when a read's hand-off reaches the document on the main thread (a
// queued call), before the document applies the deck to its presentation.
class HandOffClock : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall && clock && handOffNs == 0)
            handOffNs = clock->nsecsElapsed();
        return false;
    }

    // Started at the save.
    const QElapsedTimer* clock = nullptr;
    qint64 handOffNs = 0;
};

void saveToChangedSlides(benchmark::State& state)
{
    const bool rename = state.range(0) == 1;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("talk.md"));
    writeFile(path, sm::bench::generatedTalk(100));

    sm::Document document(QUrl::fromLocalFile(path));
    HandOffClock window;
    document.installEventFilter(&window);
    document.read();
    // The slides window's part: the presentation shows every deck.
    sm::Presentation& presentation = *document.presentation();
    int notifications = 0;
    std::vector<std::size_t> changed;
    QObject::connect(&presentation, &sm::Presentation::slidesChanged, [&](const sm::SlideDeckDiffPtr& diff) {
        ++notifications;
        changed = diff && diff->insertedIndexes() ? *diff->insertedIndexes() : std::vector<std::size_t>();
    });
    document.followFile();
    if (!runUntil([&] { return notifications > 0; })) {
        state.SkipWithError("the first read never arrived");
        return;
    }

    int edit = 0;
    std::vector<double> milliseconds;
    std::vector<double> handOffMilliseconds;
    for (auto _ : state) {
        // Alternate between two versions so that every save changes one title.
        const int editedSlide = 1 + (edit++ % 50) * 2;
        const QString text = sm::bench::generatedTalk(100, editedSlide);
        const int before = notifications;
        QElapsedTimer clock;
        clock.start();
        window.clock = &clock;
        window.handOffNs = 0;
        if (rename) {
            const QString temporary = path + QStringLiteral(".new");
            writeFile(temporary, text);
            std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData());
        } else {
            writeFile(path, text);
        }
        if (!runUntil([&] { return notifications > before; })) {
            state.SkipWithError("the save was never applied");
            return;
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        milliseconds.push_back(seconds * 1000);
        handOffMilliseconds.push_back(double(window.handOffNs) / 1e6);
        window.clock = nullptr;
        if (changed.empty()) {
            state.SkipWithError("the notification named no changed slide");
            return;
        }
        // Let the rest of the event loop's work (asset loading) finish
        // outside the measured time.
        QCoreApplication::processEvents();
    }
    if (!milliseconds.empty()) {
        std::sort(milliseconds.begin(), milliseconds.end());
        state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
        state.counters["max_ms"] = milliseconds.back();
        // From the save to the hand-off reaching the main thread: the
        // document's share, the rest is the presentation applying the deck.
        std::sort(handOffMilliseconds.begin(), handOffMilliseconds.end());
        state.counters["handoff_median_ms"] = handOffMilliseconds[handOffMilliseconds.size() / 2];
    }
}

BENCHMARK(saveToChangedSlides)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(40)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return sm::bench::runBenchmarksAsTheProgramStarts(argc, argv);
}
