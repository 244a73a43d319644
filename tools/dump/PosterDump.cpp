/*
 * Has the poster of a movie written as a PNG, then reads that file back to report the sizes and
 * the time taken. The arguments become a request, the request becomes a report, and each step that
 * yields nothing leaves its reason in the error string for runPosterDump to print. Wrong arguments
 * end with exit code 2, a poster that could not be made or read back with 1.
 */
#include "PosterDump.h"

#include "foundation/SystemErrors.h"
#include "rendering/media/MoviePoster.h"
#include "rendering/media/PosterImageOperation.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <QUrl>

namespace sm::dump {

namespace {
const QString usage = QStringLiteral("usage: poster MOVIE -o OUT.png");
} // namespace

std::optional<PosterDumpRequest> parsePosterDumpArguments(const QStringList& args, QString* error)
{
    PosterDumpRequest request;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // An -o with nothing after it falls through to the usage error, since the movie branch
        // refuses a leading dash.
        if (arg == QLatin1String("-o") && i + 1 < args.size()) {
            request.output = args[++i];
        } else if (request.movie.isEmpty() && !arg.startsWith(QLatin1Char('-'))) {
            request.movie = arg;
        } else {
            *error = usage;
            return std::nullopt;
        }
    }
    // Without -o the output is still empty and so lacks the .png ending: one test covers a missing
    // name and a wrong one.
    if (request.movie.isEmpty() || !request.output.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        *error = usage;
        return std::nullopt;
    }
    return request;
}

std::optional<QString> posterDump(const PosterDumpRequest& request, QString* error)
{
    if (!QFileInfo(request.movie).isReadable()) {
        *error = QStringLiteral("cannot read %1").arg(request.movie);
        return std::nullopt;
    }
    // Must come before makePoster, which writes to the output path.
    if (isSameFile(request.movie, request.output)) {
        *error = QStringLiteral("the output would replace the movie itself");
        return std::nullopt;
    }
    QElapsedTimer timer;
    timer.start();
    const QUrl movie = QUrl::fromLocalFile(QFileInfo(request.movie).absoluteFilePath());
    const QUrl output = QUrl::fromLocalFile(QFileInfo(request.output).absoluteFilePath());
    if (!PosterImageOperation::makePoster(movie, output)) {
        *error = QStringLiteral("no poster for %1 (see the log)").arg(request.movie);
        return std::nullopt;
    }
    // Taken before the poster is read back, so that the reading is not counted.
    const qint64 elapsed = timer.elapsed();
    const std::optional<MoviePoster> poster = readMoviePoster(request.output);
    if (!poster) {
        *error = QStringLiteral("the poster %1 cannot be read back").arg(request.output);
        return std::nullopt;
    }
    QString report;
    QTextStream out(&report);
    out << "movie: " << request.movie << "\n";
    // This is the movie's size as recorded in the poster; the picture's own size in pixels is
    // printed separately below.
    out << "natural size: " << poster->movieSize.width() << " x " << poster->movieSize.height() << "\n";
    out << "time: " << elapsed << " ms to the first frame written\n";
    out << "wrote " << request.output << " (" << poster->image.width() << " x " << poster->image.height() << " px, "
        << MovieSizeTextKey << " " << movieSizeText(poster->movieSize) << ")\n";
    return report;
}

int runPosterDump(const QStringList& args)
{
    QTextStream err(stderr);
    QString error;
    const std::optional<PosterDumpRequest> request = parsePosterDumpArguments(args, &error);
    if (!request) {
        err << "slidemill-dump poster: " << error << "\n";
        return 2;
    }
    const std::optional<QString> report = posterDump(*request, &error);
    if (!report) {
        err << "slidemill-dump poster: " << error << "\n";
        return 1;
    }
    QTextStream(stdout) << *report;
    return 0;
}

} // namespace sm::dump
