/*
 * Turns environment variables into settings, the settings into a list of jobs, one per theme
 * variant and aspect ratio, and each job into one PDF or a series of PNG files.
 * regressionExportCommand checks the arguments first and the environment second, then holds a
 * signal guard while runRegressionExport works. That function reads the talk once and builds a new
 * presentation from the same deck for each job. The first file or folder that cannot be written
 * ends the run, and files finished before that stay where they are.
 */
#include "commands/RegressionTestExport.h"

#include "commands/InterruptSignals.h"
#include "commands/TalkFile.h"
#include "document/export/ExportAssetWaiter.h"
#include "document/export/ExportOperation.h"
#include "foundation/Services.h"
#include "foundation/URLExtras.h"
#include "rendering/DeckPresentation.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/items/OffScreenSlideRenderer.h"
#include "themes/CustomThemePackages.h"
#include "themes/ThemeManager.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <cmath>

namespace sm::app {

namespace {

// The wait gets this limit anew for each job, so 20 jobs whose assets never arrive may add up to
// 10 minutes.
constexpr std::chrono::seconds AssetTimeout{30};

struct Job {
    Theme::Ptr theme;
    AspectRatio aspectRatio;
};

// File names carry no aspect ratio, so without the subfolder the 16:9 job would overwrite the 4:3
// files of the same theme and scheme.
QString folderFor(const QString& base, AspectRatio aspectRatio)
{
    return aspectRatio == AspectRatio::Ratio4x3 ? QDir(base).filePath(QStringLiteral("4x3")) : base;
}

bool writeImage(const QImage& image, const QString& path, QString* error)
{
    // QSaveFile writes to a temporary file that takes the place of path in commit(). When encoding
    // fails, commit() is never reached and an image from an earlier run survives untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

std::optional<RegressionExportSettings> RegressionExportSettings::fromEnvironment(const QProcessEnvironment& environment, QString* error)
{
    RegressionExportSettings settings;
    if (!environment.contains(QStringLiteral("THEME_NAME")) || environment.value(QStringLiteral("THEME_NAME")).isEmpty()) {
        *error = QStringLiteral("THEME_NAME is not set: name a theme, or ALL for every theme");
        return std::nullopt;
    }
    // runRegressionExport compares this with the theme's identifier as it stands, so a theme can
    // be named only if its identifier is lower case. Scheme names are lower-cased on both sides.
    settings.themeName = environment.value(QStringLiteral("THEME_NAME")).toLower();
    if (environment.contains(QStringLiteral("COLOR_SCHEME_NAME")))
        settings.colorSchemeName = environment.value(QStringLiteral("COLOR_SCHEME_NAME")).toLower();
    // The value is compared with its case, so "yes" leaves this false.
    settings.allColorSchemes = environment.value(QStringLiteral("ALL_COLOR_SCHEMES")) == QLatin1String("YES");
    if (environment.contains(QStringLiteral("OUTPUT_SIZE"))) {
        const QString size = environment.value(QStringLiteral("OUTPUT_SIZE"));
        // The height must be present but is not used, since regressionImageSize derives it from
        // the width: 1920x1000 still gives 1920 by 1080 pixels at 16:9.
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("(\\d+)x(\\d+)")).match(size);
        bool ok = false;
        // A number too large for an int leaves ok false and is refused like a malformed one,
        // instead of wrapping into the permitted range.
        const int width = match.hasMatch() ? match.captured(1).toInt(&ok) : 0;
        if (!ok || width < 1 || width > MaximumWidth) {
            *error = QStringLiteral("OUTPUT_SIZE \"%1\" is not WIDTHxHEIGHT with a width from 1 to %2").arg(size).arg(MaximumWidth);
            return std::nullopt;
        }
        settings.outputWidth = width;
    }
    const QString aspect = environment.value(QStringLiteral("ASPECT_RATIO"));
    // Each ratio is switched off only by naming the other, so at least one stays on. An empty job
    // list therefore means that no theme or scheme matched.
    settings.sixteenByNine = aspect != QLatin1String("4:3");
    settings.fourByThree = aspect != QLatin1String("16:9");
    settings.pdf = environment.value(QStringLiteral("TYPE")) == QLatin1String("PDF");
    return settings;
}

// The index counts from 0 and is padded to two digits: 7 becomes "07", while 123 stays "123".
// Lower-casing comes last and so covers both names.
QString regressionImageFileName(const QString& themeName, const QString& schemeName, std::size_t slideIndex)
{
    return QStringLiteral("%1-%2-%3@2x.png").arg(themeName, schemeName).arg(slideIndex, 2, 10, QLatin1Char('0')).toLower();
}

// Halves round away from zero: 1366 at 3:4 is 1024.5 and gives 1025. The smallest permitted width,
// 1, gives 0.5625 or 0.75 and so still a height of 1.
QSize regressionImageSize(int width, bool fourByThree)
{
    return QSize(width, int(std::lround(double(width) * (fourByThree ? 3.0 / 4.0 : 9.0 / 16.0))));
}

int runRegressionExport(const QString& file, const std::optional<QString>& folder, const RegressionExportSettings& settings,
                        QTextStream& out, QTextStream& err)
{
    const auto fail = [&](int status, const QString& message) {
        err << "slidemill regression-export: " << message << "\n";
        err.flush();
        return status;
    };
    QString problem;
    const SlideDeckPtr deck = readTalk(file, &problem);
    if (!deck)
        return fail(RegressionExportInput, problem);

    ThemeManager& registry = Services::current().themeManager();
    // This comes before the registry is listed, so that installed custom themes can be matched by
    // name and are part of ALL.
    CustomThemePackages::loadInstalledCustomThemes(registry);
    std::vector<Job> jobs;
    QSet<QString> taken;
    for (const Theme::Ptr& theme : registry.allThemesWithAllVariants()) {
        const QString scheme = theme->variantName().toLower();
        if (settings.themeName != QLatin1String("all") && theme->identifier() != settings.themeName)
            continue;
        // A named scheme outranks ALL_COLOR_SCHEMES: with both set, the other schemes are still
        // dropped here.
        if (settings.colorSchemeName && scheme != *settings.colorSchemeName)
            continue;
        // A theme counts as taken only once one of its variants has passed the filters above. With
        // schemes A and B and COLOR_SCHEME_NAME=b, A is dropped without being recorded and B still
        // gets its job.
        if (!settings.allColorSchemes && taken.contains(theme->identifier()))
            continue;
        taken.insert(theme->identifier());
        // 4:3 first, as the program queues them.
        if (settings.fourByThree)
            jobs.push_back({theme, AspectRatio::Ratio4x3});
        if (settings.sixteenByNine)
            jobs.push_back({theme, AspectRatio::Ratio16x9});
    }
    if (jobs.empty()) {
        // The registry lists a theme once per variant, so repeated identifiers are left out of the
        // message.
        QStringList names;
        for (const Theme::Ptr& theme : registry.allThemesWithAllVariants())
            if (!names.contains(theme->identifier()))
                names << theme->identifier();
        return fail(RegressionExportInput, QStringLiteral("no theme matches \"%1\"%2; the themes are: %3, or ALL")
                                               .arg(settings.themeName,
                                                    settings.colorSchemeName ? QStringLiteral(" with scheme \"%1\"").arg(*settings.colorSchemeName)
                                                                             : QString(),
                                                    names.join(QStringLiteral(", "))));
    }

    const QString base = folder         ? *folder
                         : settings.pdf ? QDir::homePath()
                                        : QDir(URLExtras::brk_applicationSupportDirectory().toLocalFile()).filePath(QStringLiteral("regression-test-slides"));
    for (const Job& job : jobs) {
        // A signal noted while the previous job's PNG files were being drawn takes effect here,
        // before the next job starts.
        if (InterruptSignals::wasReceived())
            return InterruptSignals::exitStatus();
        // A presentation of its own for every job, in its theme and aspect.
        const DeckPresentation presentation(deck, job.theme, job.aspectRatio);
        // Assets are awaited before anything is drawn. Those that still have problems afterwards
        // cause warnings, not a failure, and the job goes on.
        ExportAssetWaiter assets(presentation, Services::current().assetCache());
        assets.start();
        assets.wait(AssetTimeout, InterruptSignals::wasReceived);
        for (const QString& line : assets.problems())
            err << "slidemill regression-export: warning: " << line << "\n";
        const QString target = folderFor(base, job.aspectRatio);
        // mkpath also creates missing parent folders and succeeds when the folder already exists,
        // so repeated runs can share a target.
        if (!QDir().mkpath(target))
            return fail(RegressionExportOutput, QStringLiteral("cannot make the folder %1").arg(target));
        if (settings.pdf) {
            const QString path = QDir(target).filePath(QStringLiteral("%1-%2.pdf").arg(job.theme->name(), job.theme->variantName()));
            ExportOperation operation(presentation, ExportOptions(false, false, ExportType::PDF), path);
            operation.setCancellationCheck(InterruptSignals::wasReceived);
            const ExportResult result = operation.run();
            // This is tested before ok(), so that an interrupted export exits with the signal's
            // status and is not reported as an output that cannot be written.
            if (result.status == ExportResult::Status::Cancelled)
                return InterruptSignals::exitStatus();
            if (!result.ok())
                return fail(RegressionExportOutput, QStringLiteral("cannot write ") + result.message());
            out << path << "\n";
            continue;
        }
        const QSizeF reference = presentation.referenceSize();
        // OUTPUT_SIZE fixes the width for both ratios, so 1920 gives 1920 by 1080 at 16:9 and 1920
        // by 1440 at 4:3. Without it, the reference width is cut to a whole number.
        const QSize pixels = regressionImageSize(settings.outputWidth.value_or(int(reference.width())), job.aspectRatio == AspectRatio::Ratio4x3);
        // One renderer serves all slides of the job, so prepare() must put slide i into it before
        // the image is taken.
        OffScreenSlideRenderer renderer(reference, false);
        for (std::size_t i = 0; i < presentation.numberOfSlides(); ++i) {
            renderer.prepare(presentation.slideAtIndex(i), presentation, 0);
            const QImage image = renderer.imageOfPixelSize(pixels);
            const QString path = QDir(target).filePath(regressionImageFileName(job.theme->name(), job.theme->variantName(), i));
            QString error;
            if (!writeImage(image, path, &error))
                return fail(RegressionExportOutput, error);
            out << path << "\n";
        }
    }
    out.flush();
    return RegressionExportWritten;
}

int regressionExportCommand(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString usage = QStringLiteral("usage: slidemill regression-export FILE [-o DIR]");
    QString file;
    std::optional<QString> folder;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // A final "-o" with no folder after it fails this test and, because of its dash, the next
        // one too, so it is reported as unexpected. So is a second file name. When -o is repeated,
        // the last folder counts.
        if (arguments[i] == QLatin1String("-o") && i + 1 < arguments.size()) {
            folder = arguments[++i];
        } else if (!arguments[i].startsWith(QLatin1Char('-')) && file.isEmpty()) {
            file = arguments[i];
        } else {
            err << "slidemill regression-export: unexpected \"" << arguments[i] << "\"\n"
                << usage << "\n";
            return RegressionExportUsage;
        }
    }
    if (file.isEmpty()) {
        err << usage << "\n";
        return RegressionExportUsage;
    }
    QString error;
    const auto settings = RegressionExportSettings::fromEnvironment(QProcessEnvironment::systemEnvironment(), &error);
    if (!settings) {
        err << "slidemill regression-export: " << error << "\n";
        return RegressionExportUsage;
    }
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before the export begins.
    const InterruptSignals interrupts;
    return runRegressionExport(file, folder, *settings, out, err);
}

} // namespace sm::app
