// The regression export: what the environment asks for, one picture per
// theme (and scheme) and slide at the asked size, 4:3 apart from 16:9,
// whole PDFs on request, and the same bytes every time.
#include "commands/RegressionTestExport.h"
#include "foundation/Services.h"
#include "themes/CustomThemePackages.h"
#include "themes/ThemeManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::app;

namespace {

// Runs the export inside the test process on one talk and examines the files it leaves.
// settingsFrom() reads settings from NAME=value strings as if they were the environment, run()
// exports into a folder and returns the status, and filesUnder() lists the result. The counts
// below rest on this talk having four slides. The theme manager is shared by the tests, so one
// that installs themes has to take them out again.
const QString fixture = QStringLiteral(SLIDEMILL_SOURCE_DIR "/tests/document/data/export-fixture.md");

// Each string is split at its first "=", so a value may contain more of them. Refused settings
// fail the test but still return defaults, so this is only for input that should be accepted.
RegressionExportSettings settingsFrom(const QStringList& variables)
{
    QProcessEnvironment environment;
    for (const QString& variable : variables)
        environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    QString error;
    const auto settings = RegressionExportSettings::fromEnvironment(environment, &error);
    EXPECT_TRUE(settings) << error.toStdString();
    return settings.value_or(RegressionExportSettings());
}

QStringList filesUnder(const QString& folder)
{
    QStringList files;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << QDir(folder).relativeFilePath(it.next());
    // A directory iterator promises no order; sorting makes two listings comparable and first()
    // predictable. The names are relative, so the 4x3/ folder stays visible in them.
    files.sort();
    return files;
}

int run(const RegressionExportSettings& settings, const QString& folder, QString* err = nullptr)
{
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream errStream(&errText);
    const int status = runRegressionExport(fixture, folder, settings, out, errStream);
    errStream.flush();
    // The error text is handed out only when asked for; what goes to the normal output is never
    // examined.
    if (err)
        *err = errText;
    return status;
}

// (theme name, first scheme name) of every theme, first scheme each.
std::vector<std::pair<QString, QString>> firstSchemes()
{
    std::vector<std::pair<QString, QString>> themes;
    QSet<QString> seen;
    // A theme appears here once for each of its schemes. Keeping the first for each identifier
    // gives the scheme an export uses when none is named.
    for (const Theme::Ptr& theme : Services::current().themeManager().allThemesWithAllVariants())
        if (!seen.contains(theme->identifier())) {
            seen.insert(theme->identifier());
            themes.emplace_back(theme->name(), theme->variantName());
        }
    return themes;
}

TEST(RegressionExportSettings, ReadFromTheEnvironment)
{
    // Names are lowered, so "ALL" and "all" mean the same. Naming one aspect ratio switches the
    // other off.
    const RegressionExportSettings all = settingsFrom({"THEME_NAME=ALL", "OUTPUT_SIZE=640x360", "ASPECT_RATIO=16:9"});
    EXPECT_EQ(all.themeName, QStringLiteral("all"));
    EXPECT_EQ(all.outputWidth, 640);
    EXPECT_TRUE(all.sixteenByNine);
    EXPECT_FALSE(all.fourByThree);
    EXPECT_FALSE(all.pdf);
    // With no ASPECT_RATIO both shapes are exported, and with no OUTPUT_SIZE the width stays
    // unset.
    const RegressionExportSettings one = settingsFrom({"THEME_NAME=Work", "COLOR_SCHEME_NAME=Scheme2", "ALL_COLOR_SCHEMES=YES", "TYPE=PDF"});
    EXPECT_EQ(one.themeName, QStringLiteral("work"));
    EXPECT_EQ(one.colorSchemeName, QStringLiteral("scheme2"));
    EXPECT_TRUE(one.allColorSchemes && one.pdf && one.sixteenByNine && one.fourByThree);
    EXPECT_FALSE(one.outputWidth);
    // The size is found inside other text, so the words around 800x600 do no harm.
    EXPECT_EQ(settingsFrom({"THEME_NAME=work", "OUTPUT_SIZE=size 800x600 please"}).outputWidth, 800);

    // Each row names the variable the error has to mention. An empty THEME_NAME counts as a
    // missing one.
    const std::pair<QStringList, const char*> refused[] = {
        {{}, "THEME_NAME"},
        {{"THEME_NAME="}, "THEME_NAME"},
        {{"THEME_NAME=work", "OUTPUT_SIZE=large"}, "OUTPUT_SIZE"},
        {{"THEME_NAME=work", "OUTPUT_SIZE=9000x5000"}, "OUTPUT_SIZE"},
        {{"THEME_NAME=work", "OUTPUT_SIZE=0x0"}, "OUTPUT_SIZE"},
    };
    for (const auto& [variables, message] : refused) {
        // Built by hand because settingsFrom() would report the refusal as a failure.
        QProcessEnvironment environment;
        for (const QString& variable : variables)
            environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        QString error;
        EXPECT_FALSE(RegressionExportSettings::fromEnvironment(environment, &error)) << variables.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(message))) << error.toStdString();
    }
}

TEST(RegressionExport, OnePicturePerThemeAndSlideAtTheAskedSize)
{
    QTemporaryDir folder;
    // ALL without ALL_COLOR_SCHEMES takes every theme but only its first scheme, which is the list
    // firstSchemes() makes.
    ASSERT_EQ(run(settingsFrom({"THEME_NAME=ALL", "OUTPUT_SIZE=640x360", "ASPECT_RATIO=16:9"}), folder.path()), RegressionExportWritten);
    QStringList expected;
    for (const auto& [theme, scheme] : firstSchemes())
        for (std::size_t i = 0; i < 4; ++i)
            expected << regressionImageFileName(theme, scheme, i);
    expected.sort();
    const QStringList files = filesUnder(folder.path());
    // The full lists are compared, so a surplus file fails as well as a missing one.
    EXPECT_EQ(files, expected);
    // The asked size is the size in pixels: despite "@2x" in the name, a 640x360 request gives 640
    // by 360 and not twice that.
    for (const QString& file : files)
        EXPECT_EQ(QImageReader(folder.filePath(file)).size(), QSize(640, 360)) << file.toStdString();
    EXPECT_TRUE(files.first().endsWith(QLatin1String("-00@2x.png")));
    EXPECT_EQ(files.first(), files.first().toLower());
}

TEST(RegressionExport, EverySchemeGetsItsSetAndFourByThreeGoesApart)
{
    QTemporaryDir folder;
    ASSERT_EQ(run(settingsFrom({"THEME_NAME=work", "ALL_COLOR_SCHEMES=YES", "OUTPUT_SIZE=320x180"}), folder.path()), RegressionExportWritten);
    const auto schemes = Services::current().themeManager().allVariantsForThemeWithIdentifier(QStringLiteral("work"));
    // With a single scheme the counts below could not tell one scheme from all of them.
    ASSERT_TRUE(schemes && schemes->size() > 1);
    const QStringList files = filesUnder(folder.path());
    // Two shapes, four slides, every scheme: three schemes would give 2 * 4 * 3 = 24 files, 12 of
    // them under 4x3/.
    EXPECT_EQ(files.size(), qsizetype(2 * 4 * schemes->size()));
    EXPECT_EQ(files.filter(QRegularExpression(QStringLiteral("^4x3/"))).size(), qsizetype(4 * schemes->size()));
    // The asked width holds for both shapes and the height follows from it: 320 * 3 / 4 = 240
    // here, against 180 for 16:9.
    EXPECT_EQ(QImageReader(folder.filePath(files.filter(QStringLiteral("4x3/")).first())).size(), QSize(320, 240));
    // A name without a slash lies at the top of the folder, where the 16:9 pictures go.
    EXPECT_EQ(QImageReader(folder.filePath(files.filter(QRegularExpression(QStringLiteral("^[^/]+$"))).first())).size(), QSize(320, 180));
}

TEST(RegressionExport, SameTalkSameBytes)
{
    QTemporaryDir first;
    QTemporaryDir second;
    const RegressionExportSettings settings = settingsFrom({"THEME_NAME=work", "OUTPUT_SIZE=400x225", "ASPECT_RATIO=16:9"});
    ASSERT_EQ(run(settings, first.path()), RegressionExportWritten);
    ASSERT_EQ(run(settings, second.path()), RegressionExportWritten);
    const QStringList files = filesUnder(first.path());
    // The names must match before the contents are compared, since the loop opens each file of the
    // first run in the second folder too.
    ASSERT_EQ(files, filesUnder(second.path()));
    for (const QString& file : files) {
        QFile a(first.filePath(file));
        QFile b(second.filePath(file));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll()) << file.toStdString();
    }
}

TEST(RegressionExport, CustomThemesNameTheirFilesAfterTheirSchemes)
{
    // Installed packages, one whose scheme has a name and one without.
    const QString packages = CustomThemePackages::packagesFolder();
    // The scheme argument is put at the head of the colorScheme block, so an empty one leaves the
    // scheme without a name. The file is closed when the lambda returns, before an export reads
    // it.
    const auto install = [&](const QString& name, const QByteArray& scheme) {
        ASSERT_TRUE(QDir().mkpath(packages + QLatin1Char('/') + name));
        QFile file(packages + QLatin1Char('/') + name + QStringLiteral("/stylesheet.smstyle"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("colorScheme {\n" + scheme + "    backgroundColor = #FFFFFF,\n    textColor = #202020\n}\n\n"
                                                "stylesheet {\n    backgroundColor = colorScheme.backgroundColor\n}\n");
    };
    // The file name starts with the theme's name and then the scheme's, both in lower case: Paper
    // with Chalk gives paper-chalk. Bare has no scheme name, so its own name is used twice.
    install(QStringLiteral("Paper.smtheme"), "    name = \"Chalk\",\n");
    install(QStringLiteral("Bare.smtheme"), "");
    const struct {
        const char* theme;
        const char* firstFile;
    } rows[] = {
        {"THEME_NAME=paper", "paper-chalk-00@2x.png"},
        {"THEME_NAME=Bare", "bare-bare-00@2x.png"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.theme);
        QTemporaryDir folder;
        // The test does not load the new packages itself; the export has to find them.
        ASSERT_EQ(run(settingsFrom({QString::fromLatin1(row.theme), "OUTPUT_SIZE=320x180", "ASPECT_RATIO=16:9"}), folder.path()),
                  RegressionExportWritten);
        const QStringList files = filesUnder(folder.path());
        ASSERT_EQ(files.size(), 4);
        EXPECT_EQ(files.first(), QLatin1String(row.firstFile));
    }
    // The scheme's name also chooses it.
    QTemporaryDir folder;
    EXPECT_EQ(run(settingsFrom({"THEME_NAME=paper", "COLOR_SCHEME_NAME=Chalk", "OUTPUT_SIZE=320x180", "ASPECT_RATIO=16:9"}), folder.path()),
              RegressionExportWritten);
    EXPECT_EQ(filesUnder(folder.path()).size(), 4);

    // The order matters: the packages go first, then the loaded stylesheets are dropped, and the
    // reload finds nothing to bring back. Left in place, both themes would turn up in later tests
    // that export every theme.
    QDir(packages).removeRecursively();
    Services::current().themeManager().setStylesheetDocuments({});
    Services::current().themeManager().loadCustomThemes();
}

TEST(RegressionExport, WholePdfsOnRequestAndUnknownThemesRefused)
{
    QTemporaryDir folder;
    ASSERT_EQ(run(settingsFrom({"THEME_NAME=work", "ASPECT_RATIO=4:3", "TYPE=PDF"}), folder.path()), RegressionExportWritten);
    const Theme::Ptr work = Services::current().themeManager().themeWithDescriptor(ThemeDescriptor(QStringLiteral("work"), std::nullopt));
    // One file holds the whole talk, so the name has no slide number. Unlike the pictures, it
    // keeps the theme's and scheme's names as they are written.
    EXPECT_EQ(filesUnder(folder.path()), QStringList{QStringLiteral("4x3/%1-%2.pdf").arg(work->name(), work->variantName())});

    QString err;
    // An unknown theme passes the reading of the environment and is refused only when the export
    // looks it up, so the status comes from run().
    EXPECT_EQ(run(settingsFrom({"THEME_NAME=nosuchtheme"}), folder.path(), &err), RegressionExportInput);
    EXPECT_TRUE(err.contains(QLatin1String("nosuchtheme"))) << err.toStdString();
}

} // namespace
