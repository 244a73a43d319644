// Formula costs. Goals: start-up to the first SVG (the engine, the six
// MathJax files, making MathJax ready, typesetting "x") at most 250 ms;
// "E = mc^2" median at most 15 ms; the sum of squares at most 40 ms; a
// formula whose cache file is present, parsed and drawn at 48 pt at most
// 1 ms. The same formula drawn again from the memory caches is reported.
// Cache files go to a private folder, never the user's own.
#include "foundation/Services.h"
#include "model/AssetInfo.h"
#include "model/AssetProvider.h"
#include "platform/Log.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/scripting/FormulaGenerator.h"
#include "rendering/scripting/FormulaPictureCache.h"
#include "rendering/text/ImageTextAttachment.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace sm;

const QString sumOfSquares = QStringLiteral("\\sum_{i=1}^n i^2 = \\frac{n(n+1)(2n+1)}{6}");

// Typesets and waits for the answer on this (the main) thread.
bool typeset(FormulaGenerator& generator, const QString& tex)
{
    bool typesetOk = false;
    QEventLoop loop;
    generator.generateFormula({tex, Qt::black}, [&](std::optional<TypesetFormula> formula) {
        typesetOk = formula.has_value();
        loop.quit();
    });
    loop.exec();
    return typesetOk;
}

FormulaGenerator& loadedGenerator()
{
    static FormulaGenerator* generator = [] {
        auto* g = new FormulaGenerator;
        g->waitUntilLoaded();
        return g;
    }();
    return *generator;
}

void BM_StartUpToFirstSvg(benchmark::State& state)
{
    for (auto _ : state) {
        FormulaGenerator generator;
        if (!typeset(generator, QStringLiteral("x")))
            state.SkipWithError("MathJax did not typeset");
    }
}
BENCHMARK(BM_StartUpToFirstSvg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

void typesetRepeatedly(benchmark::State& state, const QString& tex)
{
    FormulaGenerator& generator = loadedGenerator();
    typeset(generator, tex); // the first run compiles MathJax's code paths
    for (auto _ : state)
        if (!typeset(generator, tex))
            state.SkipWithError("MathJax did not typeset");
}

void BM_TypesetEmc2(benchmark::State& state) { typesetRepeatedly(state, QStringLiteral("E = mc^2")); }
BENCHMARK(BM_TypesetEmc2)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TypesetSumOfSquares(benchmark::State& state) { typesetRepeatedly(state, sumOfSquares); }
BENCHMARK(BM_TypesetSumOfSquares)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The asset of the sum of squares, made once through the cache.
AssetInfo cachedFormulaAsset()
{
    static const AssetInfo asset = [] {
        AssetInfo info = AssetInfo::assetInfoWithFormula(sumOfSquares, QColor(Qt::black));
        QEventLoop loop;
        Services::current().assetCache().cacheAsset(info, [&](double progress) {
            if (progress == 1.0)
                QTimer::singleShot(0, &loop, &QEventLoop::quit);
        });
        loop.exec();
        return info;
    }();
    return asset;
}

void drawAt48Points(const TextAttachment& attachment, QImage& canvas)
{
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    static_cast<const ImageTextAttachment&>(attachment).draw(painter, QRectF(QPointF(2, 2), attachment.cellSize()));
}

void BM_CachedFormulaParsedAndDrawn(benchmark::State& state)
{
    const AssetInfo asset = cachedFormulaAsset();
    const auto file = Services::current().assetCache().URLForItemAtURL(asset.url(), AssetFormat::Formula);
    if (!file) {
        state.SkipWithError("the formula was not cached");
        return;
    }
    QImage canvas(400, 200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // A fresh memory cache each time: the file is read and parsed anew.
        FormulaPictureCache pictures;
        const auto picture = pictures.picture(asset.url().toString(), file->toLocalFile());
        if (!picture) {
            state.SkipWithError("the cache file did not decode");
            break;
        }
        const auto attachment = ImageTextAttachment::attachmentWithVectorImage(picture->image, picture->image.size() * 0.48, 1.0,
                                                                               picture->verticalOffset * 0.48, QString());
        canvas.fill(Qt::white);
        drawAt48Points(*attachment, canvas);
    }
}
BENCHMARK(BM_CachedFormulaParsedAndDrawn)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CachedFormulaFromMemory(benchmark::State& state)
{
    const AssetInfo asset = cachedFormulaAsset();
    QImage canvas(400, 200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const auto attachment = Services::current().assetCache().formulaAttachmentForItemAtURL(asset.url(), 0.48);
        if (!attachment || attachment->cellSize().isEmpty()) {
            state.SkipWithError("the formula was not cached");
            break;
        }
        canvas.fill(Qt::white);
        drawAt48Points(*attachment, canvas);
    }
}
BENCHMARK(BM_CachedFormulaFromMemory)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
    sm::Log::shared().addLogger(std::make_shared<sm::ConsoleLogger>(sm::LogLevel::Warning));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
