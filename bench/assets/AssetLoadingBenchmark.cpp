// loadAllAssets of a 100-slide deck with two images on each slide, all of
// them already in the cache: the deck loader asks the cache for 200 assets,
// finds every file and completes each at once.
// Goal: under 10 ms, part of the 50 ms from a save to new pixels.
// Settings and cache files go to private folders, never the user's own.
#include "foundation/RezovadorIdeConfiguration.h"
#include "foundation/Services.h"
#include "model/SlideDeckReading.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/assets/SlideDeckAssetLoader.h"
#include "themes/builtin/NextTheme.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int slideCount = 100;

void loadAllAssetsOfACachedDeck(benchmark::State& state)
{
    QTemporaryDir folder;
    QString text;
    for (int i = 0; i < slideCount; ++i) {
        for (int j = 0; j < 2; ++j) {
            QImage image(320, 180, QImage::Format_RGB32);
            image.fill(QColor(i, j * 100, 50));
            image.save(folder.filePath(QStringLiteral("image-%1-%2.png").arg(i).arg(j)), "PNG");
            text += QStringLiteral("![](image-%1-%2.png)\n\n").arg(i).arg(j);
        }
        text += QStringLiteral("Slide %1\n\n").arg(i);
        if (i + 1 < slideCount)
            text += QStringLiteral("---\n\n");
    }
    const auto deck = sm::slideDeckFromText(text, QUrl::fromLocalFile(folder.path() + QLatin1Char('/')));
    auto theme = sm::Theme::make<sm::NextTheme>(sm::NextTheme().variants().at(0));
    theme->prepareStylesheetsForSlideDeck(deck, sm::AspectRatio::Ratio16x9);
    sm::AssetCache& cache = sm::Services::current().assetCache();

    // Fill the cache, and check the work before trusting its time.
    {
        sm::SlideDeckAssetLoader warm(deck, theme);
        warm.loadAllAssets();
        cache.threadPool().waitForDone();
        for (int turn = 0; turn < 1000; ++turn)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    sm::SlideDeckAssetLoader check(deck, theme);
    check.loadAllAssets();
    if (deck->slides().size() != slideCount || check.fractionCompletedForSlide(*deck->slides().front()) != 1.0f
        || check.fractionCompletedForSlide(*deck->slides().back()) != 1.0f) {
        state.SkipWithError("the deck's assets were not all cached");
        return;
    }
    for (auto _ : state) {
        sm::SlideDeckAssetLoader loader(deck, theme);
        loader.loadAllAssets();
        benchmark::DoNotOptimize(loader.loaderCount());
    }
}
BENCHMARK(loadAllAssetsOfACachedDeck)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
        const QByteArray path = (home.path() + QLatin1Char('/') + QString::fromLatin1(name).toLower()).toLocal8Bit();
        QDir().mkpath(QString::fromLocal8Bit(path));
        setenv(name, path.constData(), 1);
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    sm::RezovadorIdeConfiguration().registerStandardUserDefaults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
