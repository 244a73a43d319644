// The single-slide preview of an open slides window, 1920 x 1080, on a
// generated 100-slide talk:
// - stepping: Right pressed in the preview, timed until the next slide's new
//   slide view has painted (goal: median at most 16 ms);
// - following a save: the title of the shown slide edited and saved, timed
//   from the write until the preview has painted the new slide (the read,
//   the hand-off, the new deck applied, the preview rebuilt; goal: median at
//   most 50 ms).
#include "document/Document.h"
#include "document/PresentationState.h"
#include "foundation/RezovadorIdeConfiguration.h"
#include "rendering/scripting/HighlighterCodeHighlighting.h"
#include "themes/builtin/BuiltInThemes.h"
#include "views/SlideViewWidget.h"
#include "windows/presenting/PresentationView.h"
#include "windows/preview/PreviewModeContainerView.h"
#include "windows/preview/PreviewModeViewController.h"
#include "windows/slides/SlidesWindow.h"
#include "windows/slides/SlidesWindowController.h"

#include "EventLoopBenchmarking.h"
#include "GeneratedTalk.h"
#include "ProgramBenchmarkMain.h"
#include "SlidesWindowBenchmarking.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

#include <benchmark/benchmark.h>

namespace {

using sm::bench::reportMedian;
using sm::bench::runUntil;
using sm::bench::writeFile;

// Notes the first paint of a slide view other than the one shown before.
// The old view is followed by a guarded pointer: the preview deletes it
// for the next, which may be made at the very same address.
class PaintWatcher : public QObject {
public:
    QPointer<const QObject> oldView;
    bool painted = false;

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object != oldView.data() && qobject_cast<sm::SlideViewWidget*>(object))
            painted = true;
        return false;
    }
};

// One talk open in its window, in the preview of slide 10.
struct OpenPreview {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("talk.md"));
    sm::bench::OpenTalks talks;
    sm::SlidesWindowController* controller = nullptr;

    bool open()
    {
        writeFile(path, sm::bench::generatedTalk(100));
        controller = talks.open(path);
        if (!controller)
            return false;
        controller->slidesWindow().resize(1920, 1080);
        controller->previewTransition().setDuration(std::chrono::milliseconds(0));
        controller->presentationState()->selectSlideAtIndex(std::uint64_t(10));
        controller->enterPreviewModeForSlideAtIndex(10);
        // The slides' assets settle before timing starts.
        runUntil([] { return false; }, 2000);
        return controller->state() == sm::SlidesWindowController::State::Preview;
    }
    const QObject* shownSlideView() const
    {
        auto* slides = dynamic_cast<sm::PreviewModeViewController*>(
            controller->previewModeContainerView()->presentationView()->slideViewController());
        return slides ? slides->slideView() : nullptr;
    }
};

void rightToPaintedSlide(benchmark::State& state)
{
    OpenPreview preview;
    if (!preview.open()) {
        state.SkipWithError("the preview never opened");
        return;
    }
    PaintWatcher watcher;
    qApp->installEventFilter(&watcher);
    std::vector<double> milliseconds;
    sm::PresentationState& presentationState = *preview.controller->presentationState();
    for (auto _ : state) {
        // Back and forth over slides 10 to 40, so every kind of slide comes.
        if (presentationState.selectedSlideIndex() >= 40)
            presentationState.selectSlideAtIndex(std::uint64_t(10));
        runUntil([] { return false; }, 5);
        watcher.oldView = preview.shownSlideView();
        watcher.painted = false;
        QElapsedTimer clock;
        clock.start();
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(preview.controller->previewModeContainerView(), &right);
        if (!runUntil([&] { return watcher.painted; })) {
            state.SkipWithError("the next slide never painted");
            return;
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        milliseconds.push_back(seconds * 1000);
    }
    qApp->removeEventFilter(&watcher);
    reportMedian(state, milliseconds);
}

void saveToRepaintedPreview(benchmark::State& state)
{
    OpenPreview preview;
    if (!preview.open()) {
        state.SkipWithError("the preview never opened");
        return;
    }
    PaintWatcher watcher;
    qApp->installEventFilter(&watcher);
    std::vector<double> milliseconds;
    QString text = sm::bench::generatedTalk(100);
    const std::size_t shown = preview.controller->presentationState()->selectedSlideIndex();
    int edit = 0;
    for (auto _ : state) {
        text.replace(QRegularExpression(QStringLiteral("# Slide %1(, edit \\d+)?\n").arg(shown)),
                     QStringLiteral("# Slide %1, edit %2\n").arg(shown).arg(edit++));
        watcher.oldView = preview.shownSlideView();
        watcher.painted = false;
        QElapsedTimer clock;
        clock.start();
        writeFile(preview.path, text);
        if (!runUntil([&] { return watcher.painted; })) {
            state.SkipWithError("the preview never painted the saved slide");
            return;
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        milliseconds.push_back(seconds * 1000);
        // Asset loading and thumbnails the new deck started finish outside
        // the measured time.
        runUntil([] { return false; }, 50);
    }
    qApp->removeEventFilter(&watcher);
    reportMedian(state, milliseconds);
}

BENCHMARK(rightToPaintedSlide)->UseManualTime()->Iterations(60)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(saveToRepaintedPreview)->UseManualTime()->Iterations(30)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return sm::bench::runBenchmarksAsTheProgramStarts(argc, argv);
}
