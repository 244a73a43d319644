/*
 * Writes a talk as a PDF or a folder of images from the command line. exportCommand() answers a
 * call for help or has parseExportArguments() turn the arguments into a request, which runExport()
 * carries out: read the deck, choose theme and shape, start loading the assets, then draw page by
 * page. One deadline covers the waiting for assets in the whole run. Messages and progress go to
 * the error stream, the closing line to the output stream, and the exit status tells the kinds of
 * failure apart.
 */
#include "commands/ExportCommand.h"

#include "commands/InterruptSignals.h"
#include "commands/ProgressLine.h"
#include "commands/ScriptEngineStart.h"
#include "commands/TalkFile.h"
#include "document/export/ExportAssetWaiter.h"
#include "document/export/ExportOperation.h"
#include "document/export/ExportSlidesRenderer.h"
#include "foundation/Services.h"
#include "foundation/SystemErrors.h"
#include "rendering/DeckPresentation.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/scripting/FormulaGenerator.h"
#include "themes/ThemeArgument.h"
#include "themes/ThemeManager.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

#include <malloc.h>

namespace sm::app {

namespace {

// The largest --scale, itself allowed. The help text spells the number out, so a change here needs
// one there.
constexpr double MaximumScale = 16.0;

// Any case counts, so Talk.PDF is a PDF path too.
bool endsInPDF(const QString& path) { return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive); }

std::optional<ExportType> typeNamed(const QString& name)
{
    if (name == QLatin1String("pdf"))
        return ExportType::PDF;
    if (name == QLatin1String("png"))
        return ExportType::PNG;
    if (name == QLatin1String("jpeg") || name == QLatin1String("jpg"))
        return ExportType::JPEG;
    // The caller words the error, as it knows which option the name came with.
    return std::nullopt;
}

std::optional<double> number(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Theme: the argument, else the deck's metadata, else what the file's
// attributes remember, else the registry's first.
Theme::Ptr chooseTheme(const ExportRequest& request, const SlideDeck& deck, QString* error)
{
    // Only this path is given the error to fill. When the other one finds no theme, the message
    // stays empty and runExport() supplies its own.
    if (request.theme)
        return themeForArgument(request.theme, deck, error);
    return talkTheme(deck, talkURL(request.file));
}

AspectRatio chooseAspectRatio(const ExportRequest& request)
{
    if (request.aspectRatio)
        return *request.aspectRatio;
    return talkAspectRatio(talkURL(request.file));
}

// Says how far the pages got on the progress line.
class PageProgress : public ExportSlidesRendererDelegate {
public:
    // Keeps a reference to the line, which therefore has to be declared before this object and
    // outlive it.
    PageProgress(ProgressLine& line, std::size_t pageCount)
        : m_line(line)
        , m_pageCount(pageCount)
    {
    }
    void exportSlidesRendererWillBeginExport(ExportSlidesRenderer&) override { show(0); }
    // Rounded, not cut off, because a product such as 2.9999 would fall one page short. Of 5
    // pages, progress 0.4 gives 2 + 1 = 3 done, shown as "Page 4 of 5".
    void exportSlidesRendererDidUpdateProgress(ExportSlidesRenderer&, double progress) override
    {
        // The progress after page i of n is i / n: page i + 2 is next.
        show(std::size_t(std::llround(progress * double(m_pageCount))) + 1);
    }
    void exportSlidesRendererDidFinish(ExportSlidesRenderer&) override { }

private:
    void show(std::size_t done)
    {
        if (!m_line.isOnTerminal())
            return;
        // Shows the page being worked on, one past those done. The cap keeps the end at "Page 5 of
        // 5", where 5 done would otherwise give 6.
        m_line.show(QStringLiteral("Page %1 of %2").arg(std::min(done + 1, m_pageCount)).arg(m_pageCount));
    }

    ProgressLine& m_line;
    std::size_t m_pageCount;
};

} // namespace

// Without -o the output lies beside the talk: talks/intro.v2.md gives talks/intro.v2.pdf, or the
// folder talks/intro.v2/ for images, as only the last suffix is dropped.
QString ExportRequest::outputPath() const
{
    if (!output.isEmpty())
        return output;
    const QFileInfo source(file);
    // A name such as .md has nothing before its last dot; the whole name is used then, giving
    // .md.pdf.
    const QString name = source.completeBaseName().isEmpty() ? source.fileName() : source.completeBaseName();
    // A talk in the current folder gets a bare name, without a leading "./".
    const QString beside = source.path() == QLatin1String(".") ? name : QDir(source.path()).filePath(name);
    return isPDF() ? beside + QStringLiteral(".pdf") : beside + QLatin1Char('/');
}

QString exportUsage()
{
    return QStringLiteral("usage: slidemill export FILE [-o OUT] [--format pdf|png|jpeg | --pdf | --images png|jpeg] "
                          "[--theme NAME[:schemeN]|PACKAGE] [--aspect 16:9|4:3] [--build-steps] [--notes] [--scale F] "
                          "[--asset-timeout S] [--strict]");
}

QString exportHelp()
{
    QString help = exportUsage() + QStringLiteral("\n\n");
    help += QStringLiteral(
        "Writes the talk's slides as a PDF (the default) or as a folder of numbered\n"
        "images, without opening a window.\n"
        "\n"
        "  -o OUT                 the PDF, or the folder of images (default: beside FILE)\n"
        "  --format pdf|png|jpeg  what to write; --pdf and --images png|jpeg say the same\n"
        "  --theme NAME[:schemeN] a built-in theme by its name, in any case (work,\n"
        "                         \"Olive Green\"), in its colour scheme N (scheme1 is\n"
        "                         its first, the default); the list is below\n"
        "  --theme PACKAGE        the folder of a theme package (NAME.smtheme, holding\n"
        "                         stylesheet.smstyle)\n"
        "                         Without --theme: the talk's \"theme:\" line, else the\n"
        "                         theme the file remembers, else the first one.\n"
        "  --aspect 16:9|4:3      the slides' shape (default: as the file remembers, or 16:9)\n"
        "  --build-steps          a page for every build step of a slide\n"
        "  --notes                the presenter notes under each slide\n"
        "  --scale F              images at F times the slide's size (up to 16)\n"
        "  --asset-timeout S      wait at most S seconds for pictures, movies and\n"
        "                         formulas (default 30)\n"
        "  --strict               write nothing when an asset is missing\n"
        "\n"
        "Exit status: 0 written, 2 usage, 3 the talk or theme cannot be read, 4 the\n"
        "output cannot be written, 5 --strict found a missing asset.\n"
        "\n"
        "Themes (colour schemes):\n");
    // Listed from the registry at the time of the call, so the built-in themes must be registered
    // before this runs. A theme for which the registry knows no variants shows 0.
    const ThemeManager& registry = Services::current().themeManager();
    for (const Theme::Ptr& theme : registry.themes()) {
        const std::size_t schemes = registry.allVariantsForThemeWithIdentifier(theme->identifier()).value_or(std::vector<ThemeVariant::Ptr>{}).size();
        help += QStringLiteral("  %1 (%2)\n").arg(theme->name()).arg(schemes);
    }
    return help;
}

// Works in two passes: the loop reads the options one at a time, then the checks below it compare
// them with each other, since -o may come before or after the format. Wherever it returns nothing,
// it has set the error.
std::optional<ExportRequest> parseExportArguments(const QStringList& arguments, QString* error)
{
    ExportRequest request;
    std::optional<ExportType> type;
    // Shared by the three ways to name a format. Repeating the same one is fine, as in --pdf
    // --format pdf; --pdf with --images png is refused.
    const auto setType = [&](std::optional<ExportType> chosen, const QString& given) {
        if (!chosen) {
            *error = QStringLiteral("unknown format \"%1\"; the formats are pdf, png and jpeg").arg(given);
            return false;
        }
        if (type && *type != *chosen) {
            *error = QStringLiteral("more than one format given");
            return false;
        }
        type = chosen;
        return true;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // An option whose branch below reads the value must be in this list. Otherwise its value
        // would be empty and the next argument would be taken for the FILE.
        const bool takesValue = QStringList{QStringLiteral("-o"), QStringLiteral("--format"), QStringLiteral("--images"),
                                            QStringLiteral("--theme"), QStringLiteral("--aspect"), QStringLiteral("--scale"),
                                            QStringLiteral("--asset-timeout")}
                                    .contains(argument);
        if (takesValue && i + 1 >= arguments.size()) {
            *error = QStringLiteral("%1 needs a value").arg(argument);
            return std::nullopt;
        }
        // The next argument is taken whatever it looks like, so "-o --strict" names an output
        // called --strict.
        const QString value = takesValue ? arguments[++i] : QString();
        if (argument == QLatin1String("-o")) {
            request.output = value;
        } else if (argument == QLatin1String("--format")) {
            if (!setType(typeNamed(value), value))
                return std::nullopt;
        } else if (argument == QLatin1String("--pdf")) {
            if (!setType(ExportType::PDF, argument))
                return std::nullopt;
        } else if (argument == QLatin1String("--images")) {
            const std::optional<ExportType> images = typeNamed(value);
            // typeNamed() knows pdf as well, which is no image format, so here it is turned into
            // an unknown one.
            if (!setType(images == ExportType::PDF ? std::nullopt : images, value))
                return std::nullopt;
        } else if (argument == QLatin1String("--theme")) {
            request.theme = value;
        } else if (argument == QLatin1String("--aspect")) {
            if (value == QLatin1String("16:9")) {
                request.aspectRatio = AspectRatio::Ratio16x9;
            } else if (value == QLatin1String("4:3")) {
                request.aspectRatio = AspectRatio::Ratio4x3;
            } else {
                *error = QStringLiteral("unknown aspect ratio \"%1\"; it is 16:9 or 4:3").arg(value);
                return std::nullopt;
            }
        } else if (argument == QLatin1String("--scale")) {
            const std::optional<double> scale = number(value);
            if (!scale || *scale <= 0 || *scale > MaximumScale) {
                *error = QStringLiteral("the scale \"%1\" is no number above 0 and up to %2").arg(value).arg(MaximumScale);
                return std::nullopt;
            }
            request.scale = *scale;
        } else if (argument == QLatin1String("--asset-timeout")) {
            const std::optional<double> seconds = number(value);
            // Zero is allowed and means that the deadline has passed as soon as it is set.
            if (!seconds || *seconds < 0) {
                *error = QStringLiteral("the asset time-out \"%1\" is no number of seconds").arg(value);
                return std::nullopt;
            }
            request.assetTimeoutSeconds = *seconds;
        } else if (argument == QLatin1String("--build-steps")) {
            request.buildSteps = true;
        } else if (argument == QLatin1String("--notes")) {
            request.notes = true;
        } else if (argument == QLatin1String("--strict")) {
            request.strict = true;
        } else if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-")) {
            *error = QStringLiteral("unknown option \"%1\"").arg(argument);
            return std::nullopt;
        } else if (request.file.isEmpty()) {
            // A single "-" gets here as well, and counts as a file name and not as an option.
            request.file = argument;
        } else {
            *error = QStringLiteral("one FILE only; \"%1\" is a second").arg(argument);
            return std::nullopt;
        }
    }
    if (request.file.isEmpty()) {
        *error = QStringLiteral("no FILE given");
        return std::nullopt;
    }
    if (!type) {
        // Without a format only a .pdf output, or none, is clear enough. For "-o slides" the user
        // has to say which is meant.
        if (!request.output.isEmpty() && !endsInPDF(request.output)) {
            *error = QStringLiteral("\"%1\" does not end in .pdf: give --format png or jpeg for images, or --pdf").arg(request.output);
            return std::nullopt;
        }
        type = ExportType::PDF;
    } else if (*type != ExportType::PDF && endsInPDF(request.output)) {
        *error = QStringLiteral("images go into a folder, not into \"%1\"").arg(request.output);
        return std::nullopt;
    }
    // Set before outputPath() is called below, which chooses between a .pdf name and a folder by
    // the type.
    request.type = *type;
    // The same file by device and inode: through a link or a second name too.
    if (isSameFile(request.file, request.outputPath())) {
        *error = QStringLiteral("the output would replace the talk itself");
        return std::nullopt;
    }
    return request;
}

// The order matters: input errors return before any asset is asked for, and under --strict missing
// assets return before any output is made. The lambdas here hold references to the locals, so they
// may be used only while this call runs.
int runExport(const ExportRequest& request, QTextStream& out, QTextStream& err)
{
    ProgressLine progress;
    // The progress line is cleared first, or the message would be written onto the end of it.
    const auto say = [&](const QString& line) {
        progress.clear();
        err << "slidemill export: " << line << "\n";
        err.flush();
    };

    QString problem;
    const SlideDeckPtr deck = readTalk(request.file, &problem, startScriptEnginesTheTalkNeeds);
    if (!deck) {
        say(problem);
        return ExportExitInput;
    }
    const Theme::Ptr theme = chooseTheme(request, *deck, &problem);
    if (!theme) {
        say(problem.isEmpty() ? QStringLiteral("no theme is registered") : problem);
        return ExportExitInput;
    }
    // The export walks the slides in order, twice (assets, then pages): each
    // slide's stylesheet is made as it is reached, not all of them up front.
    const DeckPresentation presentation(deck, theme, chooseAspectRatio(request), DeckPresentation::Stylesheets::OnDemand);

    ExportAssetWaiter assets(presentation, Services::current().assetCache());
    assets.start();
    // A fixed point in time, not a wait per asset: with 30 seconds, a page reached after 12 has at
    // most 18 left. The steady clock is not moved by changes to the system's time. Fractions
    // count, so 0.5 becomes 500 milliseconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::llround(request.assetTimeoutSeconds * 1000.0));
    const auto waiting = [&](std::size_t pending) {
        progress.show(pending == 1 ? QStringLiteral("Waiting for 1 asset\u2026") : QStringLiteral("Waiting for %1 assets\u2026").arg(pending));
    };
    // Once every asset is in, MathJax's engine, tens of megabytes, is let go
    // before the later pages add their own, and what it held goes back to
    // the system (the allocator keeps what is freed, see below).
    bool engineReleased = false;
    const auto releaseEngineOnceDone = [&] {
        // Called before each page, so the flag makes the release happen once, and it waits until
        // nothing is pending that might still need the engine.
        if (engineReleased || assets.pendingCount() > 0)
            return;
        engineReleased = true;
        FormulaGenerator::releaseSharedEngine();
        ::malloc_trim(0);
    };
    if (request.strict) {
        // Under --strict nothing is drawn before every asset is known there.
        const QStringList missing = assets.settleAll(deadline, InterruptSignals::wasReceived, waiting);
        // Asked before the list is reported, since a wait cut short by a signal could leave assets
        // unfinished that are not really missing.
        if (InterruptSignals::wasReceived())
            return InterruptSignals::exitStatus();
        for (const QString& line : missing)
            say(QStringLiteral("error: ") + line);
        if (!missing.isEmpty()) {
            say(QStringLiteral("nothing written: %1 asset(s) missing and --strict given").arg(missing.size()));
            return ExportExitMissingAssets;
        }
        releaseEngineOnceDone();
    }

    const QString destination = request.outputPath();
    const ExportOptions options(request.buildSteps, request.notes, request.type, request.scale);
    // Counted with the same options as the export itself, because build steps can make more pages
    // than the talk has slides.
    PageProgress pages(progress, ExportSlidesProvider(presentation, options).slidesForExporting().size());
    ExportOperation run(presentation, options, destination, &pages);
    // Lets an interrupt stop the drawing too, not only the waits for assets.
    run.setCancellationCheck(InterruptSignals::wasReceived);
    // Each page waits only for its own assets, with the whole export's time
    // limit, and says what it draws as a placeholder as it is reached: the
    // first pages are drawn while later formulas are still being typeset.
    run.setPageStart([&](const ExportSlide& page) {
        for (const QString& line : assets.settleSlide(page.slideIndex, deadline, InterruptSignals::wasReceived, waiting))
            say(QStringLiteral("warning: ") + line);
        releaseEngineOnceDone();
    });
    const ExportResult result = run.run();
    // Assets of slides no page showed are waited for as before.
    if (!InterruptSignals::wasReceived())
        for (const QString& line : assets.settleAll(deadline, InterruptSignals::wasReceived, waiting))
            say(QStringLiteral("warning: ") + line);
    for (const QString& warning : result.warnings)
        say(QStringLiteral("warning: ") + warning);
    // The closing line goes to the output stream without say(), so the progress line has to be
    // cleared here.
    progress.clear();
    switch (result.status) {
    case ExportResult::Status::Written:
        out << "Wrote " << QDir::toNativeSeparators(destination) << " (" << run.exportSlides().size()
            << (run.exportSlides().size() == 1 ? " page" : " pages") << ")\n";
        out.flush();
        return ExportExitWritten;
    case ExportResult::Status::Cancelled:
        // The interrupt's own status, so a calling script can tell a stopped export from a failed
        // one.
        return InterruptSignals::exitStatus();
    case ExportResult::Status::Failed:
        say(QStringLiteral("cannot write ") + result.message());
        return ExportExitOutput;
    }
    // Only a status outside the cases above gets here; it counts as a failed output.
    return ExportExitOutput;
}

int exportCommand(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Looked for before parsing, so help is shown even without a FILE or beside arguments that
    // would be refused.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        out << exportHelp();
        return ExportExitWritten;
    }
    QString error;
    const std::optional<ExportRequest> request = parseExportArguments(arguments, &error);
    if (!request) {
        err << "slidemill export: " << error << "\n"
            << exportUsage() << "\n";
        return ExportExitUsage;
    }
    // Every PDF page and every page image allocates and frees buffers of a
    // few hundred kilobytes; by default the allocator hands that memory back
    // to the system each time and takes it again, a page fault per 4 KB.
    // The export is a short process: keep what it has freed for reuse.
    ::mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    ::mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    // Has a name so that it lives until runExport() has returned; an unnamed temporary would be
    // gone before the export starts.
    const InterruptSignals interrupts;
    return runExport(*request, out, err);
}

} // namespace sm::app
