/*
 * Draws slides off screen into a PDF, a single PNG or a folder of PNGs. The arguments become a
 * request; renderDump then reads the deck, settles the theme and the slide indexes, refuses to
 * overwrite the talk, loads the assets and hands one shared renderer to writePdf or writePng. The
 * renderer must be prepared for a slide before it draws that slide. Every failure travels back as
 * an exit code with a message, which runRenderDump prints.
 */
#include "RenderDump.h"

#include "DeckDump.h"
#include "foundation/OutputFile.h"
#include "foundation/SystemErrors.h"
#include "rendering/DeckPresentation.h"
#include "rendering/assets/SlideDeckAssetLoader.h"
#include "rendering/items/OffScreenSlideRenderer.h"
#include "themes/StylesheetRenderingContext.h"
#include "themes/ThemeArgument.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextStream>
#include <QThread>

#include <algorithm>

namespace sm::dump {

namespace {
std::optional<std::uint64_t> wholeNumber(const QString& text)
{
    bool ok = false;
    const qulonglong n = text.toULongLong(&ok);
    // toULongLong ignores white space around the number, so the first character is tested too: "3"
    // is taken, " 3" and "-3" are not. The test for empty text must stand before front().
    if (!ok || text.isEmpty() || !text.front().isDigit())
        return std::nullopt;
    return n;
}

std::optional<QSizeF> sizeArgument(const QString& text)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSizeF size(match.captured(1).toDouble(), match.captured(2).toDouble());
    // Both sides must lie between 1 and 16384, which bounds the memory a picture can take:
    // 1920x1080 passes, 0x600 and 20000x100 do not.
    if (size.width() <= 0 || size.height() <= 0 || size.width() > 16384 || size.height() > 16384)
        return std::nullopt;
    return size;
}

bool isPdf(const QString& path)
{
    // The ending alone decides between PDF and PNG, in any case of letters; renderDump asks here
    // each time, so that its choices agree.
    return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

// Pictures are drawn from the asset cache: the deck's assets are loaded
// (downloaded, down-sampled) before any slide is drawn, within this time.
constexpr int assetLoadTimeLimit = 150'000;

void loadAssets(const SlideDeckPtr& deck, const Theme::Ptr& theme)
{
    std::vector<SlidePtr> withAssets;
    for (const SlidePtr& slide : deck->slides()) {
        // A slide's assets are asked for with its own stylesheet. Slides without assets are left
        // out, so the wait below depends only on those that have something to load.
        const auto context = StylesheetRenderingContext::contextWithStylesheet(theme->stylesheetForSlide(slide.get()), std::nullopt, std::nullopt);
        if (!slide->assetInfosWithContext(context.get()).empty())
            withAssets.push_back(slide);
    }
    if (withAssets.empty())
        return;
    SlideDeckAssetLoader loader(deck, theme);
    loader.loadAllAssets();
    const auto done = [&] {
        return std::all_of(withAssets.begin(), withAssets.end(), [&](const SlidePtr& slide) { return loader.fractionCompletedForSlide(*slide) >= 1.0f; });
    };
    QDeadlineTimer deadline(assetLoadTimeLimit);
    // No event loop runs while the dump works, so events are processed here to let the loader's
    // work arrive. When the time is up the function returns without an error, and the slides are
    // drawn with whatever has been loaded by then.
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(1);
    }
}

RenderDumpResult failure(int exitCode, const QString& error)
{
    return RenderDumpResult{exitCode, error};
}

// The output's write failed: what the system said, and exit code 4.
RenderDumpResult writeFailure(const OutputFile& file)
{
    return failure(4, QStringLiteral("cannot write %1: %2").arg(file.destination(), file.errorString()));
}

RenderDumpResult writePdf(OffScreenSlideRenderer& renderer, const DeckPresentation& presentation, const std::vector<std::size_t>& indexes,
                          const RenderDumpRequest& request)
{
    OutputFile file(request.output);
    if (!file.open())
        return writeFailure(file);
    {
        // This inner block ends the painter and the writer before the commit. The painter is
        // declared after the writer so that it is destroyed first, on an early return as well.
        QPdfWriter writer(&file.device());
        // Comes before the painter begins, so that the first page already has this set-up.
        renderer.setUpPdfWriter(writer);
        QPainter painter;
        if (!painter.begin(&writer))
            return writeFailure(file);
        bool first = true;
        for (const std::size_t index : indexes) {
            // The writer starts with a page open; calling newPage before the first slide would
            // leave an empty page in front.
            if (!first)
                writer.newPage();
            first = false;
            // One slide that cannot be prepared gives up the whole PDF: the return skips the
            // commit.
            if (!renderer.prepare(presentation.slideAtIndex(index), presentation, request.buildStep))
                return failure(1, QStringLiteral("slide %1 has no stylesheet").arg(index + 1));
            renderer.drawPdfPage(painter);
        }
        // Ending the painter writes the closing part of the PDF, so it has to succeed before the
        // flush and the commit.
        if (!painter.end() || !file.flush())
            return writeFailure(file);
    }
    if (!file.commit())
        return writeFailure(file);
    return {};
}

RenderDumpResult writePng(OffScreenSlideRenderer& renderer, const DeckPresentation& presentation, std::size_t index,
                          const RenderDumpRequest& request, const QString& path)
{
    // Done before the file is opened, so a slide without a stylesheet fails before any output is
    // begun.
    if (!renderer.prepare(presentation.slideAtIndex(index), presentation, request.buildStep))
        return failure(1, QStringLiteral("slide %1 has no stylesheet").arg(index + 1));
    OutputFile file(path);
    // The chain stops at the first step that fails, so a picture that was not fully encoded is not
    // committed.
    if (!file.open() || !renderer.image(1.0).save(&file.device(), "PNG") || !file.commit())
        return writeFailure(file);
    return {};
}

// Two digits at least, more when needed: index 0 gives slide-01.png and index 99 gives
// slide-100.png.
QString slidePictureName(std::size_t index) { return QStringLiteral("slide-%1.png").arg(index + 1, 2, 10, QLatin1Char('0')); }

} // namespace

std::optional<RenderDumpRequest> parseRenderDumpArguments(const QStringList& args)
{
    RenderDumpRequest request;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // A value is tested before it is consumed. An option with a missing or unusable value,
        // such as "--slide x", matches no branch and ends in the final else, because its leading
        // dash keeps it from being taken for the path. A second path ends there too, while a
        // repeated option replaces the earlier value.
        if (arg == QLatin1String("--slide") && hasValue && wholeNumber(args[i + 1]))
            request.slide = std::size_t(*wholeNumber(args[++i]));
        else if (arg == QLatin1String("--all"))
            request.all = true;
        else if (arg == QLatin1String("-o") && hasValue)
            request.output = args[++i];
        else if (arg == QLatin1String("--theme") && hasValue)
            request.theme = args[++i];
        else if (arg == QLatin1String("--step") && hasValue && wholeNumber(args[i + 1]))
            request.buildStep = wholeNumber(args[++i]);
        else if (arg == QLatin1String("--aspect") && hasValue && (args[i + 1] == QLatin1String("16:9") || args[i + 1] == QLatin1String("4:3")))
            request.aspectRatio = args[++i] == QLatin1String("4:3") ? AspectRatio::Ratio4x3 : AspectRatio::Ratio16x9;
        else if (arg == QLatin1String("--size") && hasValue && sizeArgument(args[i + 1]))
            request.size = sizeArgument(args[++i]);
        else if (arg == QLatin1String("--thumbnail"))
            request.thumbnail = true;
        else if (!arg.startsWith(QLatin1Char('-')) && request.path.isEmpty())
            request.path = arg;
        else
            return std::nullopt;
    }
    if (request.path.isEmpty() || request.output.isEmpty() || (request.all && request.slide))
        return std::nullopt;
    return request;
}

RenderDumpResult renderDump(const RenderDumpRequest& request)
{
    QString error;
    const SlideDeckPtr deck = readSlideDeck(request.path, QUrl(), &error);
    if (!deck)
        return failure(1, error);
    const std::size_t count = deck->numberOfSlides();
    // Slides are counted from 1 here and from 0 in the indexes below: of 12 slides, --slide 12 is
    // the last one accepted and becomes index 11.
    if (request.slide && (*request.slide == 0 || *request.slide > count))
        return failure(2, QStringLiteral("the talk has %1 slides, not %2").arg(count).arg(*request.slide));
    if (count == 0)
        return failure(2, QStringLiteral("the talk has no slides"));
    const Theme::Ptr theme = themeForArgument(request.theme, *deck, &error);
    if (!theme)
        return failure(2, error.isEmpty() ? QStringLiteral("no theme is registered") : error);
    std::vector<std::size_t> indexes;
    if (request.slide)
        indexes.push_back(*request.slide - 1);
    else if (request.all || isPdf(request.output))
        for (std::size_t i = 0; i < count; ++i)
            indexes.push_back(i);
    else
        indexes.push_back(0);

    // Nothing is written over the talk, under any name that leads to it.
    QStringList outputs{request.output};
    // With --all the output names a folder, so the files to be made in it are compared as well:
    // three slides into "out" give four names to check.
    if (request.all && !isPdf(request.output))
        for (const std::size_t index : indexes)
            outputs << QDir(request.output).filePath(slidePictureName(index));
    for (const QString& output : outputs)
        if (isSameFile(request.path, output))
            return failure(2, QStringLiteral("the output would replace the talk itself"));

    const DeckPresentation presentation(deck, theme, request.aspectRatio);
    loadAssets(deck, theme);
    // One renderer serves every slide; --size replaces the reference size for all of them.
    OffScreenSlideRenderer renderer(request.size.value_or(presentation.referenceSize()), request.thumbnail);

    // The PDF case comes first, so --all with a .pdf output gives one document and no folder.
    if (isPdf(request.output))
        return writePdf(renderer, presentation, indexes, request);
    if (!request.all)
        return writePng(renderer, presentation, indexes.front(), request, request.output);
    // Made only after every check has passed; a folder that already exists is accepted.
    if (!QDir().mkpath(request.output))
        return failure(4, QStringLiteral("cannot make the folder %1").arg(request.output));
    const QDir folder(request.output);
    for (const std::size_t index : indexes) {
        // The first slide that fails ends the run with its own exit code and message.
        const RenderDumpResult result = writePng(renderer, presentation, index, request, folder.filePath(slidePictureName(index)));
        if (result.exitCode != 0)
            return result;
    }
    return {};
}

int runRenderDump(const QStringList& args)
{
    QTextStream err(stderr);
    const auto request = parseRenderDumpArguments(args);
    if (!request) {
        err << "slidemill-dump render: usage: render FILE -o OUT [--slide N | --all] [--step N] [--theme THEME[:SCHEME]|PACKAGE] "
               "[--aspect 16:9|4:3] [--size WxH] [--thumbnail]\n";
        return 2;
    }
    const RenderDumpResult result = renderDump(*request);
    if (result.exitCode != 0)
        err << "slidemill-dump render: " << result.error << "\n";
    return result.exitCode;
}

} // namespace sm::dump
