#pragma once
// `slidemill export FILE [-o OUT] [options]`: the presentation written as a
// PDF or a folder of numbered images without any window, as the export
// sheets would write it. The exit status says what went wrong, so that
// scripts can tell a mistyped option from a full disk.

#include "document/export/ExportOptions.h"
#include "themes/AspectRatio.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace sm::app {

enum ExportExitStatus {
    ExportExitWritten = 0,
    // An unknown option, a bad value, a format that does not go with OUT,
    // OUT naming FILE.
    ExportExitUsage = 2,
    // FILE cannot be read, an unknown theme or scheme, a broken theme package.
    ExportExitInput = 3,
    // The output cannot be made or written.
    ExportExitOutput = 4,
    // --strict and some asset did not load.
    ExportExitMissingAssets = 5,
};

struct ExportRequest {
    QString file;
    // As given; empty for the default beside FILE.
    QString output;
    ExportType type = ExportType::PDF;
    std::optional<QString> theme;
    std::optional<AspectRatio> aspectRatio;
    bool buildSteps = false;
    bool notes = false;
    double scale = 1.0;
    double assetTimeoutSeconds = 30.0;
    bool strict = false;

    // OUT, or <name>.pdf or <name>/ beside FILE.
    QString outputPath() const;
    bool isPDF() const { return type == ExportType::PDF || type == ExportType::PDFWithLowQualityPhotos; }
};

// The request the arguments make; none with the reason for a usage error.
std::optional<ExportRequest> parseExportArguments(const QStringList& arguments, QString* error);

// Runs the export; out gets the closing line, err the warnings, failures
// and (on a terminal) the progress line.
int runExport(const ExportRequest& request, QTextStream& out, QTextStream& err);

// The command as the program's table calls it.
int exportCommand(const QStringList& arguments);

QString exportUsage();
// The usage, what each option does, the exit statuses and every built-in
// theme with its number of colour schemes.
QString exportHelp();

} // namespace sm::app
