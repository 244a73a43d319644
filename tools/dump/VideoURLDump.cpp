/*
 * Reports how an online-video link is understood. runVideoURLDump parses the arguments, has
 * videoURLDump build the report as a string and only then prints it, so a bad link leaves standard
 * output empty. Both steps share one error string, and the exit code tells them apart: 2 for the
 * arguments, 1 for the link.
 */
#include "VideoURLDump.h"

#include "model/EmbeddedPlayerURL.h"
#include "model/URLYouTube.h"

#include <QTextStream>
#include <QUrl>

namespace sm::dump {

namespace {
const QString usage = QStringLiteral("usage: video-url LINK [--loop] [--autoplay]");
} // namespace

std::optional<VideoURLDumpRequest> parseVideoURLDumpArguments(const QStringList& args, QString* error)
{
    VideoURLDumpRequest request;
    // Flags may stand before or after the link. A second link or an unknown option reaches the
    // last branch and gives the usage text.
    for (const QString& arg : args) {
        if (arg == QLatin1String("--loop")) {
            request.loop = true;
        } else if (arg == QLatin1String("--autoplay")) {
            request.autoplay = true;
        } else if (request.link.isEmpty() && !arg.startsWith(QLatin1Char('-'))) {
            request.link = arg;
        } else {
            *error = usage;
            return std::nullopt;
        }
    }
    if (request.link.isEmpty()) {
        *error = usage;
        return std::nullopt;
    }
    return request;
}

std::optional<QString> videoURLDump(const VideoURLDumpRequest& request, QString* error)
{
    const QUrl link(request.link);
    const std::optional<QString> id = URLYouTube::brk_youTubeVideoId(link);
    const std::optional<QUrl> player = embeddedPlayerURL(link, request.loop, request.autoplay);
    // Both the id and the player address are needed, so a link that yields just one of them fails
    // as a whole.
    if (!id || !player) {
        *error = QStringLiteral("Invalid YouTube URL: %1").arg(request.link);
        return std::nullopt;
    }
    QString report;
    QTextStream out(&report);
    out << "id: " << *id << "\n";
    out << "start: " << URLYouTube::brk_youTubeStartTime(link) << " s\n";
    out << "player: " << player->toString(QUrl::FullyEncoded) << "\n";
    return report;
}

int runVideoURLDump(const QStringList& args)
{
    QTextStream err(stderr);
    QString error;
    const std::optional<VideoURLDumpRequest> request = parseVideoURLDumpArguments(args, &error);
    if (!request) {
        err << "slidemill-dump video-url: " << error << "\n";
        return 2;
    }
    const std::optional<QString> report = videoURLDump(*request, &error);
    if (!report) {
        err << "slidemill-dump video-url: " << error << "\n";
        return 1;
    }
    // The temporary stream flushes when it is destroyed at the end of this statement, before the
    // function returns.
    QTextStream(stdout) << *report;
    return 0;
}

} // namespace sm::dump
