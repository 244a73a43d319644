#pragma once
// slidemill-dump render FILE -o OUT [--slide N | --all] [--step N]
//                 [--theme T[:S]|PACKAGE] [--aspect 16:9|4:3] [--size WxH]
//                 [--thumbnail]
// Slides drawn off screen as export and thumbnails draw them. OUT ending
// in .pdf is a PDF of one page per slide (every slide unless --slide names
// one); otherwise OUT is a PNG of one slide (the first unless --slide names
// another), or with --all a folder of slide-01.png, slide-02.png …
// The size is the reference size unless --size gives another. The deck's
// pictures are loaded into the asset cache first, so they are drawn. Each
// file is written beside its name and renamed onto it when complete.

#include "themes/AspectRatio.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace sm::dump {

struct RenderDumpRequest {
    QString path;
    QString output;
    // Counted from 1; none: the first slide for a PNG, every slide for a PDF.
    std::optional<std::size_t> slide;
    bool all = false;
    std::optional<std::uint64_t> buildStep;
    std::optional<QString> theme;
    AspectRatio aspectRatio = AspectRatio::Ratio16x9;
    std::optional<QSizeF> size;
    bool thumbnail = false;
};

// None for arguments that do not make a request.
std::optional<RenderDumpRequest> parseRenderDumpArguments(const QStringList& args);

struct RenderDumpResult {
    // 0 when written; 2 for a bad slide number, an unknown theme or an
    // output that is the talk itself; 4 when the output cannot be written
    // (nothing of it is left); 1 for a talk that cannot be read.
    int exitCode = 0;
    QString error;
};

RenderDumpResult renderDump(const RenderDumpRequest& request);
// Writes the output; answers the exit code.
int runRenderDump(const QStringList& args);

} // namespace sm::dump
