// Presenting a generated 100-slide talk on two fake 1920 x 1080 screens
// (offscreen): the presenter display on the slides window's screen, the
// audience on the other. Each slide has a paragraph, code, a table and a
// picture; the pictures are loaded before timing starts.
//
// Right is delivered to the audience's full-screen window and the time
// taken until the audience's slide view has painted the next slide
// (repaint(), so the paint is part of it). The presenter display follows
// the same step within that time (its slide views are configured when the
// state changes) but paints on the next turn of the event loop, outside
// it. Goal: median at most 16 ms.
#include "EventLoopBenchmarking.h"
#include "ProgramBenchmarkMain.h"
#include "SlidesWindowBenchmarking.h"
#include "document/Document.h"
#include "document/PresentationState.h"
#include "foundation/RezovadorIdeConfiguration.h"
#include "rendering/scripting/HighlighterCodeHighlighting.h"
#include "themes/builtin/BuiltInThemes.h"
#include "views/SlideViewWidget.h"
#include "windows/presenting/PresentationModeContainerView.h"
#include "windows/presenting/PresentationModeController.h"
#include "windows/presenting/PresentationModeViewController.h"
#include "windows/presenting/PresentationView.h"
#include "windows/slides/PresentingCoordinator.h"
#include "windows/slides/SlidesWindow.h"
#include "windows/slides/SlidesWindowController.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

#include <benchmark/benchmark.h>

namespace {

using sm::bench::reportMedian;
using sm::bench::runUntil;
using sm::bench::writeFile;

// A talk whose every slide has text, code, a table and a picture; the
// pictures (a few distinct ones, 1600 x 1000) are written beside it.
QString presentingTalk(const QDir& folder, int slides)
{
    folder.mkpath(QStringLiteral("images"));
    for (int i = 0; i < 4; ++i) {
        QImage picture(1600, 1000, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, 1600, 1000);
        gradient.setColorAt(0, QColor::fromHsv(i * 80, 180, 220));
        gradient.setColorAt(1, QColor::fromHsv(i * 80 + 40, 200, 90));
        painter.fillRect(picture.rect(), gradient);
        painter.end();
        picture.save(folder.filePath(QStringLiteral("images/picture%1.png").arg(i)));
    }
    QString text = QStringLiteral("theme: Next, 2\nslidenumbers: true\n\n");
    for (int i = 0; i < slides; ++i) {
        if (i > 0)
            text += QStringLiteral("\n---\n\n");
        text += QStringLiteral("# Slide %1\n\n"
                               "Some **strong** text with a [link](https://example.org/%1).\n\n"
                               "```swift\nlet x = %1\nfunc f() -> Int {\n    return x * 2\n}\n```\n\n"
                               "| Name | Value | Note |\n|---|---:|---|\n| a | %1 | first |\n| b | %2 | second |\n\n"
                               "![right](images/picture%3.png)\n\n"
                               "^ Presenter notes for slide %1.\n")
                    .arg(i)
                    .arg(i * 2)
                    .arg(i % 4);
    }
    return text;
}

struct Presenting {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("talk.md"));
    sm::bench::OpenTalks talks;
    sm::SlidesWindowController* controller = nullptr;

    bool start()
    {
        writeFile(path, presentingTalk(QDir(folder.path()), 100).toUtf8());
        controller = talks.open(path);
        if (!controller)
            return false;
        QScreen* first = QGuiApplication::screens().value(0);
        if (!first || QGuiApplication::screens().size() != 2)
            return false;
        sm::SlidesWindow& window = controller->slidesWindow();
        window.setScreen(first);
        window.move(first->geometry().topLeft() + QPoint(20, 20));
        controller->presentationState()->selectSlideAtIndex(std::uint64_t(10));
        controller->startSlideshow();
        // The assets of every slide load before timing starts.
        runUntil([] { return false; }, 3000);
        return audience() && audience()->size() == QSize(1920, 1080) && controller->presenting().presentationModeController()->presenterDisplayView();
    }
    sm::PresentationModeContainerView* audience() const
    {
        sm::PresentationModeController* presenting = controller->presenting().presentationModeController();
        return presenting ? presenting->presentationView() : nullptr;
    }
    sm::SlideViewWidget* audienceSlideView() const
    {
        auto* view = qobject_cast<sm::PresentationView*>(audience()->contentView());
        auto* slides = view ? dynamic_cast<sm::PresentationModeViewController*>(view->slideViewController()) : nullptr;
        return slides ? slides->slideView() : nullptr;
    }
};

void rightToPaintedAudienceSlide(benchmark::State& state)
{
    Presenting presenting;
    if (!presenting.start()) {
        state.SkipWithError("presenting never started on two screens");
        return;
    }
    sm::SlideViewWidget* slideView = presenting.audienceSlideView();
    if (!slideView) {
        state.SkipWithError("no audience slide view");
        return;
    }
    std::vector<double> milliseconds;
    sm::PresentationState& presentationState = *presenting.controller->presentationState();
    for (auto _ : state) {
        // Back and forth over slides 10 to 40.
        if (presentationState.selectedSlideIndex() >= 40)
            presentationState.selectSlideAtIndex(std::uint64_t(10));
        // Whatever the last step left (the presenter display's painting).
        runUntil([] { return false; }, 5);
        const std::uint64_t before = presentationState.selectedSlideIndex();
        QElapsedTimer clock;
        clock.start();
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(presenting.audience(), &right);
        slideView->repaint();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        if (presentationState.selectedSlideIndex() != before + 1) {
            state.SkipWithError("Right did not step to the next slide");
            return;
        }
        state.SetIterationTime(seconds);
        milliseconds.push_back(seconds * 1000);
    }
    reportMedian(state, milliseconds);
}

BENCHMARK(rightToPaintedAudienceSlide)->UseManualTime()->Iterations(60)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Two fake full-HD screens side by side.
    QTemporaryDir screens;
    const QString configuration = screens.filePath(QStringLiteral("two-screens.json"));
    writeFile(configuration, QByteArray(R"({"screens": [
        {"name": "laptop", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "projector", "x": 1920, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})"));
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configuration.toLocal8Bit());
    QApplication app(argc, argv);
    return sm::bench::runBenchmarksAsTheProgramStarts(argc, argv);
}
