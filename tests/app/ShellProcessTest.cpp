// The program as people and editors run it: one running program per user
// that later starts hand their files and questions to, a socket left by a
// crash replaced, bad requests dropped, and the commands that need no
// running program.
#include "commands/InstanceRequest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>

using namespace sm;

namespace {

// The path comes from the build as a macro, so these tests start the built program as a separate
// process instead of calling its code.
const QString program = QStringLiteral(SLIDEMILL_PROGRAM);

// The outcome of one finished start. A status of -1 means the process crashed, and both texts are
// trimmed so that a test can compare them without the final line break.
struct ProgramRun {
    int status = -1;
    QString out;
    QString err;
};

class ShellProcessTest : public testing::Test {
protected:
    // Each test gets a runtime folder of its own through XDG_RUNTIME_DIR, so its socket meets
    // neither a program the developer has running nor the one of another test. The offscreen
    // platform lets windows open on a machine without a display.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        environment = QProcessEnvironment::systemEnvironment();
        QDir(folder.path()).mkdir(QStringLiteral("runtime"));
        // The XDG specification wants a runtime directory that its owner alone can use, which is
        // mode 0700.
        QFile::setPermissions(folder.filePath(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Three slides, numbered 0 to 2, with notes on slide 1 only. The tests below rely on this
        // count, on those notes and on the text offsets of the headings.
        a = write(QStringLiteral("a.md"), "# First\n\n---\n\n# Second\n\n^ notes of the second\n\n---\n\n# Third\n");
        b = write(QStringLiteral("b.md"), "# B\n");
    }
    // Only startFirst leaves a process behind. It is killed and waited for here, so that it is
    // gone before the folder it works in is removed.
    void TearDown() override
    {
        if (first.state() != QProcess::NotRunning) {
            first.kill();
            first.waitForFinished(5000);
        }
    }

    // Returns the full path, since the folder's path is absolute. The check is an EXPECT because a
    // fatal ASSERT can't be used in a function that returns a value.
    QString write(const QString& name, const QByteArray& text) const
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }
    // Has to be the path the program itself works out from XDG_RUNTIME_DIR: one test puts a dead
    // socket here, another talks to the running program through it.
    QString socketPath() const { return folder.filePath(QStringLiteral("runtime/slidemill.socket")); }

    // Starts the program once with the test's environment and blocks until it ends, for at most a
    // minute. It runs inside the test folder, which is why tests can pass bare names such as a.md.
    ProgramRun run(const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        process.start(program, arguments);
        process.waitForFinished(60000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(process.readAllStandardError()).trimmed()};
    }

    // Starts the first program on the file and waits until it answers.
    void startFirst(const QStringList& arguments)
    {
        first.setProcessEnvironment(environment);
        first.setWorkingDirectory(folder.path());
        first.start(program, arguments);
        // This only shows that the process was launched. It may not be listening yet, hence the
        // polling below.
        ASSERT_TRUE(first.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000) {
            // Asking for the floating window's state without "on" or "off" changes nothing, so it
            // can be repeated until a start gets its answer and exits with 0.
            if (run({QStringLiteral("floating-window")}).status == 0)
                return;
            QThread::msleep(100);
        }
        FAIL() << "the first program never answered: " << first.readAllStandardError().toStdString();
    }

    // Declared before the process, so it is destroyed after it. QTemporaryDir deletes the folder
    // and its contents at that point.
    QTemporaryDir folder;
    QProcessEnvironment environment;
    QString a;
    QString b;
    QProcess first;
};

TEST_F(ShellProcessTest, WithoutADisplayAWindowIsRefusedPlainlyAndExportIsNamed)
{
    // Nothing names a display, or the display named cannot be reached.
    for (const char* display : {"", ":97"}) {
        SCOPED_TRACE(display);
        // All three variables go, since the offscreen platform or a display inherited from the
        // developer's desktop would let the window open.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DISPLAY"));
        // The empty string leaves DISPLAY unset, which is the first case. With ":97" the variable
        // is set, but to a display that must not exist on the test machine.
        if (*display)
            environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        for (const QStringList& arguments : {QStringList{a}, QStringList{QStringLiteral("present"), a}}) {
            const ProgramRun shown = run(arguments);
            EXPECT_EQ(shown.status, 2) << shown.err.toStdString();
            EXPECT_TRUE(shown.err.contains(QLatin1String("needs a display"))) << shown.err.toStdString();
            EXPECT_TRUE(shown.err.contains(QLatin1String("slidemill export"))) << shown.err.toStdString();
            // Qt's own message about a platform plugin that fails to load suggests reinstalling
            // the application. Its absence shows that the program answered before Qt gave up.
            EXPECT_FALSE(shown.err.contains(QLatin1String("Reinstalling"))) << shown.err.toStdString();
        }
        // The commands that need no display still work.
        EXPECT_EQ(run({QStringLiteral("notes"), a}).status, 0);
    }
}

TEST_F(ShellProcessTest, HelpIsAskedForInThreeWays)
{
    for (const char* asking : {"--help", "-h", "help"}) {
        const ProgramRun help = run({QString::fromLatin1(asking)});
        EXPECT_EQ(help.status, 0) << asking;
        EXPECT_TRUE(help.out.startsWith(QLatin1String("usage: slidemill"))) << asking << help.out.toStdString();
    }
}

TEST_F(ShellProcessTest, ASecondStartOpensItsFileInTheFirst)
{
    startFirst({QStringLiteral("a.md")});
    // A question about a file that the running program does not have open ends with 1. This also
    // proves that the success further down comes from the start in between.
    EXPECT_EQ(run({QStringLiteral("slide"), QStringLiteral("b.md")}).status, 1) << "b.md is not open yet";
    const ProgramRun second = run({QStringLiteral("b.md")});
    EXPECT_EQ(second.status, 0) << second.err.toStdString();
    // The file was handed over as a bare name and is asked for by its full path, so both forms
    // must lead to the same open talk.
    const ProgramRun asked = run({QStringLiteral("slide"), b});
    EXPECT_EQ(asked.status, 0) << asked.err.toStdString();
    EXPECT_EQ(asked.out, QStringLiteral("0"));
    // The first process must still be the one running, not replaced by the later start.
    EXPECT_EQ(first.state(), QProcess::Running);
    // A missing file is refused by the sender already.
    EXPECT_EQ(run({QStringLiteral("missing.md")}).status, 1);
}

TEST_F(ShellProcessTest, ScriptingCommandsReachTheRunningProgram)
{
    startFirst({QStringLiteral("a.md")});
    // Given a number, the command moves to that slide and prints it. The next line asks without a
    // number, which shows that the move lasted beyond the process that asked for it.
    EXPECT_EQ(run({QStringLiteral("slide"), QStringLiteral("a.md"), QStringLiteral("2")}).out, QStringLiteral("2"));
    EXPECT_EQ(run({QStringLiteral("slide"), QStringLiteral("a.md")}).out, QStringLiteral("2"));
    // The talk ends at slide 2, so 9 is refused with 1, and the slide stays as it was.
    EXPECT_EQ(run({QStringLiteral("slide"), QStringLiteral("a.md"), QStringLiteral("9")}).status, 1);
    // "# Second" starts after "# First\n\n---\n\n" (15 UTF-16 units).
    EXPECT_EQ(run({QStringLiteral("position"), QStringLiteral("a.md"), QStringLiteral("17")}).status, 0);
    // Offset 17 falls inside the heading "# Second", so the position moved the talk from slide 2
    // to slide 1.
    EXPECT_EQ(run({QStringLiteral("slide"), QStringLiteral("a.md")}).out, QStringLiteral("1"));
    EXPECT_EQ(run({QStringLiteral("floating-window"), QStringLiteral("on")}).out, QStringLiteral("on"));
    EXPECT_EQ(run({QStringLiteral("floating-window")}).out, QStringLiteral("on"));
    EXPECT_EQ(run({QStringLiteral("floating-window"), QStringLiteral("off")}).out, QStringLiteral("off"));
    EXPECT_EQ(run({QStringLiteral("present"), QStringLiteral("a.md")}).status, 0);
    EXPECT_EQ(run({QStringLiteral("rehearse"), QStringLiteral("a.md")}).status, 0);
    // A word the command does not know is a usage error, 2, as opposed to the 1 for a well-formed
    // request that can't be met.
    EXPECT_EQ(run({QStringLiteral("floating-window"), QStringLiteral("maybe")}).status, 2);
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(ShellProcessTest, AStaleSocketIsReplaced)
{
    // Binding creates the socket file, and closing the descriptor does not delete it. What remains
    // is a file that nobody listens on, just as a crashed program leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath());
    // The structure was zeroed, so the copied path is followed by its terminating zero. The path
    // has to be shorter than sun_path, which holds 108 bytes on Linux.
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    EXPECT_EQ(run({QStringLiteral("slide"), QStringLiteral("a.md")}).status, 1) << "nobody answers on a stale socket";
    startFirst({QStringLiteral("a.md")});
    EXPECT_EQ(run({QStringLiteral("slide"), QStringLiteral("a.md")}).out, QStringLiteral("0"));
}

TEST_F(ShellProcessTest, BadRequestsAreDroppedAndTheProgramGoesOn)
{
    startFirst({QStringLiteral("a.md")});
    // One request of each kind: a known verb with a file that does not exist, a verb that is not
    // offered, and a line of 70000 bytes that is not JSON.
    for (const QByteArray& line : {QByteArray("{\"verb\":\"open\",\"directory\":\"/\",\"arguments\":[\"/etc/shadow-nope\"]}\n"),
                                   QByteArray("{\"verb\":\"sh\",\"directory\":\"/\",\"arguments\":[\"-c\",\"touch pwned\"]}\n"),
                                   QByteArray(70000, 'x') + '\n'}) {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(line);
        socket.waitForBytesWritten(2000);
        // The reply may arrive in pieces, so this waits for a whole line. It also ends when the
        // connection closes or nothing comes for five seconds, and then the parse below decides.
        while (!socket.canReadLine() && socket.waitForReadyRead(5000)) { }
        const auto reply = InstanceReply::parse(socket.readLine().trimmed());
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 2);
    }
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("pwned"))));
    // Still slide 0 of the same talk, so none of the three requests stopped the program or changed
    // its state.
    EXPECT_EQ(run({QStringLiteral("slide"), QStringLiteral("a.md")}).out, QStringLiteral("0"));
}

TEST_F(ShellProcessTest, NotesAndOneSlideAsPdfNeedNoRunningProgram)
{
    const ProgramRun notes = run({QStringLiteral("notes"), QStringLiteral("a.md")});
    EXPECT_EQ(notes.status, 0) << notes.err.toStdString();
    // A slide without notes keeps its heading line, so the slides can be counted in the output.
    // Nothing was started beforehand, so the command read the file itself.
    EXPECT_EQ(notes.out, QStringLiteral("Slide 0\n\nSlide 1\nnotes of the second\n\nSlide 2"));

    const QString pdf = folder.filePath(QStringLiteral("slide.pdf"));
    const ProgramRun written = run({QStringLiteral("slide-pdf"), QStringLiteral("a.md"), QStringLiteral("1"), QStringLiteral("-o"), pdf});
    ASSERT_EQ(written.status, 0) << written.err.toStdString();
    QProcess info;
    // pdfinfo comes with Poppler and has to be on the path. If it can't be started, the wait fails
    // and the test ends here.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page size:\\s+1280 x 720 pts")))) << text.toStdString();

    // Slides run from 0 to 2, so 3 does not exist and gives 3, as the missing file below does.
    // Leaving out the output file is a usage error and gives 2.
    EXPECT_EQ(run({QStringLiteral("slide-pdf"), QStringLiteral("a.md"), QStringLiteral("3"), QStringLiteral("-o"), pdf}).status, 3);
    EXPECT_EQ(run({QStringLiteral("slide-pdf"), QStringLiteral("a.md"), QStringLiteral("1")}).status, 2);
    EXPECT_EQ(run({QStringLiteral("notes"), QStringLiteral("missing.md")}).status, 3);
}

TEST_F(ShellProcessTest, OneSlideAsPdfSaysWhichPicturesAreMissing)
{
    write(QStringLiteral("pictures.md"), "# Pictures\n\n![](nowhere.png)\n");
    const QString pdf = folder.filePath(QStringLiteral("pictures.pdf"));
    // The page is still written, with a placeholder where the picture goes.
    const ProgramRun ran = run({QStringLiteral("slide-pdf"), QStringLiteral("pictures.md"), QStringLiteral("0"), QStringLiteral("-o"), pdf});
    // A missing picture is only a warning: the status stays 0, and standard error names both the
    // command and the picture.
    EXPECT_EQ(ran.status, 0) << ran.err.toStdString();
    EXPECT_TRUE(ran.err.contains(QLatin1String("slidemill slide-pdf: warning: ")) && ran.err.contains(QLatin1String("nowhere.png")))
        << ran.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}

} // namespace
