// Resident memory (VmRSS) of the running program with a generated
// 100-slide talk open: the application delegate and its document
// controller, every thumbnail of the grid drawn, the single-slide preview
// shown and the floating window open beside it. Goal: at most 200 MB.
// Reported as the counter VmRSS_MB (and the growth over the bare program,
// opened_MB); the time is that of getting there.
#include "app/AppDelegate.h"
#include "document/Document.h"
#include "document/Presentation.h"
#include "rendering/scripting/HighlighterCodeHighlighting.h"
#include "themes/builtin/BuiltInThemes.h"
#include "windows/floating/FloatingWindowManager.h"
#include "windows/slides/SlidesWindow.h"
#include "windows/slides/SlidesWindowController.h"

#include "EventLoopBenchmarking.h"
#include "GeneratedTalk.h"
#include "ProcessMemory.h"
#include "SlidesWindowBenchmarking.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>

#include <benchmark/benchmark.h>

namespace {

using sm::bench::runUntil;
using sm::bench::writeFile;

// VmRSS of this process in MB; -1 when unknown.
double residentMegabytes() { return sm::bench::processStatusMegabytes("VmRSS").value_or(-1.0); }

void residentMemoryWithTalkOpen(benchmark::State& state)
{
    for (auto _ : state) {
        const double bare = residentMegabytes();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("talk.md"));
        writeFile(path, sm::bench::generatedTalk(100));

        sm::AppDelegate::Options options;
        options.bookmarksPath = QStringLiteral("-");
        options.processServices = false;
        options.quit = [] {};
        sm::AppDelegate delegate(options);
        sm::InstanceRequest open;
        open.files = {path};
        delegate.launch(open);
        delegate.applicationActivated();

        sm::Document* document = delegate.documentController().documentForURL(QUrl::fromLocalFile(path));
        if (!document || !runUntil([&] { return document->finishedInitialLoad(); })) {
            state.SkipWithError("the talk never opened");
            return;
        }
        sm::SlidesWindowController& controller = *delegate.documentController().windowControllerForDocument(*document);
        if (!sm::bench::drawEveryThumbnail(*controller.presentation())) {
            state.SkipWithError("the thumbnails were never drawn");
            return;
        }

        controller.previewTransition().setDuration(std::chrono::milliseconds(0));
        controller.enterPreviewModeForSlideAtIndex(3);
        sm::FloatingWindowManager& floating = *delegate.floatingWindowManager();
        floating.setFloatingWindowEnabled(true);
        floating.windowDidBecomeMain(controller.slidesWindow().windowHandle());
        floating.updateVisibilityOfFloatingWindow();
        runUntil([] { return false; }, 2000);
        if (controller.state() != sm::SlidesWindowController::State::Preview || !floating.floatingWindowController()) {
            state.SkipWithError("the preview or the floating window is not shown");
            return;
        }
        const double resident = residentMegabytes();
        state.counters["VmRSS_MB"] = resident;
        state.counters["opened_MB"] = resident - bare;
        floating.setFloatingWindowEnabled(false);
        delegate.documentController().closeAllDocuments();
        runUntil([] { return false; }, 200);
    }
}

BENCHMARK(residentMemoryWithTalkOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's settings, examples and caches go to a private folder.
    QTemporaryDir home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home.filePath(QString::fromLatin1(name)).toUtf8());
    QApplication app(argc, argv);
    sm::registerBuiltInThemes();
    sm::HighlighterCodeHighlighting::registerSharedHighlighter();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
