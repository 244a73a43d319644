// The guide to writing talks (docs/writing-talks.md): every talk it shows
// exports without a warning and without a command the dialect refused,
// every export command line it shows works as written, its theme package is
// the one that ships, and the Help menu's page holds the same text.
#include "commands/ExportCommand.h"
#include "common/MovieClips.h"
#include "model/AssetProvider.h"

#include "model/SlideDeckParser.h"
#include "model/SlideElementMedia.h"
#include "rendering/assets/AssetCacheNaming.h"
#include "themes/ThemeResources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace sm;
using namespace sm::app;

namespace {

// Read from the source tree, so a change to the guide is tested without installing anything.
const QString guidePath = QStringLiteral(SLIDEMILL_SOURCE_DIR "/docs/writing-talks.md");
const QString picturesFolder = QStringLiteral(SLIDEMILL_SOURCE_DIR "/docs/writing-talks");

// One fenced block of the guide.
struct GuideBlock {
    // The words after the opening fence, such as "markdown", "sh" or "smstyle". They decide which
    // tests use the block.
    QString info;
    QString text;
    // Line of the opening fence, counted from 1 as editors do. It also gives the block's test its
    // name.
    int line = 0;
    QString section;
};

// GoogleTest finds this function by the argument's type and uses it to name the block in its
// messages, where it would otherwise print the raw bytes of the struct.
void PrintTo(const GuideBlock& block, std::ostream* out)
{
    *out << "line " << block.line << " (" << block.section.toStdString() << ")";
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The fenced blocks, read as the guide's readers see them (CommonMark: a
// fence closes at a line of the same character at least as long).
std::vector<GuideBlock> guideBlocks()
{
    // The first group is the run of fence characters, the second the info text. The pattern is
    // anchored at the line start, so an indented fence is not seen.
    static const QRegularExpression fence(QStringLiteral("^(`{3,}|~{3,})\\s*(.*)$"));
    std::vector<GuideBlock> blocks;
    const QStringList lines = readText(guidePath).split(QLatin1Char('\n'));
    QString section;
    // Holds the block being read, and is empty between blocks. A block that is still open at the
    // end of the guide is not returned.
    std::optional<GuideBlock> open;
    QString opening;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (open) {
            const QString trimmed = line.trimmed();
            // The line must consist of the opening character alone and be at least as long. After
            // an opening of four backticks, a line of three is therefore still text, which lets an
            // example show a fenced block of its own.
            if (trimmed.size() >= opening.size() && trimmed == QString(trimmed.size(), opening.front())) {
                blocks.push_back(*open);
                open.reset();
            } else {
                // Each line gets its line break back, the last one included. The comparison with
                // the shipped stylesheet depends on this.
                open->text += line + QLatin1Char('\n');
            }
            // Inside a block nothing else is looked at, so a "## " in an example does not start a
            // section of the guide.
            continue;
        }
        if (line.startsWith(QLatin1String("## ")))
            section = line.mid(3);
        const QRegularExpressionMatch match = fence.match(line);
        if (match.hasMatch()) {
            opening = match.captured(1);
            open = GuideBlock{match.captured(2).trimmed(), QString(), i + 1, section};
        }
    }
    return blocks;
}

// Matches the whole info text and keeps the guide's order. The guide is read again on each call.
std::vector<GuideBlock> blocksWithInfo(const QString& info)
{
    std::vector<GuideBlock> found;
    for (const GuideBlock& block : guideBlocks())
        if (block.info == info)
            found.push_back(block);
    return found;
}

// A folder holding a talk with the guide's pictures beside it, and the
// movie and online video the examples show, as a download would leave them.
class TalkFolder {
public:
    explicit TalkFolder(const QString& text)
    {
        EXPECT_TRUE(m_dir.isValid());
        for (const QString& name : QDir(picturesFolder).entryList(QDir::Files))
            QFile::copy(QDir(picturesFolder).filePath(name), path(name));
        // The clip is fetched only for a talk that names it, so the other examples do not depend
        // on the clips being available.
        if (text.contains(QLatin1String("clip.webm"))) {
            EXPECT_TRUE(test::movieClips().isValid()) << test::movieClips().error.toStdString();
            QFile::copy(test::movieClips().clip, path(QStringLiteral("clip.webm")));
        }
        write(QStringLiteral("talk.md"), text.toUtf8());
        cacheOnlineVideos(text);
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const
    {
        // The name may contain folders, as in Linen.smtheme/stylesheet.smstyle, and opening a file
        // does not create them.
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private:
    // The video's picture and its description, where the cache keeps them:
    // the tests never reach the web.
    static void cacheOnlineVideos(const QString& text)
    {
        // Captures the address between the parentheses of a link, up to the closing one.
        static const QRegularExpression link(QStringLiteral("\\((https://www\\.youtube\\.com/[^)\\s]+)\\)"));
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const SlideElementYouTube video(it.next().captured(1), QString());
            const std::optional<QUrl> poster = video.posterImageURL();
            const std::optional<QUrl> description = video.metaInformationURL();
            ASSERT_TRUE(poster && description);
            // The cache itself says where a file for this address belongs, so the export finds
            // these as if they had been downloaded earlier.
            const auto posterFile = AssetCacheV3::cachingURLForFormat(*poster, AssetFormat::Source);
            const auto descriptionFile = AssetCacheV3::cachingURLForFormat(*description, AssetFormat::Source);
            ASSERT_TRUE(posterFile && descriptionFile);
            QDir().mkpath(QFileInfo(posterFile->toLocalFile()).absolutePath());
            QImage picture(480, 360, QImage::Format_RGB32);
            picture.fill(QColor(40, 90, 160));
            ASSERT_TRUE(picture.save(posterFile->toLocalFile(), "JPG"));
            QFile json(descriptionFile->toLocalFile());
            ASSERT_TRUE(json.open(QIODevice::WriteOnly));
            // The description gives 480 x 270, which is 16:9, while the poster above is 480 x 360,
            // which is 4:3.
            json.write(QJsonDocument(QJsonObject{{QStringLiteral("width"), 480}, {QStringLiteral("height"), 270}}).toJson());
        }
    }

    QTemporaryDir m_dir;
};

struct ExportRun {
    int status = -1;
    QString out;
    QString err;
};

// Runs the export inside the test process and collects what it would print, so a test can check
// the status and the warnings together.
ExportRun exportTalk(const ExportRequest& request)
{
    ExportRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = runExport(request, out, err);
    out.flush();
    err.flush();
    return run;
}

// Lines of a paragraph that the dialect should have taken as a command.
QStringList refusedCommands(const QString& text)
{
    QStringList refused;
    SlideDeckParser parser;
    for (const MarkdownElementPtr& element : parser.parseMarkdownString(text, QUrl::fromLocalFile(QStringLiteral("/tmp/")))) {
        // A refused command is left standing as ordinary text, so only paragraphs that have
        // content can hold one.
        if (element->type() != MarkdownElementTypeParagraph || !element->children() || element->children()->empty())
            continue;
        const MarkdownElementPtr& first = element->children()->front();
        // Only the start of the paragraph counts: "[." further on in a sentence is not taken for a
        // command.
        if (first->type() == MarkdownElementTypeText && first->content() && first->content()->startsWith(QLatin1String("[.")))
            refused << *first->content();
    }
    return refused;
}

TEST(WritingTalksGuide, ShowsATalkForEveryPartOfTheDialect)
{
    QStringList sections;
    for (const GuideBlock& block : blocksWithInfo(QStringLiteral("markdown")))
        if (!sections.contains(block.section))
            sections << block.section;
    // These must equal the guide's headings exactly as written after "## ", backticks included.
    // Renaming a section there means changing it here.
    for (const char* section : {"Slides", "The metadata header", "Slide commands", "Big headers: `[fit]`", "Presenter notes", "Footnotes",
                                "Images", "Movies", "Online video", "Code", "Formulas", "Emoji", "Tables", "Themes and colour schemes"})
        EXPECT_TRUE(sections.contains(QString::fromUtf8(section))) << section;
    // Other tests take the first package block as the only one.
    EXPECT_EQ(blocksWithInfo(QStringLiteral("smstyle")).size(), 1u);
    EXPECT_FALSE(blocksWithInfo(QStringLiteral("sh")).empty());
}

class GuideTalk : public testing::TestWithParam<GuideBlock> { };

TEST_P(GuideTalk, ExportsWithoutAWarning)
{
    const GuideBlock& example = GetParam();
    // Checked apart from the export, because a command that was refused ends up as text of the
    // slide and need not cause a warning.
    EXPECT_EQ(refusedCommands(example.text), QStringList());
    TalkFolder folder(example.text);
    ExportRequest request;
    request.file = folder.path(QStringLiteral("talk.md"));
    request.output = folder.path(QStringLiteral("talk.pdf"));
    // Notes and build steps are switched on, so that the parts of an example that concern them are
    // exported too.
    request.notes = true;
    request.buildSteps = true;
    const ExportRun run = exportTalk(request);
    EXPECT_EQ(run.status, ExportExitWritten) << run.err.toStdString();
    EXPECT_EQ(run.err, QString()) << "warnings";
    // The size is 0 for a missing file as well, so this covers both a file that was not written
    // and an empty one.
    EXPECT_TRUE(QFileInfo(request.output).size() > 0);
}

INSTANTIATE_TEST_SUITE_P(Examples, GuideTalk, testing::ValuesIn(blocksWithInfo(QStringLiteral("markdown"))),
                         [](const testing::TestParamInfo<GuideBlock>& info) { return "line" + std::to_string(info.param.line); });

TEST(WritingTalksGuide, ItsThemePackageIsTheOneThatShips)
{
    const std::vector<GuideBlock> packages = blocksWithInfo(QStringLiteral("smstyle"));
    ASSERT_EQ(packages.size(), 1u);
    // Compares the text exactly, spaces and final line break included, so the guide and the
    // shipped stylesheet have to be changed together.
    EXPECT_EQ(packages.front().text, readText(QStringLiteral(SLIDEMILL_SOURCE_DIR "/Slidemill/resources/themes/Linen.smtheme/stylesheet.smstyle")));
}

TEST(WritingTalksGuide, EveryExportCommandLineWorksAsWritten)
{
    // In a folder holding the talk of the slide commands and the package.
    std::optional<GuideBlock> talk;
    // Takes the first talk of that section and passes over later ones.
    for (const GuideBlock& block : blocksWithInfo(QStringLiteral("markdown")))
        if (!talk && block.section == QLatin1String("Slide commands"))
            talk = block;
    ASSERT_TRUE(talk);
    TalkFolder folder(talk->text);
    folder.write(QStringLiteral("Linen.smtheme/stylesheet.smstyle"), blocksWithInfo(QStringLiteral("smstyle")).front().text.toUtf8());
    const QString previous = QDir::currentPath();
    // The command lines name their files relative to the reader's folder, so the whole process
    // moves there while they run.
    ASSERT_TRUE(QDir::setCurrent(folder.path(QString())));

    int commands = 0;
    for (const GuideBlock& block : blocksWithInfo(QStringLiteral("sh"))) {
        for (const QString& line : block.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // Splits at spaces and keeps quoted parts together, but is no shell: variables and
            // wildcards stay as they are.
            QStringList arguments = QProcess::splitCommand(line);
            if (arguments.size() < 2 || arguments[0] != QLatin1String("slidemill") || arguments[1] != QLatin1String("export"))
                continue;
            ++commands;
            SCOPED_TRACE(line.toStdString());
            QString error;
            // The program's name and "export" are dropped first, so "slidemill export talk.md"
            // leaves just "talk.md" to parse.
            const std::optional<ExportRequest> request = parseExportArguments(arguments.mid(2), &error);
            ASSERT_TRUE(request) << error.toStdString();
            const ExportRun run = exportTalk(*request);
            EXPECT_EQ(run.status, ExportExitWritten) << run.err.toStdString();
            EXPECT_EQ(run.err, QString()) << "warnings";
            EXPECT_TRUE(QFileInfo::exists(request->outputPath()));
        }
    }
    // Keeps the test from passing with little or nothing to run, should the guide's command lines
    // change their form and be skipped above.
    EXPECT_GE(commands, 5);
    QDir::setCurrent(previous);
}

TEST(WritingTalksGuide, TheHelpPageHoldsTheGuide)
{
    const QString page = readText(ThemeResources::resourcePath(QStringLiteral("help/index.html")));
    ASSERT_FALSE(page.isEmpty());
    // The page's template marks the place of the guide with this comment. If it is still there,
    // the text was not put in.
    EXPECT_FALSE(page.contains(QLatin1String("<!-- writing-talks.md -->")));
    EXPECT_TRUE(page.contains(QLatin1String("Slidemill Help")));
    // Every heading of the guide, in its order, in the page's text.
    QString text = page;
    // With the tags removed, a heading that is split by markup, such as code inside it, reads as
    // one piece of text.
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    qsizetype from = 0;
    for (const QString& line : readText(guidePath).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("## ")))
            continue;
        QString heading = line.mid(3);
        heading.remove(QLatin1Char('`'));
        // Entities are still encoded in the page, so "&" has to be looked for as "&amp;". The
        // search starts at the previous heading, which is how the order is checked.
        const qsizetype at = text.indexOf(heading.toHtmlEscaped(), from);
        EXPECT_GE(at, 0) << heading.toStdString();
        // A heading that was not found gives -1. Keeping the larger value lets the search for the
        // next ones go on from the last one found.
        from = std::max(from, at);
    }
}

} // namespace
