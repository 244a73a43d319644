// What the running program accepts from a later start: the strict request
// parsing, and the socket: one program per path, a stale socket replaced,
// bad requests dropped with an answer.
#include "commands/InstanceServer.h"
#include "common/EventLoop.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <sys/socket.h>
#include <sys/un.h>

using namespace sm;

namespace {

// Checks how a later start's request is read and how it travels. InstanceRequest::parse turns one
// encoded line into a typed request or an error, and InstanceServer answers such lines from
// sendToRunningInstance over a local socket. The parsing tests use this fixture's folder, with a
// file talk.md and a directory sub, and need no event loop. The server tests record in handled
// what reaches the callback, and must run the event loop while the sender waits.
class InstanceRequestTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Opening for writing is enough to create the file, which stays empty; the temporary QFile
        // closes it at the end of the statement.
        QFile(folder.filePath(QStringLiteral("talk.md"))).open(QIODevice::WriteOnly);
        QDir(folder.path()).mkdir(QStringLiteral("sub"));
    }
    std::optional<InstanceRequest> parse(const QString& verb, const QStringList& arguments, QString* error = nullptr) const
    {
        // encode() ends its line with a terminator for the socket, while parse() takes the line
        // without it, so the last byte is cut off.
        return InstanceRequest::parse(InstanceRequest::encode(verb, folder.path(), arguments).chopped(1), error);
    }
    QString talk() const { return QDir(folder.path()).absoluteFilePath(QStringLiteral("talk.md")); }

    QTemporaryDir folder;
};

TEST_F(InstanceRequestTest, AcceptsEachVerbWithItsArguments)
{
    // The fields are verb, files, number and enabled, in that order; {} leaves the optional ones
    // unset.
    EXPECT_EQ(parse(QStringLiteral("open"), {}), (InstanceRequest{InstanceRequest::Verb::Open, {}, {}, {}}));
    // Relative names are resolved against the sender's folder and cleaned, so both spellings
    // become the same absolute path. The duplicate is kept: two arguments give two entries.
    EXPECT_EQ(parse(QStringLiteral("open"), {QStringLiteral("talk.md"), QStringLiteral("sub/../talk.md")}),
              (InstanceRequest{InstanceRequest::Verb::Open, {talk(), talk()}, {}, {}}));
    EXPECT_EQ(parse(QStringLiteral("present"), {talk()}), (InstanceRequest{InstanceRequest::Verb::Present, {talk()}, {}, {}}));
    EXPECT_EQ(parse(QStringLiteral("rehearse"), {QStringLiteral("talk.md")})->verb, InstanceRequest::Verb::Rehearse);
    EXPECT_EQ(parse(QStringLiteral("slide"), {QStringLiteral("talk.md")}), (InstanceRequest{InstanceRequest::Verb::Slide, {talk()}, {}, {}}));
    EXPECT_EQ(parse(QStringLiteral("slide"), {QStringLiteral("talk.md"), QStringLiteral("12")})->number, 12u);
    // Zero is a valid number and must not be confused with no number at all.
    EXPECT_EQ(parse(QStringLiteral("position"), {QStringLiteral("talk.md"), QStringLiteral("0")})->number, 0u);
    // No argument leaves enabled unset, which is a different request from "off", where it is
    // false.
    EXPECT_EQ(parse(QStringLiteral("floating-window"), {})->enabled, std::nullopt);
    EXPECT_EQ(parse(QStringLiteral("floating-window"), {QStringLiteral("off")})->enabled, false);
}

TEST_F(InstanceRequestTest, RefusesAnythingElse)
{
    // Each reason is a fragment searched for in the error, so the wording around it may change.
    // "usage" covers a wrong count as well as a malformed value: present takes exactly one file,
    // and position needs its number where slide can go without.
    const struct {
        QString verb;
        QStringList arguments;
        const char* reason;
    } refused[] = {
        {QStringLiteral("export"), {QStringLiteral("talk.md")}, "unknown verb"},
        {QStringLiteral("open"), {QStringLiteral("missing.md")}, "no such file"},
        {QStringLiteral("open"), {QStringLiteral("sub")}, "not a file"},
        {QStringLiteral("open"), {QString()}, "empty file name"},
        {QStringLiteral("present"), {}, "usage"},
        {QStringLiteral("present"), {QStringLiteral("talk.md"), QStringLiteral("talk.md")}, "usage"},
        {QStringLiteral("slide"), {QStringLiteral("talk.md"), QStringLiteral("-1")}, "usage"},
        {QStringLiteral("slide"), {QStringLiteral("talk.md"), QStringLiteral("1; rm -rf ~")}, "usage"},
        {QStringLiteral("position"), {QStringLiteral("talk.md")}, "usage"},
        {QStringLiteral("floating-window"), {QStringLiteral("yes")}, "usage"},
    };
    for (const auto& request : refused) {
        QString error;
        EXPECT_EQ(parse(request.verb, request.arguments, &error), std::nullopt) << request.verb.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(request.reason))) << error.toStdString();
    }
    QString error;
    // These go to parse() as raw bytes, because encode() would not produce such shapes: a relative
    // folder, an argument that is not a string, an unknown key, and an array where an object
    // belongs.
    EXPECT_EQ(InstanceRequest::parse(R"({"verb":"open","directory":"relative","arguments":[]})", &error), std::nullopt);
    EXPECT_EQ(InstanceRequest::parse(R"({"verb":"open","directory":"/","arguments":[1]})", &error), std::nullopt);
    // An unknown key refuses the whole request; it is not skipped.
    EXPECT_EQ(InstanceRequest::parse(R"({"verb":"open","directory":"/","arguments":[],"shell":"x"})", &error), std::nullopt);
    EXPECT_EQ(InstanceRequest::parse("[\"open\"]", &error), std::nullopt);
    // One byte over the limit. The error must speak of the size, which shows that the length was
    // the reason and not the blanks being no JSON.
    EXPECT_EQ(InstanceRequest::parse(QByteArray(InstanceRequest::MaximumSize + 1, ' '), &error), std::nullopt);
    EXPECT_TRUE(error.contains(QLatin1String("more than")));
}

// A server on its own socket in a private folder, its event loop run while
// a client thread waits for the answer.
class InstanceServerTest : public testing::Test {
protected:
    // The server member is built before this runs; it learns the path only when a test calls
    // listen().
    void SetUp() override { socketPath = QDir(folder.path()).filePath(QStringLiteral("slidemill.socket")); }

    std::optional<InstanceReply> send(const QByteArray& line)
    {
        // The send blocks until an answer comes, and the server answers from this thread's event
        // loop. Sent from this thread, it would keep the loop from running and get no answer.
        auto reply = std::async(std::launch::async, [&] { return sendToRunningInstance(line, socketPath, std::chrono::seconds(5)); });
        // A wait of zero only asks whether the reply is ready, so the event loop keeps turning
        // between checks.
        sm::test::waitUntil([&] { return reply.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; });
        return reply.get();
    }

    QTemporaryDir folder;
    QString socketPath;
    std::vector<InstanceRequest> handled;
    // Declared after handled, so it is destroyed before the vector its callback writes to.
    InstanceServer server{[this](const InstanceRequest& request) {
        handled.push_back(request);
        return InstanceReply{0, QStringLiteral("done")};
    }};
};

TEST_F(InstanceServerTest, AnswersARequestAndRefusesASecondServer)
{
    ASSERT_TRUE(server.listen(socketPath));
    // The mask picks out read and write for others and read for the group; one of them set makes
    // the result non-zero.
    EXPECT_EQ(QFile::permissions(socketPath) & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup), 0);
    const auto reply = send(InstanceRequest::encode(QStringLiteral("floating-window"), QStringLiteral("/"), {QStringLiteral("on")}));
    ASSERT_TRUE(reply);
    EXPECT_EQ(*reply, (InstanceReply{0, QStringLiteral("done")}));
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].enabled, true);

    // A second program finds the first one answering and stays out.
    InstanceServer second([](const InstanceRequest&) { return InstanceReply{}; });
    // The second server's callback would give an empty reply, so "done" below proves that the
    // first one still owns the socket.
    EXPECT_FALSE(second.listen(socketPath));
    EXPECT_EQ(send(InstanceRequest::encode(QStringLiteral("open"), QStringLiteral("/"), {}))->output, QStringLiteral("done"));
}

TEST_F(InstanceServerTest, ReplacesAStaleSocket)
{
    // A socket file left by a program that is gone: bound, never listened on.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed first because the copy below leaves out the terminator; the path must be shorter than
    // sun_path for a zero to follow it.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(socketPath));
    // Nothing listens, so this can be sent from the test's own thread.
    EXPECT_EQ(sendToRunningInstance(InstanceRequest::encode(QStringLiteral("open"), QStringLiteral("/"), {}), socketPath), std::nullopt);

    ASSERT_TRUE(server.listen(socketPath));
    EXPECT_EQ(send(InstanceRequest::encode(QStringLiteral("open"), QStringLiteral("/"), {}))->status, 0);
}

// No program, and a program that takes the request but never answers, are
// told apart: a start may take over only in the first case.
TEST_F(InstanceServerTest, ASilentProgramIsReachedButGivesNoReply)
{
    const QByteArray line = InstanceRequest::encode(QStringLiteral("open"), QStringLiteral("/"), {});
    // Starts as true so that false afterwards shows the call has set it. The second half works the
    // other way round, from false to true.
    bool reached = true;
    EXPECT_EQ(sendToRunningInstance(line, socketPath, std::chrono::milliseconds(300), &reached), std::nullopt);
    EXPECT_FALSE(reached);

    // Listening, but its event loop never runs: the connection is taken by
    // the system and nothing answers.
    QLocalServer busy;
    ASSERT_TRUE(busy.listen(socketPath));
    EXPECT_EQ(sendToRunningInstance(line, socketPath, std::chrono::milliseconds(300), &reached), std::nullopt);
    EXPECT_TRUE(reached);
}

// A start that holds the turn keeps another from removing and remaking the
// socket under it.
TEST_F(InstanceServerTest, StartsTakeTurnsAtTheSocket)
{
    // The name must be the one listen() locks, the socket path with ".lock" added, or the two
    // would not compete.
    QLockFile turn(socketPath + QStringLiteral(".lock"));
    ASSERT_TRUE(turn.tryLock(0));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(server.listen(socketPath));
    // listen() waits for its turn before it gives up, so this test takes at least four seconds.
    EXPECT_GE(clock.elapsed(), 4000);
    EXPECT_FALSE(QFile::exists(socketPath));
    turn.unlock();
    // The failed attempt leaves the server usable: the same object succeeds once the lock is free.
    EXPECT_TRUE(server.listen(socketPath));
}

TEST_F(InstanceServerTest, DropsBadRequestsWithAnAnswer)
{
    ASSERT_TRUE(server.listen(socketPath));
    // Four ways to fail: no JSON, an unknown verb, a file that does not exist, and a line over the
    // size limit.
    const QByteArray bad[] = {
        "not json\n",
        InstanceRequest::encode(QStringLiteral("rm"), QStringLiteral("/"), {QStringLiteral("-rf")}),
        InstanceRequest::encode(QStringLiteral("open"), QStringLiteral("/"), {QStringLiteral("/no/such/talk.md")}),
        QByteArray(InstanceRequest::MaximumSize + 100, 'x') + '\n',
    };
    for (const QByteArray& line : bad) {
        const auto reply = send(line);
        ASSERT_TRUE(reply) << line.left(40).toStdString();
        // Status 2 marks a request that was dropped; the handler's own refusals carry 1.
        EXPECT_EQ(reply->status, 2);
    }
    // None of them got as far as the callback, and each was counted once, which makes four.
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(server.droppedRequestCount(), std::size(bad));
}

TEST_F(InstanceServerTest, DropsASenderThatSaysNothing)
{
    server.setRequestTimeout(std::chrono::milliseconds(100));
    ASSERT_TRUE(server.listen(socketPath));
    QLocalSocket silent;
    silent.connectToServer(socketPath);
    // The system completes the connection, so this succeeds before the server's event loop has
    // run.
    ASSERT_TRUE(silent.waitForConnected(1000));
    // Not a byte is sent. The server has to drop the connection by its own 100 ms limit, and the
    // five seconds here are only the most the test will wait.
    sm::test::waitUntil([&] { return server.droppedRequestCount() > 0; }, 5000);
    EXPECT_EQ(server.droppedRequestCount(), 1u);
}

} // namespace
