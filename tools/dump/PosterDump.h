#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace sm::dump {

// slidemill-dump poster MOVIE -o OUT.png: makes the movie's poster as the
// asset cache does (its first frame, with the movie's size recorded) and
// prints the natural size and the time taken.
struct PosterDumpRequest {
    QString movie;
    QString output;
};

std::optional<PosterDumpRequest> parsePosterDumpArguments(const QStringList& args, QString* error);
// The printed report; nothing (and the error) when no poster was made.
std::optional<QString> posterDump(const PosterDumpRequest& request, QString* error);
int runPosterDump(const QStringList& args);

} // namespace sm::dump
