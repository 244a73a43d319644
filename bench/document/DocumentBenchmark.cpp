// The document's share of the road from a save to new pixels: the file
// watcher's report, the 10 ms the events are given to settle, the read, the
// deck and its comparison with the previous one on the reading thread, the
// hand-off to the main thread, and the presentation applying the deck
// (stylesheets for every slide, a new asset loader) up to its
// slides-changed notification with the list of changed slides.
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

// The slides window's part: the presentation made from the first deck,
// every later deck applied to it.
class PresentingWindow : public sm::DocumentWindowController {
public:
    explicit PresentingWindow(sm::Document& document)
        : m_document(document)
    {
    }

    void reloadSlidesWithDiff(const sm::SlideDeckPtr& slideDeck, const sm::SlideDeckDiff& diff) override
    {
        if (clock)
            handOffNs = clock->nsecsElapsed();
        if (!presentation)
            presentation = sm::Presentation::presentationWithSlideDeck(slideDeck, m_document.fileURL());
        presentation->updateForSlideDeck(slideDeck, diff);
    }
    void sourceFileRewrittenWithSameText() override { }
    void setShouldAskForSandboxPermission(bool) override { }
    QObject* window() const override { return nullptr; }
    std::uint64_t slideIndex() const override { return 0; }
    void setSlideIndex(std::optional<std::size_t>) override { }
    std::vector<sm::ScriptSlide> scriptSlides() const override { return {}; }
    void startSlideshow() override { }
    void rehearseSlideshow() override { }

    std::shared_ptr<sm::Presentation> presentation;
    // Started at the save; read when the hand-off arrives.
    const QElapsedTimer* clock = nullptr;
    qint64 handOffNs = 0;

private:
    sm::Document& m_document;
};

void saveToChangedSlides(benchmark::State& state)
{
    const bool rename = state.range(0) == 1;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("talk.md"));
    writeFile(path, sm::bench::generatedTalk(100));

    sm::Document document(QUrl::fromLocalFile(path));
    auto window = std::make_shared<PresentingWindow>(document);
    document.setWindowController(window);
    document.read();
    document.followFile();
    if (!runUntil([&] { return window->presentation != nullptr; })) {
        state.SkipWithError("the first read never arrived");
        return;
    }

    int notifications = 0;
    std::vector<std::size_t> changed;
    const sm::Observation observation = sm::NotificationCenter::defaultCenter().addObserver(
        sm::PresentationDidChangeSlidesNotification, window->presentation->notificationObject(), [&](const sm::Notification& notification) {
            ++notifications;
            const auto diff = notification.userInfo.value(sm::PresentationDidChangeSlidesDiffKey).value<sm::SlideDeckDiffPtr>();
            changed = diff && diff->insertedIndexes() ? *diff->insertedIndexes() : std::vector<std::size_t>();
        });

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
        window->clock = &clock;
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
        handOffMilliseconds.push_back(double(window->handOffNs) / 1e6);
        window->clock = nullptr;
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
