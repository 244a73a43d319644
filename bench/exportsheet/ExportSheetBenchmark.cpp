// The export sheet exporting an open presentation: the progress sheet shown
// on the slides window, every page drawn and written, the PDF post-pass.
// The talk is the export benchmark's, read once, its assets (the picture,
// the formulas) loaded before timing; each iteration is one export.
// Goal: PDF at most 0.6 s.
#include "document/Document.h"
#include "document/Presentation.h"
#include "document/export/ExportAssetWaiter.h"
#include "foundation/RezovadorIdeConfiguration.h"
#include "foundation/Services.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/scripting/HighlighterCodeHighlighting.h"
#include "themes/builtin/BuiltInThemes.h"
#include "windows/export/ExportPanelController.h"
#include "windows/slides/SlidesWindow.h"
#include "windows/slides/SlidesWindowController.h"

#include "EventLoopBenchmarking.h"
#include "ExportTalk.h"
#include "ProgramBenchmarkMain.h"
#include "SlidesWindowBenchmarking.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

using sm::bench::reportMedian;
using sm::bench::runUntil;
using sm::bench::writeFile;

// Opens the talk once, then gives each iteration a new export sheet on the same slides window.
// Only the exportToURL call is timed.
void exportThroughTheSheet(benchmark::State& state, sm::ExportType type)
{
    QTemporaryDir folder;
    QImage picture(1600, 1200, QImage::Format_RGB32);
    // The same size and pattern as the picture of the command-line export benchmark, so both
    // export the same content.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    picture.save(folder.filePath(QStringLiteral("img.png")));
    const QString path = folder.filePath(QStringLiteral("talk.md"));
    writeFile(path, sm::bench::exportBenchmarkTalk(100));

    // Declared after the folder and so destroyed before it: the talk's window and document are
    // gone when its files are deleted.
    sm::bench::OpenTalks talks;
    // Null when the first read is not done within runUntil's default 20 seconds. The controller
    // belongs to `talks`, so it is not deleted here.
    sm::SlidesWindowController* controller = talks.open(path);
    if (!controller) {
        state.SkipWithError("the talk never opened");
        return;
    }
    sm::Presentation& presentation = *controller->presentation();
    sm::ExportAssetWaiter waiter(presentation, sm::Services::current().assetCache());
    waiter.start();
    // Without this wait the first iteration would also pay for loading the picture and formulas.
    // The limit turns a load that never ends into a reported error.
    if (!waiter.wait(std::chrono::seconds(120))) {
        state.SkipWithError("the assets never loaded");
        return;
    }

    const bool pdf = type == sm::ExportType::PDF;
    const QString output = folder.filePath(pdf ? QStringLiteral("out.pdf") : QStringLiteral("out"));
    std::vector<double> milliseconds;
    int outputs = 0;
    for (auto _ : state) {
        sm::ExportPanelController panel(presentation, sm::ExportOptions(false, false, type), &controller->slidesWindow());
        // The sheet is built and opened before the clock starts, so its setup is not part of the
        // figure.
        panel.window().open();
        QElapsedTimer clock;
        clock.start();
        const sm::ExportResult result = panel.exportToURL(output);
        // SetIterationTime expects seconds while the list for the median holds milliseconds: 0.45
        // s is stored there as 450.
        const double elapsed = double(clock.nsecsElapsed()) / 1e9;
        if (!result.ok()) {
            state.SkipWithError(result.message().toStdString().c_str());
            return;
        }
        state.SetIterationTime(elapsed);
        milliseconds.push_back(elapsed * 1000);
        panel.window().hide();
        // Counted after the clock was read. Every iteration writes to the same place, so the
        // counter shows what is there after the last one.
        outputs = pdf ? (QFile::exists(output) ? 1 : 0) : int(QDir(output).entryList(QDir::Files).size());
    }
    // Sorts the list in place and adds median_ms and max_ms. Five PDF runs give the third smallest
    // as the median, three PNG runs the second.
    reportMedian(state, milliseconds);
    state.counters["outputs"] = outputs;
}

BENCHMARK_CAPTURE(exportThroughTheSheet, pdf, sm::ExportType::PDF)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportThroughTheSheet, png, sm::ExportType::PNG)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is built, so this must come first.
    // A platform already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A cache of its own: the first export fills it, later ones find it warm.
    QTemporaryDir cache;
    // Set before the application exists, so that nothing started with it looks in the user's own
    // cache. The folder is declared before `app` and therefore outlives it.
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    // The sheet and the slides window are widgets, which need a QApplication; a QGuiApplication
    // would not do.
    QApplication app(argc, argv);
    return sm::bench::runBenchmarksAsTheProgramStarts(argc, argv);
}
