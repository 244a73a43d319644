// `slidemill export` inside the test process: what the arguments mean (and
// which are usage errors), and how the command waits for the talk's assets
// from a local web server: in time, too late, or failed.
#include "commands/ExportCommand.h"
#include "common/LocalHttpServer.h"
#include "common/UndecodablePictures.h"
#include "foundation/Services.h"
#include "model/SlideDeckReading.h"
#include "themes/ThemeArgument.h"
#include "themes/ThemeManager.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::app;

namespace {

// Lets a test leave out the error text: the parser is then given a local string to write to, so it
// gets a valid pointer either way. The result is empty for a usage error.
std::optional<ExportRequest> parse(const QStringList& arguments, QString* error = nullptr)
{
    QString ignored;
    return parseExportArguments(arguments, error ? error : &ignored);
}

// The rows show how the format is settled. A format flag decides; without one it is PDF. The same
// format given twice is accepted, while two different ones are an error in the next test.
TEST(ExportArguments, FormatAndOutputFollowTheFlagsOrTheOutputsName)
{
    struct Row {
        QStringList arguments;
        ExportType type;
        // Expected as the user wrote it when -o is given: "out.PDF" counts as a PDF name and keeps
        // its capitals. Derived names differ by format: talk.md gives "talk.pdf", or the folder
        // "talk/" with its slash for pictures.
        QString output;
    } rows[] = {
        {{"talk.md"}, ExportType::PDF, "talk.pdf"},
        {{"talks/talk.md"}, ExportType::PDF, "talks/talk.pdf"},
        {{"talk.md", "-o", "out.PDF"}, ExportType::PDF, "out.PDF"},
        {{"talk.md", "--format", "png"}, ExportType::PNG, "talk/"},
        {{"talk.md", "--images", "jpeg", "-o", "pictures"}, ExportType::JPEG, "pictures"},
        {{"talk.md", "--pdf", "-o", "handout"}, ExportType::PDF, "handout"},
        {{"talk.md", "--format", "pdf", "--pdf"}, ExportType::PDF, "talk.pdf"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        const auto request = parse(row.arguments);
        // An ASSERT, because the lines below read the request, and reading an empty optional is
        // undefined.
        ASSERT_TRUE(request);
        EXPECT_EQ(request->type, row.type);
        EXPECT_EQ(request->outputPath(), row.output);
    }
    const auto everything = parse({"talk.md", "--theme", "work:scheme2", "--aspect", "4:3", "--build-steps", "--notes", "--scale", "2",
                                   "--asset-timeout", "0.5", "--strict"});
    ASSERT_TRUE(everything);
    EXPECT_EQ(everything->theme, QStringLiteral("work:scheme2"));
    EXPECT_EQ(everything->aspectRatio, AspectRatio::Ratio4x3);
    EXPECT_TRUE(everything->buildSteps && everything->notes && everything->strict);
    // Exact comparison is fine here: 2 and 0.5 have exact binary values, so parsing them loses
    // nothing.
    EXPECT_EQ(everything->scale, 2.0);
    EXPECT_EQ(everything->assetTimeoutSeconds, 0.5);
}

TEST(ExportArguments, UsageErrorsSayWhat)
{
    // Some rows differ from accepted ones by a single flag: "-o pictures" alone is refused for its
    // ending, while "--pdf -o handout" above passes because the format was named. "nan" has its
    // own row because comparisons with NaN are false, so a test for "too small or too large" would
    // let it through.
    const std::pair<QStringList, const char*> rows[] = {
        {{}, "no FILE"},
        {{"talk.md", "--frobnicate"}, "unknown option"},
        {{"talk.md", "--format", "gif"}, "unknown format"},
        {{"talk.md", "--images", "pdf"}, "unknown format"},
        {{"talk.md", "--pdf", "--format", "png"}, "more than one format"},
        {{"talk.md", "-o", "pictures"}, "does not end in .pdf"},
        {{"talk.md", "--format", "png", "-o", "x.pdf"}, "into a folder"},
        {{"talk.md", "--aspect", "21:9"}, "aspect"},
        {{"talk.md", "--scale", "0"}, "scale"},
        {{"talk.md", "--scale", "nan"}, "scale"},
        {{"talk.md", "--scale", "100"}, "scale"},
        {{"talk.md", "--asset-timeout", "-1"}, "time-out"},
        {{"talk.md", "-o"}, "needs a value"},
        {{"talk.md", "other.md"}, "one FILE"},
    };
    for (const auto& [arguments, message] : rows) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        QString error;
        EXPECT_FALSE(parse(arguments, &error));
        // Only a telling part of the message is compared, so its wording can change around that
        // part.
        EXPECT_TRUE(error.contains(QLatin1String(message))) << error.toStdString();
    }
}

// Whatever case the argument has, the identifiers that come back are the lower-case ones, for the
// theme and the scheme alike. A theme given without a scheme comes with scheme1.
TEST(ExportThemes, NamesAreMatchedInAnyCase)
{
    const SlideDeckPtr deck = slideDeckFromText(QStringLiteral("# One\n"), QUrl::fromLocalFile(QStringLiteral("/tmp/")));
    const struct {
        const char* argument;
        const char* theme;
        const char* scheme;
    } rows[] = {
        {"simple", "simple", "scheme1"},
        {"Simple", "simple", "scheme1"},
        {"SIMPLE", "simple", "scheme1"},
        {"Work:Scheme3", "work", "scheme3"},
        {"OLIVE GREEN:SCHEME2", "olive green", "scheme2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.argument);
        QString error;
        // The colon separates theme from scheme and spaces belong to the name: "OLIVE
        // GREEN:SCHEME2" asks for "olive green" with "scheme2".
        const Theme::Ptr theme = themeForArgument(QString::fromLatin1(row.argument), *deck, &error);
        ASSERT_TRUE(theme) << error.toStdString();
        EXPECT_EQ(theme->identifier(), QLatin1String(row.theme));
        ASSERT_TRUE(theme->variant());
        EXPECT_EQ(theme->variant()->identifier(), QLatin1String(row.scheme));
    }
    QString error;
    EXPECT_FALSE(themeForArgument(QStringLiteral("Nosuch"), *deck, &error));
    // An unknown name is answered with a list of the themes there are, so the user can pick one.
    EXPECT_TRUE(error.contains(QLatin1String("the themes are"))) << error.toStdString();
}

TEST(ExportThemes, TheHelpListsEveryThemeWithItsSchemesAndExplainsTheArgument)
{
    const QString help = exportHelp();
    EXPECT_TRUE(help.startsWith(exportUsage()));
    EXPECT_TRUE(help.contains(QLatin1String("--theme NAME[:schemeN]"))) << help.toStdString();
    EXPECT_TRUE(help.contains(QLatin1String("--theme PACKAGE"))) << help.toStdString();
    const ThemeManager& registry = Services::current().themeManager();
    // With an empty registry the loop below would check nothing and still pass.
    ASSERT_FALSE(registry.themes().empty());
    for (const Theme::Ptr& theme : registry.themes()) {
        const auto schemes = registry.allVariantsForThemeWithIdentifier(theme->identifier());
        ASSERT_TRUE(schemes);
        // The line breaks on both sides make this a whole line of the help: two spaces, the
        // theme's name, and the number of its schemes in brackets. A wrong number fails as well as
        // a missing theme.
        EXPECT_TRUE(help.contains(QStringLiteral("\n  %1 (%2)\n").arg(theme->name()).arg(schemes->size()))) << theme->name().toStdString();
    }
}

// The talk must exist on disk for this test. With --pdf given, the ending .md is no reason to
// refuse the output, so what remains is that both names lead to one file.
TEST(ExportArguments, TheTalkItselfIsNeverTheOutput)
{
    QTemporaryDir folder;
    const QString talk = folder.filePath(QStringLiteral("talk.md"));
    QFile file(talk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# A\n");
    file.close();
    QString error;
    EXPECT_FALSE(parse({talk, "--pdf", "-o", talk}, &error));
    EXPECT_TRUE(error.contains(QLatin1String("talk itself")));
    // The same file spelled with a "/./" in its path: comparing the two strings would not notice
    // it.
    EXPECT_FALSE(parse({talk, "--pdf", "-o", folder.path() + QStringLiteral("/./talk.md")}, &error));
}

// A real picture encoded in memory, so that a download of it decodes and no placeholder is drawn.
QByteArray pngBytes()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Runs the export within the test process against a local server, so a test can decide when and
// how a picture is answered. Output, messages and running time of the latest export stay in the
// members for the test to check.
class ExportAssets : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_server.listen()); }

    // Exports a one-slide talk whose picture is the server's path.
    int exportTalk(const QString& path, const QStringList& options)
    {
        return exportText(QStringLiteral("# Picture\n\n![](%1)\n").arg(serverURL(path)), options);
    }

    // A path starting with "/" replaces the path of the server's address, so "/late.png" is asked
    // for at its root.
    QString serverURL(const QString& path) const { return m_server.url().resolved(QUrl(path)).toString(); }

    // Exports the talk as PNG pages into m_output.
    int exportText(const QString& text, const QStringList& options)
    {
        const QString talk = m_folder.filePath(QStringLiteral("talk.md"));
        QFile file(talk);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        m_output = m_folder.filePath(QStringLiteral("talk"));
        // The test's options come last, after the fixed PNG format and output folder; they can add
        // to these, but a second, different format would be a usage error.
        const auto request = parseExportArguments(QStringList{talk, "--format", "png", "-o", m_output} + options, &m_error);
        EXPECT_TRUE(request) << m_error.toStdString();
        m_out.clear();
        m_err.clear();
        QTextStream out(&m_out);
        QTextStream err(&m_err);
        // Started just before the export, so that writing the talk and parsing the arguments do
        // not count as waiting.
        m_elapsed.start();
        const int status = runExport(*request, out, err);
        // QTextStream keeps text in a buffer of its own; flushing moves it into m_out and m_err,
        // which the tests read next.
        out.flush();
        err.flush();
        return status;
    }

    sm::test::LocalHttpServer m_server;
    QTemporaryDir m_folder;
    QString m_output;
    QString m_error;
    QString m_out;
    QString m_err;
    QElapsedTimer m_elapsed;
};

TEST_F(ExportAssets, WaitsForAPictureThatComesLate)
{
    m_server.enqueue(sm::test::LocalHttpServer::Response::heldWithBody(pngBytes(), "image/png"));
    // The timer fires in the test's own thread, the one runExport occupies. The picture can
    // therefore arrive only if the export handles events while it waits; one that blocked the
    // thread would run into its time-out.
    QTimer::singleShot(1000, &m_server, [this] { m_server.release(); });
    EXPECT_EQ(exportTalk(QStringLiteral("/late.png"), {}), ExportExitWritten);
    EXPECT_GE(m_elapsed.elapsed(), 1000);
    // Exit status and page would look alike with a placeholder in the picture's stead; the missing
    // warning is what shows that the picture came in time.
    EXPECT_FALSE(m_err.contains(QLatin1String("placeholder"))) << m_err.toStdString();
    EXPECT_TRUE(m_out.startsWith(QStringLiteral("Wrote ") + m_output)) << m_out.toStdString();
    EXPECT_TRUE(m_out.contains(QLatin1String("(1 page)")));
    EXPECT_EQ(QImageReader(QDir(m_output).filePath(QStringLiteral("1.png"))).size(), QSize(1280, 720));
}

// A page waits only for its own assets: the first page is drawn while the
// second page's picture is still on its way. The server answers only once
// the first page is written, which an export that waited for every asset
// before drawing would never see.
TEST_F(ExportAssets, AnEarlierPageIsDrawnWhileALaterPictureIsStillLoading)
{
    m_server.enqueue(sm::test::LocalHttpServer::Response::heldWithBody(pngBytes(), "image/png"));
    // Looks into the staging folder, since pages appear under their final names only when the
    // export is complete. Before the output folder exists the listing is empty and the answer is
    // false.
    const auto firstPageWritten = [this] {
        const QDir output(m_folder.filePath(QStringLiteral("talk")));
        // The staging folder's name starts with a dot, so it is listed only with QDir::Hidden; the
        // rest of its name is not fixed, hence the pattern.
        for (const QString& staging : output.entryList({QStringLiteral(".slidemill-export-*")}, QDir::Dirs | QDir::Hidden))
            if (QFileInfo::exists(output.filePath(staging + QStringLiteral("/1.png"))))
                return true;
        return false;
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &m_server, [&] {
        if (firstPageWritten()) {
            // Stopping the timer also records that the page was seen; the check after the export
            // reads it as isActive().
            poll.stop();
            m_server.release();
        }
    });
    poll.start(10);
    // The time-out bounds a failing run: an export that waited for the picture first would give up
    // after 10 s and finish with a placeholder, with the timer still running, instead of waiting
    // on the server forever.
    EXPECT_EQ(exportText(QStringLiteral("# First\n\nText only.\n\n---\n\n# Second\n\n![](%1)\n").arg(serverURL(QStringLiteral("/late.png"))),
                         {"--asset-timeout", "10"}),
              ExportExitWritten);
    EXPECT_FALSE(poll.isActive()) << "the first page was not written before the picture came";
    EXPECT_FALSE(m_err.contains(QLatin1String("placeholder"))) << m_err.toStdString();
    EXPECT_TRUE(m_out.contains(QLatin1String("(2 pages)"))) << m_out.toStdString();
}

TEST_F(ExportAssets, SilenceEndsAtTheTimeOutWithAPlaceholderOrNothingUnderStrict)
{
    // Set as the default and not queued once, so that both exports in this test meet the same
    // silence, however often they ask.
    m_server.setDefaultResponse(sm::test::LocalHttpServer::Response::silence());
    EXPECT_EQ(exportTalk(QStringLiteral("/silent.png"), {"--asset-timeout", "2"}), ExportExitWritten);
    // The time-out is 2 s; the lower bound leaves 100 ms for timers that fire a little early. The
    // upper bound is wide for slow machines, but still shows that the time-out ended the wait.
    EXPECT_GE(m_elapsed.elapsed(), 1900);
    EXPECT_LT(m_elapsed.elapsed(), 10000);
    EXPECT_TRUE(m_err.contains(QLatin1String("silent.png was still loading"))) << m_err.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(m_output).filePath(QStringLiteral("1.png"))));

    // Both runs use the same output folder. Were the first one's pages left, the check that the
    // strict run created nothing would find them.
    QDir(m_output).removeRecursively();
    EXPECT_EQ(exportTalk(QStringLiteral("/silent-too.png"), {"--asset-timeout", "1", "--strict"}), ExportExitMissingAssets);
    EXPECT_TRUE(m_err.contains(QLatin1String("silent-too.png"))) << m_err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_output));
    // No "Wrote" line either: stdout speaks only of output that exists.
    EXPECT_TRUE(m_out.isEmpty());
}

// Unlike silence, an answer with an error is final, so the message gives the status instead of
// "still loading". Without --strict the talk is still written.
TEST_F(ExportAssets, AFailedDownloadNamesItsStatus)
{
    m_server.enqueue(sm::test::LocalHttpServer::Response::withStatus(404));
    EXPECT_EQ(exportTalk(QStringLiteral("/gone.png"), {}), ExportExitWritten);
    EXPECT_TRUE(m_err.contains(QLatin1String("gone.png could not be loaded (HTTP status 404)"))) << m_err.toStdString();
}

// A picture that is there but cannot be decoded is a placeholder said like
// a missing one; under --strict nothing is written.
TEST(ExportPlaceholders, UndecodablePicturesAreWarningsAndStrictWritesNothing)
{
    QTemporaryDir folder;
    QFile jpeg(folder.filePath(QStringLiteral("corrupt.jpg")));
    ASSERT_TRUE(jpeg.open(QIODevice::WriteOnly));
    // The file exists and can be read, so the failure comes from decoding and not from looking for
    // it. The second picture is a PDF without a page to draw.
    jpeg.write(sm::test::corruptJpegBytes());
    jpeg.close();
    QFile empty(folder.filePath(QStringLiteral("no-pages.pdf")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.write(sm::test::pagelessPdfBytes());
    empty.close();
    const QString talk = folder.filePath(QStringLiteral("talk.md"));
    QFile file(talk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# Pictures\n\n![](corrupt.jpg) ![](no-pages.pdf)\n");
    file.close();

    for (const bool strict : {false, true}) {
        SCOPED_TRACE(strict ? "strict" : "not strict");
        // Different names, so that the PDF written by the first round is not taken for output of
        // the strict one.
        const QString output = folder.filePath(strict ? QStringLiteral("strict.pdf") : QStringLiteral("talk.pdf"));
        QStringList arguments{talk, QStringLiteral("-o"), output};
        if (strict)
            arguments << QStringLiteral("--strict");
        QString error;
        const auto request = parseExportArguments(arguments, &error);
        ASSERT_TRUE(request) << error.toStdString();
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        const int status = runExport(*request, out, err);
        out.flush();
        err.flush();
        EXPECT_EQ(status, strict ? ExportExitMissingAssets : ExportExitWritten) << errText.toStdString();
        // Checked up to the bracket only, so the reason given for the JPEG may be worded freely;
        // the page-less PDF below has a fixed reason, which is compared in full.
        EXPECT_TRUE(errText.contains(folder.filePath(QStringLiteral("corrupt.jpg")) + QStringLiteral(" could not be drawn ("))) << errText.toStdString();
        EXPECT_TRUE(errText.contains(QStringLiteral("no-pages.pdf could not be drawn (the PDF has no pages); drawn as a placeholder")))
            << errText.toStdString();
        // Both rounds warn alike; what --strict changes is the exit status and that no output
        // appears.
        EXPECT_EQ(QFileInfo::exists(output), !strict);
    }
}

} // namespace
