#pragma once
// slidemill-dump slide FILE --slide N -o OUT.png [--theme T[:S]|PACKAGE]
//                 [--aspect 16:9|4:3] [--step N]
// A picture of one whole slide as the slide view lays it out and paints
// it, at the presentation's reference size.

#include "TextDump.h"

#include <QImage>

namespace sm::dump {

// The picture; a null image with a message when the file, slide or theme is missing.
QImage slideDump(const TextDumpRequest& request, QString* error);
// Writes the picture; answers the exit code.
int runSlideDump(const QStringList& args);

} // namespace sm::dump
