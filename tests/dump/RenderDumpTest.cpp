// What `slidemill-dump render` writes: a folder of slide pictures for every
// built-in theme at both aspects, a PDF of one page per slide, sizes and
// thumbnails, and the refusals with exit code 2.
#include "RenderDump.h"

#include "foundation/RezovadorIdeConfiguration.h"
#include "foundation/Services.h"
#include "themes/ThemeManager.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace sm::dump;

namespace {

// Renders two sample talks and checks the files, exit codes and error texts that result. Arguments
// pass through parseRenderDumpArguments into a request, and renderDump turns the request into
// files and a result; runRenderDump goes from raw arguments to an exit code in one call. The
// helpers supply what the tests compare against: the theme identifiers, the number of slides in a
// talk, and what pdfinfo says of a PDF.
const QString galleryPath = QStringLiteral(SLIDEMILL_SOURCE_DIR "/tests/rendering/data/slide-gallery.md");
const QString welcomePath = QStringLiteral(SLIDEMILL_SOURCE_DIR "/Slidemill/resources/examples/Welcome.md");

// Registers the standard user defaults before asking the shared theme manager for its themes, then
// keeps the first theme of each identifier in the manager's order.
QStringList builtInThemeIdentifiers()
{
    sm::RezovadorIdeConfiguration().registerStandardUserDefaults();
    QStringList identifiers;
    for (const sm::Theme::Ptr& theme : sm::Services::current().themeManager().allThemesWithAllVariants())
        if (!identifiers.contains(theme->identifier()))
            identifiers << theme->identifier();
    return identifiers;
}

// The PDF's page count and page size as pdfinfo reads them; none without pdfinfo.
std::optional<QString> pdfInfo(const QString& path)
{
    // No value means that the tool is not installed, and the callers then skip their PDF checks
    // instead of failing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    // The output is complete once the process has ended, so it is read after this wait of at most
    // 30 seconds. A process that fails to start gives an empty string, not an absent one, so the
    // callers' checks fail rather than being skipped.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Gets the count from a refusal: it asks for slide 999 and reads the number out of the error, so
// "the talk has 12 slides, not 999" gives 12. This works for talks of fewer than 999 slides and
// depends on the wording of that message.
int slideCount(const QString& path)
{
    QTemporaryDir folder;
    const RenderDumpResult result = renderDump(*parseRenderDumpArguments(
        {path, QStringLiteral("--slide"), QStringLiteral("999"), QStringLiteral("-o"), folder.filePath(QStringLiteral("x.png"))}));
    const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("has (\\d+) slides")).match(result.error);
    // Without a match the captured text is empty and converts to 0, which the callers that need a
    // real count can reject.
    EXPECT_TRUE(count.hasMatch()) << result.error.toStdString();
    return count.captured(1).toInt();
}

// One case per talk and aspect, so that the cases run side by side.
class RenderDumpInEveryTheme : public ::testing::TestWithParam<std::tuple<const char*, const char*>> { };

// Renders the talk twice in each theme, as a folder of pictures and as a PDF, and holds both to
// the count from slideCount.
TEST_P(RenderDumpInEveryTheme, DrawsEverySlideOpaqueAndInked)
{
    const QStringList themes = builtInThemeIdentifiers();
    // An empty or short list would let the loop below pass with little or nothing tested.
    ASSERT_GT(themes.size(), 5);
    const QString talk = QString::fromUtf8(std::get<0>(GetParam())) == QLatin1String("welcome") ? welcomePath : galleryPath;
    const QString aspect = QString::fromUtf8(std::get<1>(GetParam()));
    const int slides = slideCount(talk);
    ASSERT_GT(slides, 1);
    for (const QString& theme : themes) {
        SCOPED_TRACE((QFileInfo(talk).fileName() + QLatin1Char(' ') + theme + QLatin1Char(' ') + aspect).toStdString());
        // The expected size follows from the aspect alone: no size is passed, so this is the
        // default, the same in all themes.
        const QSize size = aspect == QLatin1String("4:3") ? QSize(1024, 768) : QSize(1280, 720);
        QTemporaryDir folder;
        const QString pictures = folder.filePath(QStringLiteral("slides"));
        ASSERT_EQ(runRenderDump({talk, QStringLiteral("--all"), QStringLiteral("--theme"), theme, QStringLiteral("--aspect"), aspect,
                                 QStringLiteral("-o"), pictures}),
                  0);
        // The numbers are padded with zeros, so name order is slide order: slide-02 sorts before
        // slide-10. The count also shows that the folder holds nothing besides the slides.
        const QStringList names = QDir(pictures).entryList(QDir::Files, QDir::Name);
        ASSERT_EQ(names.size(), slides);
        EXPECT_EQ(names.front(), QStringLiteral("slide-01.png"));
        for (const QString& name : names) {
            const QImage image(QDir(pictures).filePath(name));
            ASSERT_EQ(image.size(), size) << name.toStdString();
            // The background covers the whole slide, and something is drawn on it.
            bool opaque = true;
            bool inked = false;
            // The top left pixel serves as the background colour; one sampled pixel that differs
            // from it counts as ink.
            const QRgb corner = image.pixel(0, 0);
            // Steps of two in both directions read a quarter of the pixels, 640 x 360 of a 1280 x
            // 720 picture, which keeps the run over all themes and slides affordable.
            for (int y = 0; y < image.height(); y += 2)
                for (int x = 0; x < image.width(); x += 2) {
                    const QRgb pixel = image.pixel(x, y);
                    opaque = opaque && qAlpha(pixel) == 255;
                    inked = inked || pixel != corner;
                }
            EXPECT_TRUE(opaque) << name.toStdString();
            EXPECT_TRUE(inked) << name.toStdString();
        }

        const QString pdf = folder.filePath(QStringLiteral("talk.pdf"));
        ASSERT_EQ(runRenderDump({talk, QStringLiteral("--theme"), theme, QStringLiteral("--aspect"), aspect, QStringLiteral("-o"), pdf}), 0);
        if (const auto info = pdfInfo(pdf)) {
            // The line break after the number keeps the match exact: without it, a count of 1
            // would also match "Pages: 12".
            EXPECT_TRUE(info->contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(slides)))) << info->toStdString();
            // A page measures as many points as the picture has pixels, for example "1280 x 720
            // pts".
            EXPECT_TRUE(info->contains(QStringLiteral("%1 x %2 pts").arg(size.width()).arg(size.height()))) << info->toStdString();
        }
    }
}

// Two talks times two aspects make four cases, each of which loops over all the themes.
INSTANTIATE_TEST_SUITE_P(TalksAndAspects, RenderDumpInEveryTheme,
                         ::testing::Combine(::testing::Values("welcome", "gallery"), ::testing::Values("16:9", "4:3")));

TEST(RenderDump, OneSlideAtAGivenSizeOrAsAThumbnail)
{
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("slide.png"));
    ASSERT_EQ(runRenderDump({galleryPath, QStringLiteral("--slide"), QStringLiteral("2"), QStringLiteral("--size"), QStringLiteral("640x360"),
                             QStringLiteral("--thumbnail"), QStringLiteral("-o"), output}),
              0);
    // The given size replaces the default of 1280 x 720 for the picture, and the thumbnail keeps
    // to it as well.
    EXPECT_EQ(QImage(output).size(), QSize(640, 360));
    const QString page = folder.filePath(QStringLiteral("slide.pdf"));
    // A PDF holds the whole talk unless a slide is named, as here; then it has a single page.
    ASSERT_EQ(runRenderDump({galleryPath, QStringLiteral("--slide"), QStringLiteral("3"), QStringLiteral("--step"), QStringLiteral("0"),
                             QStringLiteral("-o"), page}),
              0);
    if (const auto info = pdfInfo(page)) {
        EXPECT_TRUE(info->contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info->toStdString();
    }
}

TEST(RenderDump, PicturesAreDrawnOnceTheirAssetsHaveLoaded)
{
    QTemporaryDir folder;
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 0));
    // The picture lies beside the talk, so the relative name in the Markdown resolves against the
    // talk's own folder.
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("red.png")), "PNG"));
    QFile talk(folder.filePath(QStringLiteral("talk.md")));
    ASSERT_TRUE(talk.open(QIODevice::WriteOnly));
    talk.write("![original](red.png)\n");
    talk.close();
    // A thumbnail shows the down-sampled copy, which only loading makes.
    const QString output = folder.filePath(QStringLiteral("thumbnail.png"));
    // 290 x 163 is 16:9 in whole pixels, since 290 * 9 / 16 is 163.125.
    ASSERT_EQ(runRenderDump({talk.fileName(), QStringLiteral("--thumbnail"), QStringLiteral("--size"), QStringLiteral("290x163"),
                             QStringLiteral("-o"), output}),
              0);
    const QImage image(output);
    ASSERT_EQ(image.size(), QSize(290, 163));
    // The middle of the slide, 290 / 2 and 163 / 2 rounded down. Down-sampling a plain red picture
    // leaves its colour unchanged, so a slide drawn before the picture had loaded would show here
    // as some other colour.
    EXPECT_EQ(image.pixelColor(145, 81), QColor(255, 0, 0));
}

// Covers refusals at two stages. The first cases parse into a request and are refused by
// renderDump, which explains itself in its error; the last lists already fail to parse, so they go
// through runRenderDump, which turns that into the same exit code.
TEST(RenderDump, RefusesWithExitCodeTwo)
{
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("slide.png"));
    const int slides = slideCount(galleryPath);
    struct Case {
        QStringList arguments;
        QString message;
    };
    // The first two rows sit just outside the valid range of slides, which runs from 1 to the
    // count: with 12 slides they ask for 13 and for 0.
    const std::vector<Case> cases = {
        {{galleryPath, QStringLiteral("--slide"), QString::number(slides + 1), QStringLiteral("-o"), output},
         QStringLiteral("the talk has %1 slides, not %2").arg(slides).arg(slides + 1)},
        {{galleryPath, QStringLiteral("--slide"), QStringLiteral("0"), QStringLiteral("-o"), output}, QStringLiteral("slides, not 0")},
        {{galleryPath, QStringLiteral("--theme"), QStringLiteral("no such theme"), QStringLiteral("-o"), output}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const auto request = parseRenderDumpArguments(c.arguments);
        ASSERT_TRUE(request);
        const RenderDumpResult result = renderDump(*request);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_TRUE(result.error.contains(c.message)) << result.error.toStdString();
    }
    // All the cases share this output, so one look shows that no refusal left a picture behind.
    EXPECT_FALSE(QFile::exists(output));

    // An output that is the talk itself, by its name or another, is refused
    // before anything is drawn.
    QFile::copy(galleryPath, folder.filePath(QStringLiteral("talk.md")));
    // The test works on a copy, so that the gallery in the source tree stays whole even if the
    // refusal should break.
    const QString talk = folder.filePath(QStringLiteral("talk.md"));
    // The link has a name of its own and the PDF suffix, yet writing to it would reach the talk.
    // Comparing the two paths as text would miss this.
    QFile::link(talk, folder.filePath(QStringLiteral("talk.pdf")));
    for (const QString& same : {talk, folder.filePath(QStringLiteral("talk.pdf"))}) {
        const RenderDumpResult result = renderDump(*parseRenderDumpArguments({talk, QStringLiteral("-o"), same}));
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.error, QStringLiteral("the output would replace the talk itself"));
    }
    QFile original(galleryPath);
    QFile kept(talk);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly));
    // Equal bytes show that the talk was neither overwritten nor cut short when its own name was
    // opened as the output.
    EXPECT_EQ(kept.readAll(), original.readAll());

    // Arguments that make no request.
    for (const QStringList& arguments : {QStringList{galleryPath}, QStringList{galleryPath, QStringLiteral("--all"), QStringLiteral("--slide"), QStringLiteral("1"), QStringLiteral("-o"), output},
                                         QStringList{galleryPath, QStringLiteral("--size"), QStringLiteral("0x10"), QStringLiteral("-o"), output}})
        EXPECT_EQ(runRenderDump(arguments), 2);
}

// Tries a picture and a PDF, since both must report a failed write in the same way. The parent
// folders are missing on purpose and must not be created.
TEST(RenderDump, AnOutputThatCannotBeWrittenExitsFourAndLeavesNothing)
{
    QTemporaryDir folder;
    for (const QString& name : {QStringLiteral("missing/folder/slide.png"), QStringLiteral("missing/folder/talk.pdf")}) {
        SCOPED_TRACE(name.toStdString());
        const RenderDumpResult result = renderDump(*parseRenderDumpArguments({galleryPath, QStringLiteral("-o"), folder.filePath(name)}));
        EXPECT_EQ(result.exitCode, 4);
        EXPECT_EQ(result.error, QStringLiteral("cannot write %1: no such file or directory").arg(folder.filePath(name)));
    }
    // Holds if neither the missing folders nor a partly written file turned up in the folder.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace
