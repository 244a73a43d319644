/*
 * Turns a command line into a PNG of one slide's text. runTextDump passes textDump as a function
 * pointer to runSlidePictureDump, which parses the arguments, has the picture made and writes it,
 * so another picture command can share everything but the drawing. textDump goes over the text
 * views twice: first to measure and place them, which gives the image height, then to paint them.
 * It reports failure as a null image with a message.
 */
#include "TextDump.h"

#include "DeckDump.h"
#include "foundation/OutputFile.h"
#include "foundation/SystemErrors.h"
#include "model/SlideDisplayMode.h"
#include "rendering/text/SlideTextDrawing.h"
#include "rendering/text/SlideTextElementViews.h"
#include "themes/ThemeArgument.h"

#include <QPainter>
#include <QTextStream>

#include <cmath>

namespace sm::dump {

namespace {
// Space between two stacked items, in reference points.
constexpr double ItemGap = 16.0;

// toULongLong alone also takes surrounding spaces and a plus sign, so the first character must be
// a digit: "12" gives 12, "+12" gives nothing. Zero passes, and --slide rules it out itself.
std::optional<std::uint64_t> wholeNumber(const QString& text)
{
    bool ok = false;
    const qulonglong n = text.toULongLong(&ok);
    if (!ok || text.isEmpty() || !text.front().isDigit())
        return std::nullopt;
    return n;
}
} // namespace

std::optional<TextDumpRequest> parseTextDumpArguments(const QStringList& args)
{
    TextDumpRequest request;
    request.aspectRatio = AspectRatio::Ratio16x9;
    // An option matches only if an acceptable value follows, and ++i then steps over that value.
    // Otherwise it falls to the last branch because of its dash, so "--slide 0" or "--aspect 3:2"
    // rejects the whole command line. A repeated option replaces the earlier value, but a second
    // file is refused.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--slide") && hasValue && wholeNumber(args[i + 1]).value_or(0) > 0)
            request.slide = std::size_t(*wholeNumber(args[++i]));
        else if (arg == QLatin1String("-o") && hasValue)
            request.output = args[++i];
        else if (arg == QLatin1String("--theme") && hasValue)
            request.theme = args[++i];
        else if (arg == QLatin1String("--step") && hasValue && wholeNumber(args[i + 1]))
            request.buildStep = wholeNumber(args[++i]);
        else if (arg == QLatin1String("--aspect") && hasValue && (args[i + 1] == QLatin1String("16:9") || args[i + 1] == QLatin1String("4:3")))
            request.aspectRatio = args[++i] == QLatin1String("4:3") ? AspectRatio::Ratio4x3 : AspectRatio::Ratio16x9;
        else if (!arg.startsWith(QLatin1Char('-')) && request.path.isEmpty())
            request.path = arg;
        else
            return std::nullopt;
    }
    if (request.path.isEmpty() || request.output.isEmpty())
        return std::nullopt;
    return request;
}

QImage textDump(const TextDumpRequest& request, QString* error)
{
    const SlideDeckPtr deck = readSlideDeck(request.path, QUrl(), error);
    if (!deck)
        return {};
    // The last valid number equals the size. The lookup below subtracts 1, so a request built
    // without the parser must not hold slide 0.
    if (request.slide > deck->slides().size()) {
        *error = QStringLiteral("the talk has %1 slides, not %2").arg(deck->slides().size()).arg(request.slide);
        return {};
    }
    const Theme::Ptr theme = themeForArgument(request.theme, *deck, error);
    if (!theme) {
        if (error->isEmpty())
            *error = QStringLiteral("no theme is registered");
        return {};
    }
    theme->prepareStylesheetsForSlideDeck(deck, request.aspectRatio);
    const Slide* slide = deck->slides()[request.slide - 1].get();
    const auto stylesheet = theme->stylesheetForSlide(slide);
    auto views = textElementViewsOfSlide(*slide, stylesheet, request.buildStep, SlideDisplayMode::Thumbnail, nullptr);

    // Each item spans the reference width within the stylesheet's side insets.
    const double width = request.aspectRatio == AspectRatio::Ratio4x3 ? 1024.0 : 1280.0;
    const EdgeInsets insets = stylesheet->contentInsets();
    const double itemWidth = std::max(1.0, width - insets.left - insets.right);
    // Holds the top of the next item and finally the image height. With item heights of 40.2 and
    // 30, the tops are 16 and 73 and the image is 119 high; with no items it is 16.
    double height = ItemGap;
    for (auto& view : views) {
        const QSizeF size = view->intrinsicContentSizeForContainerSize(QSizeF(itemWidth, SlideTextLayout::UnboundedWidth));
        view->setFrame(QRectF(insets.left, height, itemWidth, std::ceil(size.height())));
        height += std::ceil(size.height()) + ItemGap;
    }

    QImage image(QSize(int(width), int(std::ceil(height))), QImage::Format_ARGB32_Premultiplied);
    image.fill(stylesheet->backgroundColor().value_or(QColor(Qt::white)));
    QPainter painter(&image);
    for (const auto& view : views) {
        painter.save();
        painter.translate(view->frame().topLeft());
        // Drawn before the text so that the glyphs lie over the frames.
        drawDebugTextFrames(painter, view->textLayout(), view->bounds());
        view->paint(painter);
        painter.restore();
    }
    return image;
}

int runSlidePictureDump(const QString& command, const QStringList& args, SlidePictureMaker makePicture)
{
    QTextStream err(stderr);
    const auto request = parseTextDumpArguments(args);
    if (!request) {
        err << "slidemill-dump " << command << ": usage: " << command
            << " FILE --slide N -o OUT.png [--theme THEME[:SCHEME]|PACKAGE] [--aspect 16:9|4:3] [--step N]\n";
        return 2;
    }
    if (isSameFile(request->path, request->output)) {
        err << "slidemill-dump " << command << ": the output would replace the talk itself\n";
        return 2;
    }
    QString error;
    const QImage image = makePicture(*request, &error);
    if (image.isNull()) {
        err << "slidemill-dump " << command << ": " << error << "\n";
        return 1;
    }
    OutputFile file(request->output);
    // The chain stops at the first failure, so commit runs only once the whole PNG has been
    // encoded into the device.
    if (!file.open() || !image.save(&file.device(), "PNG") || !file.commit()) {
        err << "slidemill-dump " << command << ": cannot write " << request->output << ": " << file.errorString() << "\n";
        return 1;
    }
    return 0;
}

int runTextDump(const QStringList& args)
{
    return runSlidePictureDump(QStringLiteral("text"), args, &textDump);
}

} // namespace sm::dump
