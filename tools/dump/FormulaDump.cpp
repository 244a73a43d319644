/*
 * Typesets one TeX formula, reports its size, offset and timings, and writes it as an SVG or a
 * PNG. The arguments are checked in full before any work starts, and the ending of the output name
 * selects the format. The generator is first loaded, then asked for the formula, and a local event
 * loop waits for its callback. Measurements are taken at 100 points and scaled to the requested
 * size for the report and the PNG. The report is returned only once the picture is written, so a
 * failure leaves just the error message.
 */
#include "FormulaDump.h"

#include "rendering/scripting/FormulaGenerator.h"
#include "rendering/scripting/FormulaPictureCache.h"
#include "rendering/scripting/RenderedFormula.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>

namespace sm::dump {

namespace {
const QString usage = QStringLiteral("usage: formula 'TEX' [--color RRGGBB] [--size PT] -o OUT.png|OUT.svg");

// Two decimals in each case: 12.3456 becomes "12.35" and 3 becomes "3.00".
QString points(double value) { return QString::number(value, 'f', 2); }
} // namespace

std::optional<FormulaDumpRequest> parseFormulaDumpArguments(const QStringList& args, QString* error)
{
    FormulaDumpRequest request;
    // A flag of its own, because an empty formula is a valid argument and could not be told from a
    // missing one by its text.
    bool haveTex = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--color") && hasValue) {
            const QString value = args[++i];
            // Exactly six digits are required, since QColor would also read shorter forms such as
            // #fff. The value 1A2B3C is passed on as #1A2B3C.
            if (!QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{6}$")).match(value).hasMatch()) {
                *error = QStringLiteral("--color takes six hexadecimal digits, not \"%1\"").arg(value);
                return std::nullopt;
            }
            request.color = QColor(QLatin1Char('#') + value);
        } else if (arg == QLatin1String("--size") && hasValue) {
            bool ok = false;
            request.size = args[++i].toDouble(&ok);
            // Written as a negated comparison so that NaN, which compares false with everything,
            // is refused too; the upper bound also refuses infinity.
            if (!ok || !(request.size > 0.0) || request.size > 10000.0) {
                *error = QStringLiteral("--size takes a number of points above 0");
                return std::nullopt;
            }
        } else if (arg == QLatin1String("-o") && hasValue) {
            request.output = args[++i];
        } else if (!haveTex && !arg.startsWith(QLatin1String("--"))) {
            // Only two leading dashes mark an option, so a formula that begins with a minus sign,
            // such as -x^2, is accepted.
            request.tex = arg;
            haveTex = true;
        } else {
            *error = usage;
            return std::nullopt;
        }
    }
    // A missing output name has neither ending, so it is caught by this check as well.
    const bool svg = request.output.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
    const bool png = request.output.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    if (!haveTex || !(svg || png)) {
        *error = usage;
        return std::nullopt;
    }
    return request;
}

std::optional<QString> formulaDump(const FormulaDumpRequest& request, QString* error)
{
    QElapsedTimer timer;
    timer.start();
    FormulaGenerator generator;
    const bool loaded = generator.waitUntilLoaded();
    // Restarting returns the loading time and sets the timer back to zero, so the typesetting time
    // does not include it.
    const qint64 loadTime = timer.restart();
    if (!loaded) {
        *error = QStringLiteral("MathJax could not be loaded from %1").arg(MathJaxTypesetter::bundledFolder());
        return std::nullopt;
    }
    std::optional<TypesetFormula> typeset;
    // The callback stores the result and quits the loop. The result stays empty when typesetting
    // failed, which is how failure is recognised afterwards.
    QEventLoop loop;
    generator.generateFormula({request.tex, request.color}, [&](std::optional<TypesetFormula> formula) {
        typeset = std::move(formula);
        loop.quit();
    });
    loop.exec();
    const qint64 typesetTime = timer.elapsed();
    if (!typeset) {
        *error = QStringLiteral("the formula was not typeset (see the log)");
        return std::nullopt;
    }
    const RenderedFormula rendered = RenderedFormula::fromTypesetFormula(*typeset);
    // At 40 points the scale is 0.4, so a formula 250 points wide at 100 points is reported as
    // 100.00 wide.
    const double scale = request.size / 100.0;

    QString report;
    QTextStream out(&report);
    out << "formula: " << request.tex << "\n";
    out << "color: " << MathJaxTypesetter::hexColorString(request.color) << "\n";
    out << "ex: " << typeset->widthEx << " x " << typeset->heightEx << ", vertical-align " << typeset->verticalAlignEx << "\n";
    out << "at 100 pt: " << points(rendered.size.width()) << " x " << points(rendered.size.height()) << " pt, offset "
        << points(rendered.verticalOffset) << " pt\n";
    out << "at " << request.size << " pt: " << points(rendered.size.width() * scale) << " x " << points(rendered.size.height() * scale)
        << " pt, offset " << points(rendered.verticalOffset * scale) << " pt\n";
    out << "time: loading " << loadTime << " ms, typesetting " << typesetTime << " ms\n";

    if (request.output.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QFile file(request.output);
        // A short write counts as a failure too. The SVG is written unscaled, so the requested
        // size changes only the report here.
        if (!file.open(QIODevice::WriteOnly) || file.write(rendered.svg) != rendered.svg.size()) {
            *error = QStringLiteral("cannot write %1").arg(request.output);
            return std::nullopt;
        }
        out << "wrote " << request.output << " (" << rendered.svg.size() << " bytes of SVG)\n";
        return report;
    }
    const auto picture = FormulaPictureCache::pictureOfFormula(rendered);
    if (!picture) {
        *error = QStringLiteral("the SVG does not parse");
        return std::nullopt;
    }
    const QSizeF size = rendered.size * scale;
    // One point becomes one pixel, rounded up so that nothing is cut off: 41.2 x 18 points need 42
    // x 18 pixels. The formula is still drawn at its exact size, and the remainder stays
    // transparent.
    QImage image(QSize(int(std::ceil(size.width())), int(std::ceil(size.height()))), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        picture->image.draw(painter, QRectF(QPointF(), size));
    }
    // An image with no width or height is null and is reported as a failed write.
    if (image.isNull() || !image.save(request.output, "PNG")) {
        *error = QStringLiteral("cannot write %1").arg(request.output);
        return std::nullopt;
    }
    out << "wrote " << request.output << " (" << image.width() << " x " << image.height() << " px)\n";
    return report;
}

// Returns 2 when the arguments are refused and 1 when typesetting or writing fails.
int runFormulaDump(const QStringList& args)
{
    QTextStream err(stderr);
    QString error;
    const std::optional<FormulaDumpRequest> request = parseFormulaDumpArguments(args, &error);
    if (!request) {
        err << "slidemill-dump formula: " << error << "\n";
        return 2;
    }
    const std::optional<QString> report = formulaDump(*request, &error);
    if (!report) {
        err << "slidemill-dump formula: " << error << "\n";
        return 1;
    }
    QTextStream(stdout) << *report;
    return 0;
}

} // namespace sm::dump
