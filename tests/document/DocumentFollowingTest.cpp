// Following a presentation file through the ways editors save it, and through
// files that cannot be read.
#include "document/Document.h"

#include "analytics/Analytics.h"
#include "platform/UserDefaults.h"

#include "DocumentTestSupport.h"
#include "DocumentWindowRecorder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

using namespace sm;
using namespace sm::test;

namespace {

// Each version is one step from the one before: the second changes the slide at index 1, the third
// appends a slide at index 3. The tests rely on these indexes when they check the diffs.
const QByteArray Version1 = "# A\n\n---\n\n# B\n\n---\n\n# C\n";
const QByteArray Version2 = "# A\n\n---\n\n# B, edited\n\n---\n\n# C\n";
const QByteArray Version3 = "# A\n\n---\n\n# B, edited\n\n---\n\n# C\n\n---\n\n# D\n";

// Long enough for a burst to settle, a read to finish and an empty file's
// wait to pass, with room for a loaded machine.
constexpr int QuietTime = 400;

// A document that is already shown, read once and following its file, with a recorder in place of
// a window. Tests start from one recorded reload, so the first save they make is reload 2, at
// index 1 of the list.
class Following {
public:
    explicit Following(const PresentationFolder& folder)
        : folder(folder)
        , window(std::make_shared<DocumentWindowRecorder>())
        , document(folder.url())
    {
        DocumentWindowRecorder::show(document, window);
        document.read();
        document.followFile();
        // The first reload arrives on a later turn of the event loop. Waiting here keeps it from
        // being counted as the result of a test's save. A constructor cannot use ASSERT_TRUE,
        // which returns from the function, so a failure here lets the test go on.
        EXPECT_TRUE(waitUntil([&] { return window->reloads.size() == 1; }));
    }
    // Waits for the reloads to reach the count, then for quiet, so that a
    // reload too many shows.
    bool settleAt(std::size_t reloads)
    {
        // The wait also ends on an overshoot, which the equality below then turns into a failure
        // instead of a timeout.
        const bool reached = waitUntil([&] { return window->reloads.size() >= reloads; });
        spinEventLoop(QuietTime);
        return reached && window->reloads.size() == reloads;
    }
    // Looks through every recorded reload, not just the last, so an empty deck that was soon
    // replaced is found too.
    bool noEmptyDeckApplied() const
    {
        return std::none_of(window->reloads.begin(), window->reloads.end(),
                            [](const DocumentWindowRecorder::Reload& reload) { return reload.deck->numberOfSlides() == 0; });
    }

    // Only a reference: the folder must be declared before the guard and outlive it.
    const PresentationFolder& folder;
    std::shared_ptr<DocumentWindowRecorder> window;
    Document document;
};

// Uses the C function because it replaces an existing target, where QFile::rename refuses. A
// failed assertion leaves only this helper; the caller carries on.
void renameFile(const QString& from, const QString& to)
{
    ASSERT_EQ(std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
}

// The name serves both as the suffix of the test's name and, through PrintTo, as the printed form
// of the parameter.
struct SaveCase {
    const char* name;
    friend void PrintTo(const SaveCase& save, std::ostream* out) { *out << save.name; }
    // Saves Version2 over Version1.
    std::function<void(const PresentationFolder&)> save;
};

class SaveTable : public ::testing::TestWithParam<SaveCase> { };

TEST_P(SaveTable, EachSaveAppliesExactlyOneDeck)
{
    PresentationFolder folder;
    folder.write(Version1);
    Following following(folder);

    GetParam().save(folder);
    ASSERT_TRUE(following.settleAt(2)) << "reloads: " << following.window->reloads.size();
    // Index 0 holds the first load, so the save is at index 1.
    const DocumentWindowRecorder::Reload& reload = following.window->reloads[1];
    EXPECT_TRUE(showsText(*reload.deck, QString::fromUtf8(Version2)));
    // An edited slide has no identity of its own in the diff: it counts as one deleted and one
    // inserted at the same index.
    EXPECT_EQ(reload.diff.insertedIndexes(), std::vector<std::size_t>{1});
    EXPECT_EQ(reload.diff.deletedIndexes(), std::vector<std::size_t>{1});
    EXPECT_TRUE(following.noEmptyDeckApplied());
    EXPECT_TRUE(following.document.readProblem().isEmpty());

    // The file now at the path is still followed.
    folder.write(Version3);
    // After a save by renaming, the path holds a different file from the one first followed, so a
    // watch tied to the old file alone would miss this write.
    ASSERT_TRUE(following.settleAt(3));
    EXPECT_EQ(following.window->reloads[2].diff.insertedIndexes(), std::vector<std::size_t>{3});
    EXPECT_EQ(following.window->reloads[2].diff.deletedIndexes(), std::vector<std::size_t>{});
}

// Each function gets a folder whose file holds Version1 and must leave Version2 at the same path,
// whatever steps it takes between.
INSTANTIATE_TEST_SUITE_P(
    Document, SaveTable,
    ::testing::Values(
        SaveCase{"InPlace", [](const PresentationFolder& folder) { folder.write(Version2); }},
        // Written in place in two parts a few milliseconds apart, the file
        // open in between: its first part is never shown.
        SaveCase{"InPlaceInTwoParts",
                 [](const PresentationFolder& folder) {
                     QFile file(folder.path());
                     ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                     // Version2 has 32 bytes, so the first part is 16 and stops within the second
                     // heading, at "# B, e". Read at that moment, it would give a plausible deck
                     // of two slides, not an empty one.
                     const qsizetype half = Version2.size() / 2;
                     ASSERT_EQ(file.write(Version2.left(half)), half);
                     // Without the flush the first part could stay in QFile's buffer, and both
                     // parts would reach the file together.
                     ASSERT_TRUE(file.flush());
                     // Turning the event loop, instead of sleeping, gives the document its chance
                     // to react to the half-written file.
                     spinEventLoop(5);
                     ASSERT_EQ(file.write(Version2.mid(half)), Version2.size() - half);
                 }},
        SaveCase{"TruncateThenWrite",
                 [](const PresentationFolder& folder) {
                     folder.write({});
                     spinEventLoop(5);
                     folder.write(Version2);
                 }},
        SaveCase{"TruncateThenWriteAfterTheSettleTime",
                 [](const PresentationFolder& folder) {
                     folder.write({});
                     // The same steps as the case before, but the file stays empty for 40 ms
                     // instead of 5. The check for empty decks has to hold here too.
                     spinEventLoop(40);
                     folder.write(Version2);
                 }},
        SaveCase{"NewFileRenamedOver",
                 [](const PresentationFolder& folder) {
                     // The new text is written under another name in the same folder, so the
                     // rename swaps it in as one step and the path never lacks a file.
                     folder.write(Version2, QStringLiteral("talk.md.tmp"));
                     renameFile(folder.path(QStringLiteral("talk.md.tmp")), folder.path());
                 }},
        SaveCase{"BackupThenNewFile",
                 [](const PresentationFolder& folder) {
                     // Between this rename and the write the path has no file at all. The event
                     // loop does not turn there, and the test expects no problem to be left once
                     // the save is done.
                     renameFile(folder.path(), folder.path(QStringLiteral("talk.md~")));
                     folder.write(Version2);
                     QFile::remove(folder.path(QStringLiteral("talk.md~")));
                 }}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST(DocumentFollowing, DeletedThenRecreatedShowsTheMessageBetween)
{
    PresentationFolder folder;
    folder.write(Version1);
    Following following(folder);
    int problems = 0;
    // Counts the signals, where readProblem only tells the present state; a problem reported twice
    // would otherwise go unnoticed.
    QObject::connect(&following.document, &Document::readFailed, [&] { ++problems; });

    QFile::remove(folder.path());
    ASSERT_TRUE(waitUntil([&] { return !following.document.readProblem().isEmpty(); }));
    EXPECT_EQ(following.document.readProblem(), QStringLiteral("\u201Ctalk.md\u201D was deleted or moved; showing the last version read"));
    EXPECT_EQ(following.window->reloads.size(), 1u) << "the last deck stays";

    // Leaves the file missing a while longer before it comes back, so the two steps are not one
    // quick save.
    spinEventLoop(50);
    folder.write(Version2);
    // Two reloads in all: the first load and the recreated file. The deletion itself must add
    // none.
    ASSERT_TRUE(following.settleAt(2));
    EXPECT_TRUE(showsText(*following.window->reloads[1].deck, QString::fromUtf8(Version2)));
    EXPECT_TRUE(following.document.readProblem().isEmpty());
    // Still one: neither the wait nor the recovery reported a failure again.
    EXPECT_EQ(problems, 1);

    // A file moved away counts as missing too.
    renameFile(folder.path(), folder.path(QStringLiteral("elsewhere.md")));
    ASSERT_TRUE(waitUntil([&] { return !following.document.readProblem().isEmpty(); }));
    EXPECT_EQ(following.window->reloads.size(), 2u);
}

// Tells two kinds of nothing apart: readCount shows whether the file was read at all, the recorder
// whether a read led to a reload.
TEST(DocumentFollowing, AttributesPermissionsAndEqualBytesApplyNothing)
{
    PresentationFolder folder;
    folder.write(Version1);
    Following following(folder);
    const std::uint64_t reads = following.document.readCount();

    // Changing the mode and an extended attribute touches the file's metadata but not its bytes.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0600), 0);
    ExtendedAttributes::write(folder.path(), QStringLiteral("user.test"), "1");
    spinEventLoop(QuietTime);
    EXPECT_EQ(following.document.readCount(), reads) << "nothing the text depends on changed";

    // New bytes, same text: read, nothing applied.
    folder.write(Version1);
    // Asks for more reads, not exactly one more, since a single save may be noticed more than
    // once. The count of reloads is already 1, so settleAt then serves only to catch an extra one.
    ASSERT_TRUE(waitUntil([&] { return following.document.readCount() > reads; }));
    EXPECT_TRUE(following.settleAt(1));

    // Another file in the folder (an editor's swap file) reads nothing.
    const std::uint64_t before = following.document.readCount();
    folder.write("swap", QStringLiteral(".talk.md.swp"));
    spinEventLoop(QuietTime);
    EXPECT_EQ(following.document.readCount(), before);
}

// The file is not followed here: the reads are the ones asked for by hand, so their number and
// order are fixed.
TEST(DocumentFollowing, TwoReadsBeforeTheMainThreadTurnsApplyInOrder)
{
    PresentationFolder folder;
    folder.write(Version1);
    auto window = std::make_shared<DocumentWindowRecorder>();
    Document document(folder.url());
    DocumentWindowRecorder::show(document, window);
    document.read();
    ASSERT_TRUE(waitUntil([&] { return window->reloads.size() == 1; }));

    folder.write(Version2);
    document.reread();
    // Waits without turning the event loop, so the result is ready but not yet applied. It must
    // come before the next write; otherwise the first reread could already find Version3 in the
    // file.
    document.waitForPendingReads();
    folder.write(Version3);
    document.reread();
    document.waitForPendingReads();
    EXPECT_EQ(window->reloads.size(), 1u);

    ASSERT_TRUE(waitUntil([&] { return window->reloads.size() == 3; }));
    EXPECT_TRUE(showsText(*window->reloads[1].deck, QString::fromUtf8(Version2)));
    EXPECT_EQ(window->reloads[1].diff.insertedIndexes(), std::vector<std::size_t>{1});
    EXPECT_TRUE(showsText(*window->reloads[2].deck, QString::fromUtf8(Version3)));
    // Compared with Version2, only the slide at index 3 is new. Had the diff been made against the
    // deck still shown, Version1, the edited slide at index 1 would be in it too.
    EXPECT_EQ(window->reloads[2].diff.insertedIndexes(), std::vector<std::size_t>{3});
    // With both hand-offs done, the deck last read, the deck last applied and the one the window
    // got are the same.
    EXPECT_EQ(window->reloads.back().deck, document.slideDeck());
    EXPECT_EQ(document.appliedSlideDeck(), document.slideDeck());
}

// The usage events of one document.
class UpdateEvents : public AnalyticsService {
public:
    // Keeps the event and ignores its session and context, which the test does not look at.
    void logEvent(const AnalyticsEvent& event, const std::shared_ptr<const AnalyticsSession>&,
                  const AnalyticsContextProvider&) override
    {
        events.push_back(event);
    }
    std::vector<AnalyticsEvent> events;
};

TEST(DocumentFollowing, TheFirstHandOffComparesWithNoDeck)
{
    PresentationFolder folder;
    folder.write("theme: Simple\n\n# A\n\n---\n\n# B\n");
    // The settings live in the test's own folder, so what analytics stores there goes away with
    // it.
    UserDefaults settings(folder.path(QStringLiteral("settings.ini")));
    Analytics analytics(nullptr, &settings);
    const auto updates = std::make_shared<UpdateEvents>();
    analytics.registerService(updates);
    auto window = std::make_shared<DocumentWindowRecorder>();
    Document document(folder.url());
    document.setAnalytics(analytics);
    DocumentWindowRecorder::showWithoutPresentation(document, window);
    document.read();
    // Read on this thread, handed off on a later turn.
    EXPECT_EQ(document.slideDeck()->numberOfSlides(), 2u);
    EXPECT_TRUE(window->reloads.empty());
    EXPECT_FALSE(document.finishedInitialLoad());
    ASSERT_TRUE(waitUntil([&] { return window->reloads.size() == 1; }));
    const SlideDeckDiff& diff = window->reloads[0].diff;
    // No value differs from an empty list: there was no earlier deck to compare with, while an
    // empty list says that a comparison found nothing inserted.
    EXPECT_EQ(diff.insertedIndexes(), std::nullopt);
    EXPECT_TRUE(diff.slideDeckOptionsChanged());
    EXPECT_TRUE(diff.defaultThemeChanged());
    EXPECT_TRUE(document.finishedInitialLoad());
    EXPECT_EQ(document.contents(), QStringLiteral("theme: Simple\n\n# A\n\n---\n\n# B\n"));
    EXPECT_EQ(document.baseFilename(), QStringLiteral("talk"));
    // The first load counts as one update, although nothing came before it.
    ASSERT_EQ(updates->events.size(), 1u);
    EXPECT_EQ(updates->events[0].collection(), QStringLiteral("PresentationUpdate"));
    EXPECT_EQ(updates->events[0].name(), QStringLiteral("update"));
    EXPECT_EQ(updates->events[0].properties()->value(QStringLiteral("identifier")), QStringLiteral("unknown"));
}

// A file vim saves, with its defaults, outside /tmp (where it keeps no backup).
TEST(DocumentFollowing, RealVimSave)
{
    // The other cases imitate editors; this one runs a real one, and is skipped where there is
    // none.
    const QString vim = QStandardPaths::findExecutable(QStringLiteral("vim"));
    if (vim.isEmpty())
        GTEST_SKIP() << "vim is not installed";
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/vim-save-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("talk.md"));
    {
        // The block closes the file, and so writes out its buffer, before the document reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Version1);
    }
    auto window = std::make_shared<DocumentWindowRecorder>();
    Document document(QUrl::fromLocalFile(path));
    DocumentWindowRecorder::show(document, window);
    document.read();
    document.followFile();
    ASSERT_TRUE(waitUntil([&] { return window->reloads.size() == 1; }));

    QProcess editor;
    // Vim loads only its defaults, with no viminfo and no swap file, and runs silently in Ex mode.
    // The pattern ends at the line's end and matches just the second heading, which makes the text
    // exactly Version2.
    editor.start(vim, {"-u", "DEFAULTS", "-i", "NONE", "-n", "-es", "-c", "%s/# B$/# B, edited/", "-c", "wq", path});
    // This blocks the thread while vim runs, so its whole save is over before the event loop turns
    // again.
    ASSERT_TRUE(editor.waitForFinished(20000));
    ASSERT_EQ(editor.exitCode(), 0) << editor.readAllStandardError().toStdString();
    // The same check as settleAt, written out because the file is not in a PresentationFolder.
    ASSERT_TRUE(waitUntil([&] { return window->reloads.size() >= 2; }));
    spinEventLoop(QuietTime);
    ASSERT_EQ(window->reloads.size(), 2u);
    EXPECT_TRUE(showsText(*window->reloads[1].deck, QString::fromUtf8(Version2)));

    // A plain write in place shows that the document still follows the path after whatever vim did
    // to the file there.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Version3);
    file.close();
    ASSERT_TRUE(waitUntil([&] { return window->reloads.size() == 3; }));
}

} // namespace
