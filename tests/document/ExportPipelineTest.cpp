// The pipeline between the presentation and the writer: which pages an
// export draws, where each slide's first page is, the progress it reports,
// and what a failed or stopped export leaves (nothing of its own, and
// nothing of anyone else's touched: not a link's target, not a file that
// appeared meanwhile, not an earlier page).
#include "ExportTestDeck.h"
#include "document/export/ExportOperation.h"
#include "document/export/ExportSlidesRenderer.h"
#include "document/export/PresenterNotesBlock.h"
#include "document/export/SlidesFileWriters.h"
#include "model/SlideDisplayMode.h"
#include "themes/PresenterNotesStylesheet.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace sm;
using namespace sm::test;

namespace {

// Hidden and system entries count too, so a temporary file that an export leaves under a dotted
// name shows up here. QDir sorts by name unless told otherwise, which is why callers can compare
// whole lists in order. A folder that does not exist gives an empty list.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::Hidden | QDir::System | QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

TEST(ExportSlides, OnePagePerSlideOrPerBuildStepAndEachSlidesFirstPage)
{
    const auto presentation = exportFixture();
    // Default options make one page a slide, and the fixture has four slides, so a page's place in
    // the list is also its slide's index and no page carries a build step.
    const std::vector<ExportSlide> plain = ExportSlidesProvider(*presentation, ExportOptions()).slidesForExporting();
    ASSERT_EQ(plain.size(), 4u);
    // The list is kept for the whole export: no spare room.
    EXPECT_EQ(plain.capacity(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i].slideIndex, i);
        EXPECT_FALSE(plain[i].buildStep);
    }
    // The first flag asks for a page per build step. The slide at index 1 has four steps, the
    // other three slides have none, which makes 1 + 4 + 1 + 1 = 7 pages.
    const std::vector<ExportSlide> steps = ExportSlidesProvider(*presentation, ExportOptions(true, false, ExportType::PDF)).slidesForExporting();
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps.capacity(), steps.size());
    // Steps count from 0 within their slide. A slide without steps holds nullopt, which is not the
    // same as step 0.
    const std::vector<std::pair<std::size_t, std::optional<std::uint64_t>>> expected = {
        {0, std::nullopt}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, std::nullopt}, {3, std::nullopt}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].slideIndex, expected[i].first) << i;
        EXPECT_EQ(steps[i].buildStep, expected[i].second) << i;
    }
    // Slide 1 takes pages 1 to 4, so slide 2 starts on page 5 and slide 3 on page 6. The second
    // argument is the number of slides and sets the length of the result.
    const std::vector<std::optional<std::size_t>> first = ExportSlidesProvider::firstPageIndexes(steps, 4);
    EXPECT_EQ(first, (std::vector<std::optional<std::size_t>>{0, 1, 5, 6}));
    // A slide that has no page gets nullopt, since 0 would point at a real first page.
    EXPECT_EQ(ExportSlidesProvider::firstPageIndexes({}, 2), (std::vector<std::optional<std::size_t>>{std::nullopt, std::nullopt}));
}

// Keeps the begin and finish calls in the same list as the progress, as -1 and 2. Both lie outside
// the range 0 to 1, so one comparison checks the values and the order of the calls together.
class ProgressRecorder : public ExportSlidesRendererDelegate {
public:
    void exportSlidesRendererWillBeginExport(ExportSlidesRenderer&) override { values.push_back(-1.0); }
    void exportSlidesRendererDidUpdateProgress(ExportSlidesRenderer&, double progress) override { values.push_back(progress); }
    void exportSlidesRendererDidFinish(ExportSlidesRenderer&) override { values.push_back(2.0); }
    std::vector<double> values;
};

TEST(ExportOperation, ReportsTheShareDoneAfterEachPage)
{
    QString text;
    for (int i = 1; i <= 10; ++i)
        text += QStringLiteral("# Slide %1\n\n---\n\n").arg(i);
    // Each round ends in a separator. The six characters cut here are the last "\n---\n\n", so the
    // text ends with the tenth heading and no separator follows it.
    text.chop(6);
    const auto presentation = presentationOfText(text);
    ASSERT_EQ(presentation->numberOfSlides(), 10u);
    QTemporaryDir folder;
    ProgressRecorder progress;
    ExportOperation operation(*presentation, ExportOptions(), folder.filePath(QStringLiteral("ten.pdf")), &progress);
    ASSERT_TRUE(operation.run().ok());
    // Ten pages give ten updates, from 0/10 to 9/10. No update says 1.0: the finish call, recorded
    // as 2.0, marks the end.
    const std::vector<double> expected = {-1.0, 0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 2.0};
    ASSERT_EQ(progress.values.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(progress.values[i], expected[i], 1e-12) << i;
}

TEST(ExportOperation, StoppedBetweenPagesLeavesNothingBehind)
{
    const auto presentation = exportFixture();
    QTemporaryDir folder;
    for (const ExportType type : {ExportType::PDF, ExportType::PNG}) {
        // The folder "made" does not exist yet, so the export has to create it. The PDF
        // destination names a file, while the picture destination names a folder that will hold
        // the pages.
        const QString destination = folder.filePath(type == ExportType::PDF ? QStringLiteral("made/talk.pdf") : QStringLiteral("made/images"));
        int asked = 0;
        ExportOperation operation(*presentation, ExportOptions(false, false, type), destination);
        // Answers no twice and yes the third time. The count of exactly 3 below also shows that
        // the export does not ask again once it has been told to stop.
        operation.setCancellationCheck([&] { return ++asked > 2; });
        EXPECT_EQ(operation.run().status, ExportResult::Status::Cancelled);
        EXPECT_EQ(asked, 3);
        // An empty listing means that "made" itself is gone, along with any partial output.
        EXPECT_TRUE(entriesOf(folder.path()).isEmpty()) << entriesOf(folder.path()).join(QLatin1Char(' ')).toStdString();
    }
}

TEST(ExportOperation, FailuresAreReportedAndLeaveNothingOfTheirOwn)
{
    // Permission bits do not hold back the superuser, so the export would succeed there and the
    // test would fail for no good reason.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write into read-only folders";
    const auto presentation = exportFixture();
    QTemporaryDir folder;
    const QString locked = folder.filePath(QStringLiteral("locked"));
    QDir().mkpath(locked);
    // Stands for a page from an earlier export, under the name the first picture would take. It
    // has to be there before the folder loses its write permission.
    QFile earlier(QDir(locked).filePath(QStringLiteral("1.png")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    ::chmod(QFile::encodeName(locked).constData(), 0555);
    // One round writes a PDF into the locked folder, the other uses that folder as the place for
    // pictures. The ending of the destination picks the type.
    for (const QString& destination : {QDir(locked).filePath(QStringLiteral("talk.pdf")), locked}) {
        const ExportResult result = ExportOperation(*presentation, ExportOptions(false, false, destination.endsWith(QLatin1String(".pdf")) ? ExportType::PDF : ExportType::PNG), destination).run();
        // The checks in this loop must not end the test early: the folder gets its write
        // permission back only after the loop, and without it the temporary folder could not be
        // cleaned up.
        EXPECT_EQ(result.status, ExportResult::Status::Failed);
        EXPECT_FALSE(result.reason.isEmpty());
        EXPECT_EQ(entriesOf(locked), QStringList{QStringLiteral("1.png")});
    }
    ::chmod(QFile::encodeName(locked).constData(), 0755);
}

TEST(ExportOperation, SomethingInTheWayOfTheDestinationFailsAndMakesNoFolder)
{
    const auto presentation = exportFixture();
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("plain-file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QDir().mkpath(folder.filePath(QStringLiteral("a-folder.pdf")));
    // The JPEG case puts a file exactly where the folder of pictures should be, while the first
    // two need a folder beneath that file.
    const std::pair<QString, ExportType> cases[] = {
        {folder.filePath(QStringLiteral("plain-file/sub/talk.pdf")), ExportType::PDF}, // a file where a folder should be
        {folder.filePath(QStringLiteral("plain-file/images")), ExportType::PNG},
        {folder.filePath(QStringLiteral("plain-file")), ExportType::JPEG},
        {folder.filePath(QStringLiteral("a-folder.pdf")), ExportType::PDF}, // a folder where the PDF should be
    };
    for (const auto& [destination, type] : cases) {
        const ExportResult result = ExportOperation(*presentation, ExportOptions(false, false, type), destination).run();
        EXPECT_EQ(result.status, ExportResult::Status::Failed) << destination.toStdString();
        // The same two entries must remain after each case, in name order, so a case cannot
        // disturb the ones after it.
        EXPECT_EQ(entriesOf(folder.path()), (QStringList{QStringLiteral("a-folder.pdf"), QStringLiteral("plain-file")}));
        EXPECT_TRUE(entriesOf(folder.filePath(QStringLiteral("a-folder.pdf"))).isEmpty());
    }
}

// A missing file yields a text that no test expects, so it cannot be mistaken for an empty one.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Replaces what the file held. The file is closed when the function returns, so the bytes are
// there for whatever reads them next. A failed open ends only this helper, not the test that
// called it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(ExportOperation, ALinkAtTheOutputIsReplacedAndWhatItPointsToIsKept)
{
    const auto presentation = exportFixture();
    QTemporaryDir folder;
    const QString secret = folder.filePath(QStringLiteral("private.txt"));
    writeFile(secret, "not a PDF");
    const struct {
        ExportType type;
        QString link; // planted at the output's name
    } cases[] = {
        {ExportType::PDF, folder.filePath(QStringLiteral("talk.pdf"))},
        {ExportType::PNG, folder.filePath(QStringLiteral("images/1.png"))},
    };
    // The folder must exist before a link can be planted in it. Pictures are named by page number
    // from 1, so the link sits where the first page goes.
    QDir().mkpath(folder.filePath(QStringLiteral("images")));
    for (const auto& [type, link] : cases) {
        SCOPED_TRACE(link.toStdString());
        ASSERT_TRUE(QFile::link(secret, link));
        const QString destination = type == ExportType::PDF ? link : folder.filePath(QStringLiteral("images"));
        const ExportResult result = ExportOperation(*presentation, ExportOptions(false, false, type), destination).run();
        ASSERT_TRUE(result.ok()) << result.message().toStdString();
        // Writing through the link would leave it a link and overwrite private.txt. The output has
        // to take the link's place instead.
        EXPECT_FALSE(QFileInfo(link).isSymLink());
        // The first bytes show that a real PDF or PNG now stands at the name, not just that the
        // link was removed.
        EXPECT_TRUE(contentsOf(link).startsWith(type == ExportType::PDF ? QByteArray("%PDF") : QByteArray("\x89PNG")));
        EXPECT_EQ(contentsOf(secret), QByteArray("not a PDF"));
    }
}

TEST(ExportOperation, AStoppedExportLeavesWhatOthersPutInTheFoldersItMade)
{
    const auto presentation = exportFixture();
    QTemporaryDir folder;
    for (const ExportType type : {ExportType::PDF, ExportType::PNG}) {
        const QString made = folder.filePath(type == ExportType::PDF ? QStringLiteral("made-pdf") : QStringLiteral("made-png"));
        const QString destination = type == ExportType::PDF ? made + QStringLiteral("/deeper/talk.pdf") : made + QStringLiteral("/images");
        const QString notes = made + QStringLiteral("/notes.txt");
        ExportOperation operation(*presentation, ExportOptions(false, false, type), destination);
        // While the export runs, someone saves a file into a folder it made.
        int asked = 0;
        // By the second question the folder "made" must already exist, or the note could not be
        // written. The third question then stops the export.
        operation.setCancellationCheck([&] {
            if (++asked == 2)
                writeFile(notes, "mine");
            return asked > 2;
        });
        EXPECT_EQ(operation.run().status, ExportResult::Status::Cancelled);
        EXPECT_EQ(contentsOf(notes), QByteArray("mine"));
        // The export's own folders that held nothing else are gone.
        EXPECT_EQ(entriesOf(made), QStringList{QStringLiteral("notes.txt")});
    }
}

TEST(ExportOperation, AFolderInTheWayOfAPageChangesNoEarlierPage)
{
    const auto presentation = exportFixture();
    QTemporaryDir folder;
    const QString images = folder.filePath(QStringLiteral("images"));
    // This creates "images" as well. A folder cannot be replaced by a picture, so page 2 is bound
    // to fail although nothing blocks page 1.
    QDir().mkpath(images + QStringLiteral("/2.png"));
    writeFile(images + QStringLiteral("/1.png"), "an earlier page");
    const ExportResult result = ExportOperation(*presentation, ExportOptions(false, false, ExportType::PNG), images).run();
    EXPECT_EQ(result.status, ExportResult::Status::Failed);
    EXPECT_EQ(result.reason, QStringLiteral("a folder is in the way"));
    EXPECT_TRUE(result.path.endsWith(QLatin1String("/2.png"))) << result.path.toStdString();
    EXPECT_EQ(contentsOf(images + QStringLiteral("/1.png")), QByteArray("an earlier page"));
    // The listing rules out pages 3 and 4 as well as any temporary file: the pictures appear all
    // together or not at all.
    EXPECT_EQ(entriesOf(images), (QStringList{QStringLiteral("1.png"), QStringLiteral("2.png")}));
}

// Says, once every page is drawn, that a stop is wanted from the next
// question on: a signal that arrives while the document is being finished.
class StopWhileFinishing : public ExportSlidesRendererDelegate {
public:
    void exportSlidesRendererWillBeginExport(ExportSlidesRenderer&) override { }
    void exportSlidesRendererDidUpdateProgress(ExportSlidesRenderer&, double) override { }
    void exportSlidesRendererDidFinish(ExportSlidesRenderer&) override { pagesDone = true; }
    bool isCancelled()
    {
        // The question asked right after the last page still hears no stop.
        return pagesDone && ++askedAfterPages > 1;
    }
    bool pagesDone = false;
    int askedAfterPages = 0;
};

TEST(ExportOperation, AStopWhileTheDocumentIsFinishedKeepsTheEarlierOutput)
{
    const auto presentation = exportFixture();
    QTemporaryDir folder;
    // PDF has to come first: its check lists the temporary folder itself, where the "images"
    // folder of the other round would show up as an extra entry.
    for (const ExportType type : {ExportType::PDF, ExportType::PNG}) {
        SCOPED_TRACE(int(type));
        const QString destination = folder.filePath(type == ExportType::PDF ? QStringLiteral("talk.pdf") : QStringLiteral("images"));
        const QString earlier = type == ExportType::PDF ? destination : destination + QStringLiteral("/1.png");
        QDir().mkpath(QFileInfo(earlier).path());
        writeFile(earlier, "the earlier export");
        StopWhileFinishing stop;
        ExportOperation operation(*presentation, ExportOptions(false, false, type), destination, &stop);
        operation.setCancellationCheck([&] { return stop.isCancelled(); });
        EXPECT_EQ(operation.run().status, ExportResult::Status::Cancelled);
        EXPECT_EQ(contentsOf(earlier), QByteArray("the earlier export"));
        EXPECT_EQ(entriesOf(QFileInfo(earlier).path()), QStringList{QFileInfo(earlier).fileName()});
    }
}

TEST(ExportOperation, TypesWithoutAWriterWriteNothing)
{
    // The cast makes a value that has no writer. The lookup answers null, and the operation has to
    // turn that into a failed result.
    EXPECT_EQ(slidesFileWriterForOptions(ExportOptions(false, false, ExportType(7))), nullptr);
    const auto presentation = exportFixture();
    QTemporaryDir folder;
    const ExportResult result = ExportOperation(*presentation, ExportOptions(false, false, ExportType(7)), folder.filePath(QStringLiteral("x"))).run();
    EXPECT_EQ(result.status, ExportResult::Status::Failed);
    EXPECT_TRUE(entriesOf(folder.path()).isEmpty());
}

TEST(PresenterNotesBlock, LongNotesShrinkUniformlyToEndAtTheAreasBottom)
{
    // The "^ " starts the presenter notes. The sentence has 21 characters, so 400 of them make
    // 8,400, far too many for the area at full size.
    const auto presentation = presentationOfText(QStringLiteral("# A\n\n^ ") + QStringLiteral("Many words of notes. ").repeated(400));
    const SlidePtr slide = presentation->slideAtIndex(0);
    const QRectF area(20, 720, 1240, 720);
    PresenterNotesBlock notes(presenterNotesWithDisplayMode(*slide, SlideDisplayMode::Export));
    notes.fitInto(area);
    EXPECT_LT(notes.contentScale(), 1.0);
    EXPECT_GT(notes.contentScale(), 0.1);
    // The top may lie up to one unit above the area, at 719, but the bottom must match exactly:
    // 720 + 720 = 1440.
    EXPECT_GE(notes.frame().top(), area.top() - 1.0);
    EXPECT_EQ(notes.frame().bottom(), area.bottom());
    EXPECT_EQ(notes.frame().left(), area.left());

    PresenterNotesBlock shortNotes(presenterNotesWithDisplayMode(*exportFixture()->slideAtIndex(0), SlideDisplayMode::Export));
    shortNotes.fitInto(area);
    // Short notes are never enlarged to fill the area. They keep scale 1 and sit at its bottom, so
    // with a height under 200 their top lies below 1240.
    EXPECT_EQ(shortNotes.contentScale(), 1.0);
    EXPECT_EQ(shortNotes.frame().bottom(), area.bottom());
    EXPECT_LT(shortNotes.frame().height(), 200);
}

} // namespace
