// The whole road from a save to new pixels in an open slides window: the
// document's read and hand-off, the presentation applying the deck, the grid
// reloading the one changed cell, the off-screen render of its thumbnail
// and the cell's repaint.
//
// The window shows the first rows of a generated 100-slide talk whose
// thumbnails are all drawn before timing starts; each iteration edits the
// title of a slide in view. Goal: median at most 50 ms, with one thumbnail
// render per save.
#include "document/Document.h"
#include "document/Presentation.h"
#include "foundation/RezovadorIdeConfiguration.h"
#include "rendering/scripting/HighlighterCodeHighlighting.h"
#include "themes/builtin/BuiltInThemes.h"
#include "toolkit/ImageView.h"
#include "windows/slides/SlideCell.h"
#include "windows/slides/SlidesCollectionView.h"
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

// Notes each paint of a thumbnail view that shows a picture other than the
// one it showed when last asked.
class PaintWatcher : public QObject {
public:
    const sm::ImageView* watched = nullptr;
    qint64 oldPicture = 0;
    bool painted = false;

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object == watched && !watched->image().isNull()
            && picture(*watched) != oldPicture)
            painted = true;
        return false;
    }
    static qint64 picture(const sm::ImageView& view)
    {
        const auto& representations = view.image().representations();
        return representations.empty() ? 0 : representations.front().bitmap.cacheKey();
    }
};

void saveToRepaintedCell(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("talk.md"));
    writeFile(path, sm::bench::generatedTalk(100));

    sm::bench::OpenTalks talks;
    sm::SlidesWindowController* controller = talks.open(path);
    if (!controller) {
        state.SkipWithError("the talk never opened");
        return;
    }
    sm::Presentation& presentation = *controller->presentation();
    sm::SlidesCollectionView& grid = *controller->collectionView();

    // Every thumbnail drawn before the first save.
    if (!sm::bench::drawEveryThumbnail(presentation)) {
        state.SkipWithError("the thumbnails were never drawn");
        return;
    }
    const std::vector<sm::CollectionViewIndexPath> visible = grid.indexPathsForVisibleItems();
    if (visible.size() < 4) {
        state.SkipWithError("too few cells in view");
        return;
    }

    int renders = 0;
    QObject::connect(&presentation.thumbnailsManager(), &sm::PresentationThumbnailsManager::thumbnailRendered, [&](std::size_t) { ++renders; });
    PaintWatcher watcher;
    qApp->installEventFilter(&watcher);

    int edit = 0;
    QString text = sm::bench::generatedTalk(100);
    std::vector<double> milliseconds;
    int rendersTimed = 0;
    for (auto _ : state) {
        // A new title for a slide in view each time, so that every save
        // needs one new thumbnail.
        const std::size_t slide = visible[std::size_t(edit) % visible.size()].item;
        // Earlier edits stay, so that only this slide differs from the last save.
        text.replace(QRegularExpression(QStringLiteral("# Slide %1(, edit \\d+)?\n").arg(slide)),
                     QStringLiteral("# Slide %1, edit %2\n").arg(slide).arg(edit));
        ++edit;
        auto* cell = static_cast<sm::SlideCell*>(grid.cellForItemAtIndexPath({slide, 0}));
        if (!cell) {
            state.SkipWithError("the edited slide has no cell");
            return;
        }
        watcher.watched = &cell->imageView();
        watcher.oldPicture = PaintWatcher::picture(cell->imageView());
        watcher.painted = false;
        const int rendersBefore = renders;

        QElapsedTimer clock;
        clock.start();
        writeFile(path, text);
        if (!runUntil([&] { return watcher.painted; })) {
            state.SkipWithError("the cell never painted its new thumbnail");
            return;
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        milliseconds.push_back(seconds * 1000);
        rendersTimed += renders - rendersBefore;
        // The asset loading the new deck started finishes outside the
        // measured time.
        runUntil([] { return false; }, 30);
    }
    qApp->removeEventFilter(&watcher);
    reportMedian(state, milliseconds);
    if (!milliseconds.empty())
        state.counters["renders_per_save"] = double(rendersTimed) / double(milliseconds.size());
}

BENCHMARK(saveToRepaintedCell)->UseManualTime()->Iterations(30)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return sm::bench::runBenchmarksAsTheProgramStarts(argc, argv);
}
