// A slide whose background is a 4000 x 3000 photo under Business Class's
// blur, configured, laid out and painted off screen at 1920 x 1080. The
// photo was decoded before (the decoded-picture cache holds it), as it is
// for every slide view after the first:
// - again, the filtered picture kept from an earlier view of the slide, as
//   on every save of a file whose background did not change;
//   goal: median under 15 ms;
// - with the filtered picture made anew each time (scaling and blurring
//   the decoded photo), for what a first showing of the slide costs.
#include "foundation/Services.h"
#include "model/SlideDeckReading.h"
#include "rendering/DeckPresentation.h"
#include "rendering/assets/DecodedPictureCache.h"
#include "rendering/assets/DrawnPictureCache.h"
#include "rendering/items/OffScreenSlideRenderer.h"
#include "themes/builtin/BusinessClassTheme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A photo-like picture: a gradient sky, a sun and fine stripes.
QImage largePhoto()
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 3000);
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(1, QColor(250, 200, 140));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(255, 230, 60));
    painter.drawEllipse(QPointF(3000, 750), 300, 300);
    painter.setBrush(QColor(30, 110, 50));
    for (int x = 0; x < 4000; x += 40)
        painter.drawRect(QRect(x, 2200, 20, 800));
    return image;
}

struct PhotoSlide {
    PhotoSlide()
    {
        photoPath = folder.filePath(QStringLiteral("photo.jpg"));
        largePhoto().save(photoPath, "JPEG", 90);
        presentation = std::make_unique<sm::DeckPresentation>(
            sm::slideDeckFromText(QStringLiteral("# Over the hills\n\n![](photo.jpg)\n"), QUrl::fromLocalFile(folder.path() + QLatin1Char('/'))),
            sm::Theme::make<sm::BusinessClassTheme>(sm::BusinessClassTheme().variants().at(0)), sm::AspectRatio::Ratio16x9);
        decoded = sm::Services::current().decodedPictures().picture(QUrl::fromLocalFile(photoPath));
    }
    QTemporaryDir folder;
    QString photoPath;
    std::unique_ptr<sm::DeckPresentation> presentation;
    sm::DecodedPicturePtr decoded;
};

void drawSlide(const PhotoSlide& photo)
{
    sm::OffScreenSlideRenderer renderer(QSizeF(1920, 1080), false);
    renderer.prepare(photo.presentation->slideAtIndex(0), *photo.presentation, std::nullopt);
    benchmark::DoNotOptimize(renderer.image(1.0));
}

void filteredBackgroundAt1080p(benchmark::State& state)
{
    const bool keepFiltered = state.range(0) != 0;
    const PhotoSlide photo;
    if (!photo.decoded || photo.decoded->image.isNull()) {
        state.SkipWithError("the photo did not decode");
        return;
    }
    drawSlide(photo);
    for (auto _ : state) {
        if (!keepFiltered) {
            state.PauseTiming();
            sm::Services::current().drawnPictures().clear();
            state.ResumeTiming();
        }
        drawSlide(photo);
    }
    state.counters["decodedWidth"] = photo.decoded->image.width();
}
BENCHMARK(filteredBackgroundAt1080p)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
