#pragma once
// slidemill-dump text FILE --slide N -o OUT.png [--theme T[:S]|PACKAGE]
//                [--aspect 16:9|4:3] [--step N]
// A picture of one slide's text items as the renderer lays them out and
// draws them: stacked one under the other at the slide's reference width,
// on the slide's background, with the text's debug frames.

#include "themes/AspectRatio.h"

#include <QImage>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace sm::dump {

struct TextDumpRequest {
    QString path;
    // Counted from 1, as the slides of a talk are.
    std::size_t slide = 1;
    QString output;
    std::optional<QString> theme;
    AspectRatio aspectRatio = AspectRatio::Ratio16x9;
    std::optional<std::uint64_t> buildStep;
};

// None for arguments that do not make a request.
std::optional<TextDumpRequest> parseTextDumpArguments(const QStringList& args);
// The picture; a null image with a message when the file, slide or theme is missing.
QImage textDump(const TextDumpRequest& request, QString* error);
// Writes the picture; answers the exit code.
int runTextDump(const QStringList& args);

// The command line of a picture of one slide (text, slide): reads the
// arguments above, makes the picture and writes it as a PNG. Exit 2 for a
// wrong command line, 1 when the picture cannot be made or written.
using SlidePictureMaker = QImage (*)(const TextDumpRequest& request, QString* error);
int runSlidePictureDump(const QString& command, const QStringList& args, SlidePictureMaker makePicture);

} // namespace sm::dump
