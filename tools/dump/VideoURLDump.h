#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace sm::dump {

// slidemill-dump video-url LINK [--loop] [--autoplay]: the video id and
// start time an online-video link names, and the player page a slide
// would load for it.
struct VideoURLDumpRequest {
    QString link;
    bool loop = false;
    bool autoplay = false;
};

std::optional<VideoURLDumpRequest> parseVideoURLDumpArguments(const QStringList& args, QString* error);
// The printed report; nothing (and the error) when the link names no valid video.
std::optional<QString> videoURLDump(const VideoURLDumpRequest& request, QString* error);
int runVideoURLDump(const QStringList& args);

} // namespace sm::dump
