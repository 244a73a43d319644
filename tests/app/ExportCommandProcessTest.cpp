// The program run as a person runs it: the exit status of each way an
// export can go wrong, with the talk's bytes, time and attributes untouched
// and no temporary file left; a stop by SIGINT; the progress line, which
// shows on a terminal only; and the example talk exported whole. Beside it
// the other commands that write (slide-pdf, the dump's render) under the
// same rules: never through a link, never over the talk, a file-size limit
// reported, and talks refused with the export's own words.
#include "common/EventLoop.h"
#include "document/PdfInspection.h"
#include "foundation/ExtendedAttributes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sm;
using namespace sm::test;

namespace {

const QString program = QStringLiteral(SLIDEMILL_PROGRAM);
const QString fixture = QStringLiteral(SLIDEMILL_SOURCE_DIR "/tests/document/data/export-fixture.md");

// A crash or a killing signal leaves status at -1, which no row below expects, so such an end
// can't pass for one of the program's own exit codes.
struct ProgramRun {
    int status = -1;
    QString out;
    QString err;
};

const QString dumpProgram = QStringLiteral(SLIDEMILL_DUMP_PROGRAM);

// Runs an executable to its end and gathers both output streams. The defaults are two minutes and
// no file-size limit. A limit is given in bytes and counts for regular files only, so the pipes
// that carry stdout and stderr back are not cut by it.
ProgramRun runProgram(const QString& executable, const QStringList& arguments, int timeoutMs = 120000, rlim_t fileSizeLimit = RLIM_INFINITY)
{
    QProcess process;
    if (fileSizeLimit != RLIM_INFINITY) {
        // As `ulimit -f` would: for the program only, set after the fork.
        process.setChildProcessModifier([fileSizeLimit] {
            // Soft and hard limit are the same, so the program cannot raise its own. When a write
            // passes the limit the kernel sends SIGXFSZ, which by default ends the process; the
            // write fails with EFBIG only if that signal is ignored or handled. The rows that
            // expect status 4 therefore also show that the program outlives the signal and gets to
            // its message.
            const struct rlimit limit {
                fileSizeLimit, fileSizeLimit
            };
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.start(executable, arguments);
    process.waitForFinished(timeoutMs);
    // The exit code means something only after a normal exit, so the exit status is asked first.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// What must not change about the talk.
struct Snapshot {
    QByteArray bytes;
    // Nanoseconds, so that rewriting the same bytes within the same second still shows as a
    // change.
    qint64 modifiedNs = 0;
    QStringList attributes;

    // Only reads the talk, which leaves its modification time and attributes alone, so taking a
    // second snapshot does not spoil the comparison with the first.
    static Snapshot of(const QString& path)
    {
        Snapshot s;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        s.bytes = file.readAll();
        struct stat info { };
        ::stat(QFile::encodeName(path).constData(), &info);
        // Seconds and the rest are joined into one number: 5 s and 7 ns give 5,000,000,007. The
        // cast to 64 bits comes before the multiplication, so the product cannot overflow a
        // narrower type.
        s.modifiedNs = qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
        // An attribute becomes one "name=value" string, so a changed value shows as well as one
        // added or removed. One that is listed but gives no value counts as empty.
        for (const QString& name : ExtendedAttributes::list(path))
            s.attributes << name + QLatin1Char('=') + QString::fromUtf8(ExtendedAttributes::read(path, name).value_or(QByteArray()));
        return s;
    }
    // Compares bytes, time and attributes member by member; a field added to the struct joins the
    // comparison by itself.
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// Creates or replaces a file and hands its path back, so that a call can initialise the path's
// variable. The file is closed on return, so the bytes are there before a program is started on
// it. The check is an EXPECT because gtest's ASSERT macros need a function that returns void.
QString writeTalk(const QString& path, const QByteArray& text)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    return path;
}

// The separator stands between slides and not after the last one: a count of 2 gives a single
// "---" and two slides, with no empty third one. Tests look for the count in the progress line.
QByteArray manySlides(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "# Slide " + QByteArray::number(i) + "\n\n- a point\n- another point\n\n" + (i < count ? "---\n\n" : "");
    return text;
}

// Names starting with a dot, which is how the export's unfinished work is recognised. A folder
// that does not exist gives an empty list, so this can be polled before the program has created
// its output.
QStringList hiddenEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Hidden | QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).filter(QRegularExpression(QStringLiteral("^\\.")));
}

// Gives a test its own temporary folder with a copy of the fixture talk. The export writes beside
// its input, so working on the copy keeps results out of the source tree and out of the next test.
class ExportProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::copy(fixture, m_folder.filePath(QStringLiteral("talk.md")));
        m_talk = m_folder.filePath(QStringLiteral("talk.md"));
        // An attribute the program remembers; file systems without user
        // attributes simply have none, which must stay so.
        ExtendedAttributes::write(m_talk, QStringLiteral("user.zid.ozodoreduzod.Theme"), "work");
    }

    QTemporaryDir m_folder;
    QString m_talk;
};

// The rows share one folder. After a run the talk's snapshot and the folder's listing must equal
// those taken before the first row, so a leftover from one row fails that row and the later ones.
TEST_F(ExportProcess, EveryFailureHasItsExitStatusAndLeavesTheTalkAndFoldersAsTheyWere)
{
    // A plain file used as a folder: "plain/talk.pdf" cannot be created under it, whatever the
    // permissions.
    const QString plainFile = writeTalk(m_folder.filePath(QStringLiteral("plain")), "not a folder");
    QDir().mkpath(m_folder.filePath(QStringLiteral("folder.pdf")));
    const QString broken = m_folder.filePath(QStringLiteral("Broken.smtheme"));
    QDir().mkpath(broken);
    // The stylesheet breaks off in the middle of a value, so the package exists but fails while it
    // is read. That sets it apart from an unknown theme name.
    writeTalk(broken + QStringLiteral("/stylesheet.smstyle"), "stylesheet { textColor = \n");
    // Other names of the talk: a link, a second hard link, and a link named
    // as the dump names its first picture.
    const QString linkToTalk = m_folder.filePath(QStringLiteral("talk-link.pdf"));
    // On Unix this is a symbolic link, which resolving the path leads back to the talk. The hard
    // link below has no target to resolve; only device and inode number show that it is the same
    // file.
    QFile::link(m_talk, linkToTalk);
    const QString secondName = m_folder.filePath(QStringLiteral("second-name.pdf"));
    ::link(QFile::encodeName(m_talk).constData(), QFile::encodeName(secondName).constData());
    // For the row with --all, where OUT is the folder: OUT itself is not the talk, but the first
    // picture's name in it leads there. A check of the OUT argument alone would miss this.
    QFile::link(m_talk, m_folder.filePath(QStringLiteral("slide-01.png")));

    struct Row {
        const char* name;
        QString executable;
        QStringList arguments;
        // The rows show the scheme: 2 for arguments that cannot be accepted, 3 for a talk or theme
        // that cannot be loaded, 4 for output that cannot be written.
        int status;
        const char* message;
        // In bytes, and below the size of what the row's command writes; with a larger value the
        // command would succeed and the row would fail.
        rlim_t fileSizeLimit = RLIM_INFINITY;
    } rows[] = {
        {"missing FILE", program, {"export", m_folder.filePath(QStringLiteral("absent.md"))}, 3, "absent.md"},
        {"a file where OUT's folder should be", program, {"export", m_talk, "-o", plainFile + QStringLiteral("/talk.pdf")}, 4, "plain"},
        {"PDF OUT an existing folder", program, {"export", m_talk, "--pdf", "-o", m_folder.filePath(QStringLiteral("folder.pdf"))}, 4, "folder"},
        {"file-size limit, images", program, {"export", m_talk, "--images", "jpeg", "--scale", "2", "-o", m_folder.filePath(QStringLiteral("big"))}, 4, "file too large", 20000},
        {"file-size limit, PDF", program, {"export", m_talk, "-o", m_folder.filePath(QStringLiteral("big.pdf"))}, 4, "big.pdf: file too large", 8000},
        {"file-size limit, slide-pdf", program, {"slide-pdf", m_talk, "0", "-o", m_folder.filePath(QStringLiteral("big.pdf"))}, 4, "big.pdf: file too large", 3000},
        {"file-size limit, dump PNG", dumpProgram, {"render", m_talk, "-o", m_folder.filePath(QStringLiteral("big.png"))}, 4, "big.png: file too large", 3000},
        {"file-size limit, dump PDF", dumpProgram, {"render", m_talk, "-o", m_folder.filePath(QStringLiteral("big.pdf"))}, 4, "big.pdf: file too large", 3000},
        {"broken package", program, {"export", m_talk, "--theme", broken}, 3, "cannot load the theme package"},
        {"unknown theme", program, {"export", m_talk, "--theme", "nosuchtheme"}, 3, "the themes are"},
        {"unknown scheme", program, {"export", m_talk, "--theme", "work:nosuchscheme"}, 3, "its schemes are"},
        {"--format gif", program, {"export", m_talk, "--format", "gif"}, 2, "unknown format"},
        {"OUT is FILE", program, {"export", m_talk, "--pdf", "-o", m_talk}, 2, "talk itself"},
        {"OUT is a second name of FILE", program, {"export", m_talk, "-o", secondName}, 2, "talk itself"},
        {"slide-pdf OUT is FILE", program, {"slide-pdf", m_talk, "0", "-o", m_talk}, 2, "talk itself"},
        {"slide-pdf OUT links to FILE", program, {"slide-pdf", m_talk, "0", "-o", linkToTalk}, 2, "talk itself"},
        {"slide-pdf OUT is a second name of FILE", program, {"slide-pdf", m_talk, "0", "-o", secondName}, 2, "talk itself"},
        {"dump render OUT is FILE", dumpProgram, {"render", m_talk, "-o", m_talk}, 2, "talk itself"},
        {"dump render OUT links to FILE", dumpProgram, {"render", m_talk, "--all", "-o", m_folder.path()}, 2, "talk itself"},
        {"dump render PDF OUT links to FILE", dumpProgram, {"render", m_talk, "-o", linkToTalk}, 2, "talk itself"},
    };
    // Taken after the links and helper files exist, so that setting up the test does not count as
    // a change.
    const Snapshot before = Snapshot::of(m_talk);
    // Hidden names are included, so a temporary file left behind makes the lists differ. entryList
    // sorts by name, which makes two listings comparable directly.
    const QStringList entries = QDir(m_folder.path()).entryList(QDir::Hidden | QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProgramRun run = runProgram(row.executable, row.arguments, 120000, row.fileSizeLimit);
        EXPECT_EQ(run.status, row.status) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(row.message))) << run.err.toStdString();
        // Errors belong on stderr; a script that reads stdout must get nothing from a failed run.
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(Snapshot::of(m_talk) == before);
        EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Hidden | QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), entries);
        // The listing above names this folder but does not look inside it, so something written
        // into it needs its own check.
        EXPECT_TRUE(QDir(m_folder.filePath(QStringLiteral("folder.pdf"))).isEmpty());
    }
}

// Writing through the link would change the file it points at. The output must take the link's
// place instead, so the checks are on both ends: the target's text, and what now stands at the
// output name.
TEST_F(ExportProcess, ALinkAtThePdfOutputIsReplacedAndItsTargetKept)
{
    // Planted by someone else in a shared folder: it points at a file of ours.
    const QString precious = writeTalk(m_folder.filePath(QStringLiteral("private.txt")), "my own notes");
    ::chmod(QFile::encodeName(precious).constData(), 0600);
    const struct {
        const char* name;
        QStringList arguments;
    } rows[] = {
        {"export", {"export", m_talk, "-o", m_folder.filePath(QStringLiteral("talk.pdf"))}},
        {"slide-pdf", {"slide-pdf", m_talk, "1", "-o", m_folder.filePath(QStringLiteral("talk.pdf"))}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The second row would find the PDF of the first, and QFile::link fails when the name is
        // taken. Removing a link removes the name and not its target; on the first row there is
        // nothing to remove, and the result is ignored.
        QFile::remove(m_folder.filePath(QStringLiteral("talk.pdf")));
        ASSERT_TRUE(QFile::link(precious, m_folder.filePath(QStringLiteral("talk.pdf"))));
        const ProgramRun run = runProgram(program, row.arguments);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        QFile target(precious);
        ASSERT_TRUE(target.open(QIODevice::ReadOnly));
        EXPECT_EQ(target.readAll(), QByteArray("my own notes"));
        EXPECT_FALSE(QFileInfo(m_folder.filePath(QStringLiteral("talk.pdf"))).isSymLink());
        // The fixture has four slides and slide-pdf writes one of them. The name is compared as a
        // std::string because comparing two char pointers would compare addresses.
        EXPECT_EQ(pdfPageSizes(m_folder.filePath(QStringLiteral("talk.pdf"))).size(), row.name == std::string("export") ? 4u : 1u);
        EXPECT_TRUE(hiddenEntries(m_folder.path()).isEmpty()) << hiddenEntries(m_folder.path()).join(QLatin1Char(' ')).toStdString();
    }
}

// Opening a FIFO for reading blocks until somebody opens it for writing, and /dev/zero never comes
// to an end. A picture must therefore be known as a regular file before it is read.
TEST_F(ExportProcess, APictureThatIsAFifoOrADeviceIsAPlaceholderWithItsReason)
{
    const QString fifo = m_folder.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), m_folder.filePath(QStringLiteral("zero.png"))));
    const QString talk = writeTalk(m_folder.filePath(QStringLiteral("pictures.md")), "# Pictures\n\n![](pipe.png)\n\n---\n\n![](zero.png)\n");
    QElapsedTimer clock;
    clock.start();
    // Three times work together: assets get 5 s, a good run must end within 15 s, and the run is
    // given up after 20 s. A blocked program thus lasts past the 15 s bound and fails the test
    // instead of hanging it.
    const ProgramRun run = runProgram(program, {"export", talk, "--asset-timeout", "5", "-o", m_folder.filePath(QStringLiteral("pictures.pdf"))}, 20000);
    // Had it waited on the FIFO, it would still be waiting.
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    for (const char* name : {"pipe.png", "zero.png"}) {
        // The first stderr line that names the picture; with no such line value(0) is an empty
        // string, and the checks below fail without reading past the list. Both phrases must stand
        // on this one line, so that the reason belongs to this picture.
        const QString line = run.err.split(QLatin1Char('\n')).filter(QLatin1String(name)).value(0);
        EXPECT_TRUE(line.contains(QLatin1String("not a regular file")) && line.contains(QLatin1String("placeholder"))) << run.err.toStdString();
    }
    EXPECT_EQ(pdfPageSizes(m_folder.filePath(QStringLiteral("pictures.pdf"))).size(), 2u);
}

// The export's message is taken as the standard: its text after the command prefix must return
// unchanged behind the dump's own prefix, for three dump commands and four kinds of unreadable
// talk.
TEST_F(ExportProcess, TheDumpRefusesTalksInTheExportsOwnWords)
{
    const QString fifo = m_folder.filePath(QStringLiteral("fifo.md"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = m_folder.filePath(QStringLiteral("zero.md"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString large = m_folder.filePath(QStringLiteral("large.md"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Makes a file of 17 MiB (17,825,792 bytes) without writing its contents, so the size
        // alone is what gets it refused.
        ASSERT_TRUE(file.resize(17 * 1024 * 1024));
    }
    // The byte E9 is an accented e in Latin-1. In UTF-8 it opens a three-byte sequence, and the
    // line break after it cannot continue one, so the text is not valid UTF-8.
    const QString latin1 = writeTalk(m_folder.filePath(QStringLiteral("latin1.md")), "# Caf\xe9\n");
    for (const QString& talk : {fifo, zero, large, latin1}) {
        SCOPED_TRACE(talk.toStdString());
        const ProgramRun exported = runProgram(program, {"export", talk}, 20000);
        ASSERT_EQ(exported.status, 3) << exported.err.toStdString();
        // Section 1 is what follows the prefix: "slidemill export: X" gives "X". Without the
        // prefix it is empty, which the next line catches before empty words are compared.
        const QString words = exported.err.trimmed().section(QStringLiteral("slidemill export: "), 1);
        ASSERT_FALSE(words.isEmpty());
        for (const char* command : {"deck", "markdown", "render"}) {
            QStringList arguments{QString::fromLatin1(command), talk};
            if (std::string(command) == "render")
                arguments << QStringLiteral("-o") << m_folder.filePath(QStringLiteral("out.png"));
            const ProgramRun dumped = runProgram(dumpProgram, arguments, 20000);
            EXPECT_NE(dumped.status, 0) << command;
            // Both values go in with one arg call. Chained calls would search the first result
            // again and could replace a "%" sequence that came in with the words.
            EXPECT_EQ(dumped.err.trimmed(), QStringLiteral("slidemill-dump %1: %2").arg(QLatin1String(command), words));
        }
    }
}

TEST_F(ExportProcess, WritesBesideTheTalkAndSaysSo)
{
    // One snapshot from before both exports; it is compared after the second, so it covers the PDF
    // and the images together.
    const Snapshot before = Snapshot::of(m_talk);
    const ProgramRun pdf = runProgram(program, {"export", m_talk});
    EXPECT_EQ(pdf.status, 0) << pdf.err.toStdString();
    // The whole of stdout is compared, so a second line there would fail too. Without -o the
    // output takes the talk's name with the ending .pdf.
    EXPECT_EQ(pdf.out, QStringLiteral("Wrote %1 (4 pages)\n").arg(m_folder.filePath(QStringLiteral("talk.pdf"))));
    EXPECT_EQ(pdfPageSizes(m_folder.filePath(QStringLiteral("talk.pdf"))).size(), 4u);
    // The two links that cannot stay are named, once each.
    EXPECT_EQ(pdf.err.count(QLatin1String("#nowhere")), 1) << pdf.err.toStdString();
    EXPECT_EQ(pdf.err.count(QLatin1String("notes.md")), 1) << pdf.err.toStdString();

    // With --build-steps the fixture's four slides become seven pages, three more than the four of
    // the PDF above. Without -o the pictures go into a folder named after the talk, here "talk".
    const ProgramRun images = runProgram(program, {"export", m_talk, "--images", "png", "--build-steps"});
    EXPECT_EQ(images.status, 0) << images.err.toStdString();
    EXPECT_TRUE(images.out.contains(QLatin1String("(7 pages)")));
    EXPECT_EQ(QDir(m_folder.filePath(QStringLiteral("talk"))).entryList(QDir::Files).size(), 7);
    EXPECT_TRUE(Snapshot::of(m_talk) == before);
    EXPECT_TRUE(hiddenEntries(m_folder.path()).isEmpty());
}

TEST_F(ExportProcess, InterruptStopsTheExportAndLeavesNothing)
{
    const QString talk = writeTalk(m_folder.filePath(QStringLiteral("long.md")), manySlides(300));
    const QString output = m_folder.filePath(QStringLiteral("long"));
    // Started here and not through runProgram, which blocks until the end: the signal needs the
    // process id while the program is still at work.
    QProcess process;
    process.start(program, {"export", talk, "--images", "png", "--scale", "4", "-o", output});
    ASSERT_TRUE(process.waitForStarted());
    // Until the export has begun its pages: the staging folder exists.
    ASSERT_TRUE(sm::test::waitUntil([&] { return !hiddenEntries(output).isEmpty(); }, 30'000))
        << "the export never began its pages";
    ::kill(pid_t(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(60000));
    // A process that SIGINT kills outright is reported as a crash. A normal exit shows that the
    // program caught the signal and ended by itself, with 130, the shell's convention of 128 plus
    // the signal number 2.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 130);
    // The output folder did not exist before the run, so it has to go along with the unfinished
    // pages in it.
    EXPECT_FALSE(QFileInfo::exists(output));
}

TEST_F(ExportProcess, ProgressLineShowsOnATerminalOnly)
{
    const QString talk = writeTalk(m_folder.filePath(QStringLiteral("long.md")), manySlides(300));
    const QString output = m_folder.filePath(QStringLiteral("long.pdf"));
    // Large images, so that the export outlasts the line's delay on a fast
    // machine too.
    const QString command = QStringLiteral("'%1' export '%2' --images png --scale 2 -o '%3'").arg(program, talk, m_folder.filePath(QStringLiteral("long")));
    // The script command runs its command in a pseudo-terminal, so the export finds a terminal
    // although the test reads a pipe. Whatever the export prints on either stream comes back as
    // script's stdout. The transcript goes to /dev/null. The command is one string for a shell,
    // hence the quotes around its paths.
    const ProgramRun onTerminal = runProgram(QStringLiteral("script"), {"-qc", command, "/dev/null"});
    EXPECT_TRUE(onTerminal.out.contains(QLatin1String(" of 300"))) << onTerminal.out.toStdString();
    // Carriage return and "erase to end of line": the progress line is wiped in place, so no rest
    // of it stays in front of later text.
    EXPECT_TRUE(onTerminal.out.contains(QLatin1String("\r\033[K")));
    EXPECT_TRUE(onTerminal.out.contains(QLatin1String("Wrote ")));

    // QProcess connects stdout and stderr to pipes, so the same talk must now leave neither a
    // count nor a carriage return on stderr.
    const ProgramRun piped = runProgram(program, {"export", talk, "-o", output});
    EXPECT_EQ(piped.status, 0);
    EXPECT_FALSE(piped.err.contains(QLatin1String(" of 300"))) << piped.err.toStdString();
    EXPECT_FALSE(piped.err.contains(QLatin1Char('\r')));
}

TEST(ExportWelcome, TheExampleTalkExportsInEveryForm)
{
    QTemporaryDir folder;
    const QString welcome = QStringLiteral(SLIDEMILL_SOURCE_DIR "/Slidemill/resources/examples/Welcome.md");
    const ProgramRun pdf = runProgram(program, {"export", welcome, "--notes", "--build-steps", "-o", folder.filePath(QStringLiteral("w.pdf"))});
    EXPECT_EQ(pdf.status, 0) << pdf.err.toStdString();
    const std::vector<QSizeF> sizes = pdfPageSizes(folder.filePath(QStringLiteral("w.pdf")));
    // The list slide counts for four pages, one more than its steps: 5 + 4 = 9.
    EXPECT_EQ(sizes.size(), 9u); // six slides, one of them a list of three steps
    // A slide is 1280 by 720; with --notes the page is twice as high, 720 + 720 = 1440. QSizeF
    // compares with a small tolerance, so rounding in the PDF does no harm.
    for (const QSizeF& size : sizes)
        EXPECT_EQ(size, QSizeF(1280, 1440));
}

// The libraries a run of the program loads, as the dynamic loader lists
// them, those opened later (plugins) included.
QStringList loadedLibraries(const QStringList& arguments)
{
    QProcess process;
    // Starts from the test's own environment and adds to it; an environment with the one variable
    // alone would drop settings the program needs to start.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Makes the glibc loader report the files it handles on stderr, mixed with what the program
    // itself prints there.
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(120000);
    QStringList libraries;
    // Takes the name up to the first space: "file=libQt6Gui.so.6 [0]; needed by ..." gives
    // "libQt6Gui.so.6". A library can appear more than once; the callers only ask whether it
    // appears.
    static const QRegularExpression loaded(QStringLiteral("file=(\\S+)"));
    for (const QString& line : QString::fromLocal8Bit(process.readAllStandardError()).split(QLatin1Char('\n')))
        if (const QRegularExpressionMatch match = loaded.match(line); match.hasMatch())
            libraries << match.captured(1);
    return libraries;
}

TEST_F(ExportProcess, ExportLoadsNeitherTheWidgetsNorTheWebEngine)
{
    const QStringList headless = loadedLibraries({"export", m_talk, "-o", m_folder.filePath(QStringLiteral("out.pdf"))});
    // An export that failed early might not have reached the code that loads more libraries, and
    // the checks for absence would then prove nothing.
    ASSERT_TRUE(QFile::exists(m_folder.filePath(QStringLiteral("out.pdf"))));
    // The export does need this library, so finding it shows that the loader's report was really
    // read.
    EXPECT_FALSE(headless.filter(QStringLiteral("libQt6Gui")).isEmpty()) << "the loader listed nothing: " << headless.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(headless.filter(QStringLiteral("libQt6WebEngine")).isEmpty()) << headless.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(headless.filter(QStringLiteral("libQt6Widgets")).isEmpty()) << headless.join(QLatin1Char(' ')).toStdString();

    // Opening a file is the window program's, with the widgets.
    const QStringList windowed = loadedLibraries({m_folder.filePath(QStringLiteral("missing.md"))});
    // The counterpart: the same method does find the widgets when they are loaded. The file is
    // missing, so the program ends by itself with status 1 and no window has to be closed.
    EXPECT_FALSE(windowed.filter(QStringLiteral("libQt6Widgets")).isEmpty()) << windowed.join(QLatin1Char(' ')).toStdString();
}

// Opening files: nothing that opens is an error the person is told about.
TEST(OpenFiles, NothingToOpenExitsOneWithAMessage)
{
    QTemporaryDir folder;
    const ProgramRun missing = runProgram(program, {folder.filePath(QStringLiteral("missing.md"))});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(folder.filePath(QStringLiteral("missing.md")) + QStringLiteral(": no such file"))) << missing.err.toStdString();

    // A folder exists but cannot be opened as a talk, so it has a message of its own instead of
    // "no such file".
    const ProgramRun folderOnly = runProgram(program, {folder.path()});
    EXPECT_EQ(folderOnly.status, 1);
    EXPECT_TRUE(folderOnly.err.contains(QStringLiteral(": not a file"))) << folderOnly.err.toStdString();

    // Without files the program shows its library (tested with the library).

    const ProgramRun features = runProgram(program, {"--features"});
    // Compared line by line, so a longer feature name that merely contains this one does not
    // count.
    EXPECT_TRUE(features.out.split(QLatin1Char('\n')).contains(QStringLiteral("slides-window"))) << features.out.toStdString();
}

} // namespace
