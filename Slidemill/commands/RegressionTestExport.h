#pragma once
// `slidemill regression-export FILE [-o DIR]`: one talk drawn in every
// theme (or a chosen one), in one or every colour scheme and in one or both
// aspect ratios, as files to compare between versions. What to draw comes
// from the environment:
//
//   THEME_NAME         a theme identifier (case ignored), or ALL; required
//   COLOR_SCHEME_NAME  only the scheme of that identifier
//   ALL_COLOR_SCHEMES  YES: every scheme, else each theme's first
//   OUTPUT_SIZE        WxH; the width sets the image width (the reference
//                      width when absent)
//   ASPECT_RATIO       16:9 or 4:3; both when anything else or absent
//   TYPE               PDF: one PDF per theme and scheme; else one PNG per slide
//
// Images go to "regression-test-slides" in the program's data folder, named
// "<theme>-<scheme>-<NN>@2x.png" in lower case; PDFs to the home folder as
// "<Theme>-<Scheme>.pdf"; both into DIR when given. 4:3 files go into a
// "4x3" folder beside them. The talk's file is never written.

#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>
#include <vector>

namespace sm::app {

struct RegressionExportSettings {
    // Lower-cased; "all" for every theme.
    QString themeName;
    std::optional<QString> colorSchemeName;
    bool allColorSchemes = false;
    // None: the reference width of each aspect ratio.
    std::optional<int> outputWidth;
    bool sixteenByNine = true;
    bool fourByThree = true;
    bool pdf = false;

    static constexpr int MaximumWidth = 8192;

    // Nothing, with the reason, for a missing THEME_NAME or a malformed or
    // too large OUTPUT_SIZE.
    static std::optional<RegressionExportSettings> fromEnvironment(const QProcessEnvironment& environment, QString* error);
};

enum RegressionExportExitStatus {
    RegressionExportWritten = 0,
    RegressionExportUsage = 2,
    RegressionExportInput = 3,
    RegressionExportOutput = 4,
};

// "vapor-scheme2-07@2x.png"
QString regressionImageFileName(const QString& themeName, const QString& schemeName, std::size_t slideIndex);
// The pixel size of an image of that width: 9/16 or 3/4 of it high, rounded.
QSize regressionImageSize(int width, bool fourByThree);

// out lists every file written.
int runRegressionExport(const QString& file, const std::optional<QString>& folder, const RegressionExportSettings& settings,
                        QTextStream& out, QTextStream& err);

int regressionExportCommand(const QStringList& arguments);

} // namespace sm::app
