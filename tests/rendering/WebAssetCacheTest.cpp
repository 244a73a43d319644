/*
 * Downloads from servers on the local machine through WebAssetCache and checks what reaches the
 * disk, the log and the callback. A request names a URL, a destination file and a callback that
 * hears fractions; 1.0 marks the end of a failed download as well as a good one, so the tests look
 * at the folder, the log or the failure text to tell them apart. Most tests script their answers
 * with the fixture's server. The memory test brings its own server on a separate thread, which
 * keeps sending while the test thread deliberately reads nothing.
 */
#include "rendering/assets/WebAssetCache.h"
#include "rendering/AssetTestSupport.h"
#include "rendering/ScriptedHttpServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace sm;
using namespace sm::test;

namespace {

// The repeating alphabet (index 26 is 'a' again) makes lost or swapped pieces show up in a
// comparison, which a body of one repeated letter would hide.
QByteArray bodyOfSize(int size)
{
    QByteArray body(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        body[i] = char('a' + i % 26);
    return body;
}

// A file that cannot be opened reads as empty, so comparing with a body that is not empty also
// proves that the file exists.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WebAssetCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.listen()); }

    QUrl destination(const QString& name = QStringLiteral("download.bin")) const
    {
        return QUrl::fromLocalFile(folder.filePath(name));
    }
    // Hidden and System bring in dot files and dangling links, so leftovers of a download count as
    // entries too.
    QStringList folderEntries() const
    {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    // Requests the path and waits for the final 1.0; the fractions heard.
    std::vector<double> fetch(const QString& path, const QUrl& target)
    {
        std::vector<double> heard;
        cache.cacheItemAtURL(server.url(path), target, [&](double p) { heard.push_back(p); });
        EXPECT_TRUE(waitUntil([&] { return !heard.empty() && heard.back() == 1.0; }));
        return heard;
    }

    // Members are destroyed in reverse order: the cache goes first, while the server and the
    // folder it works with still exist.
    QTemporaryDir folder;
    ScriptedHttpServer server;
    WebAssetCache cache;
};

} // namespace

TEST_F(WebAssetCacheTest, AnExistingDestinationEndsAtOnceWithoutConnecting)
{
    QFile existing(destination().toLocalFile());
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // The file stays empty: its existence alone must end the request, whatever it holds.
    existing.close();
    std::vector<double> heard;
    cache.cacheItemAtURL(server.url(QStringLiteral("/a.png")), destination(), [&](double p) { heard.push_back(p); });
    // Nothing has been waited for since the request, so the callback must have been called from
    // within cacheItemAtURL.
    EXPECT_EQ(heard, std::vector<double>{1.0});

    // Not even a dangling link is written through.
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere.bin"));
    ASSERT_TRUE(QFile::link(elsewhere, destination(QStringLiteral("link.bin")).toLocalFile()));
    cache.cacheItemAtURL(server.url(QStringLiteral("/b.png")), destination(QStringLiteral("link.bin")),
                         [&](double p) { heard.push_back(p); });
    EXPECT_EQ(heard, (std::vector<double>{1.0, 1.0}));
    // Gives a connection opened by mistake the time to arrive before the connections are counted.
    spinEventLoop(50);
    EXPECT_EQ(server.connectionCount(), 0);
    EXPECT_FALSE(QFile::exists(elsewhere));
}

TEST_F(WebAssetCacheTest, OtherSchemesEndAtOnceAndAreLogged)
{
    for (const char* url : {"ftp://127.0.0.1/x.png", "data:image/png;base64,AAAA", "qrc:/x.png"}) {
        SCOPED_TRACE(url);
        CapturedLog log;
        std::vector<double> heard;
        cache.cacheItemAtURL(QUrl(QString::fromLatin1(url)), destination(), [&](double p) { heard.push_back(p); });
        // As with an existing destination, the end is reported before the call returns, and only
        // once.
        EXPECT_EQ(heard, std::vector<double>{1.0});
        EXPECT_FALSE(log.lines().isEmpty());
        EXPECT_FALSE(cache.isLoadingURL(QUrl(QString::fromLatin1(url))));
    }
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(WebAssetCacheTest, TwoRequestsShareOneDownload)
{
    // 200,000 bytes in pieces of 25,000 make 8 pieces, each adding 12.5 percent, so several
    // fractions lie between the start and the end.
    const QByteArray body = bodyOfSize(200'000);
    ScriptedResponse response;
    response.body = body;
    // The network layer reports progress at most every 100 ms.
    response.pieceSize = 25'000;
    response.pieceInterval = 120;
    server.setResponse(QStringLiteral("/big.png"), response);

    std::vector<double> first, second;
    const QUrl url = server.url(QStringLiteral("/big.png"));
    cache.cacheItemAtURL(url, destination(), [&](double p) { first.push_back(p); });
    // This request joins the running download: its callback is served, but its own destination is
    // never written.
    cache.cacheItemAtURL(url, destination(QStringLiteral("other.bin")), [&](double p) { second.push_back(p); });
    EXPECT_TRUE(cache.isLoadingURL(url));
    ASSERT_TRUE(waitUntil([&] { return !second.empty() && second.back() == 1.0; }));

    EXPECT_EQ(server.connectionCount(), 1);
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::count(first.begin(), first.end(), 1.0), 1);
    EXPECT_GT(first.size(), 2u) << testing::PrintToString(first);
    // Leaves out the last step, since the closing 1.0 may follow the fraction before it by less
    // than 0.01.
    for (size_t i = 1; i + 1 < first.size(); ++i)
        EXPECT_GT(first[i] - first[i - 1], 0.01);
    EXPECT_EQ(contentsOf(destination().toLocalFile()), body);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("download.bin")}); // the first request's destination
    EXPECT_FALSE(cache.isLoadingURL(url));
}

TEST_F(WebAssetCacheTest, WithoutALengthOnlyTheEndIsReported)
{
    for (auto framing : {ScriptedResponse::Framing::Close, ScriptedResponse::Framing::Chunked}) {
        SCOPED_TRACE(int(framing));
        ScriptedResponse response;
        response.body = bodyOfSize(50'000);
        response.framing = framing;
        response.pieceSize = 5'000;
        // Each framing needs its own path and destination, because a file left by the first round
        // would end the second at once.
        const QString path = QStringLiteral("/unsized%1").arg(int(framing));
        server.setResponse(path, response);
        const QUrl target = destination(path.mid(1));
        // Ten pieces arrive, but without a total no fraction can be formed from them.
        EXPECT_EQ(fetch(path, target), std::vector<double>{1.0});
        EXPECT_EQ(contentsOf(target.toLocalFile()), response.body);
    }
}

TEST_F(WebAssetCacheTest, RedirectsAreFollowed)
{
    ScriptedResponse final;
    final.body = "picture";
    server.setResponse(QStringLiteral("/r3"), final);
    // Builds the chain /r0, /r1, /r2, /r3, where only the last answers with a body.
    for (int i = 0; i < 3; ++i) {
        ScriptedResponse hop;
        hop.status = 302;
        hop.location = "/r" + QByteArray::number(i + 1);
        server.setResponse(QStringLiteral("/r%1").arg(i), hop);
    }
    fetch(QStringLiteral("/r0"), destination());
    EXPECT_EQ(contentsOf(destination().toLocalFile()), QByteArray("picture"));
}

TEST_F(WebAssetCacheTest, FailuresStoreNothingAndTheNextRequestTriesAgain)
{
    // The short time-out ends the stalled answer quickly. The limit of 10,000 bytes lets the
    // bodies of 5,000 through, so these fail only for stalling or dropping, while 20,000 is too
    // large.
    cache.setTransferTimeout(300);
    cache.setMaximumSize(10'000);

    ScriptedResponse notFound;
    notFound.status = 404;
    // An error answer has a body too, which must not be stored as if it were the picture.
    notFound.body = "<html>error page</html>";
    ScriptedResponse serverError = notFound;
    serverError.status = 500;
    ScriptedResponse redirectToMissing;
    redirectToMissing.status = 301;
    redirectToMissing.location = "/missing";
    ScriptedResponse endless;
    endless.status = 302;
    // The answer is served at /loop itself, so following it never arrives anywhere.
    endless.location = "/loop";
    ScriptedResponse stalls;
    stalls.body = bodyOfSize(5'000);
    stalls.stallAfter = 1'000;
    ScriptedResponse drops;
    drops.body = bodyOfSize(5'000);
    drops.dropAfter = 1'000;
    ScriptedResponse announcedTooLarge;
    announcedTooLarge.body = bodyOfSize(20'000);
    ScriptedResponse streamedTooLarge;
    streamedTooLarge.body = bodyOfSize(20'000);
    // Without a length the excess shows only as the pieces come in: five make 10,000 bytes, and
    // the sixth passes the limit.
    streamedTooLarge.framing = ScriptedResponse::Framing::Close;
    streamedTooLarge.pieceSize = 2'000;

    const struct {
        const char* path;
        ScriptedResponse response;
    } rows[] = {
        {"/not-found", notFound},
        {"/server-error", serverError},
        {"/moved", redirectToMissing},
        {"/loop", endless},
        {"/stalls", stalls},
        {"/drops", drops},
        {"/announced-too-large", announcedTooLarge},
        {"/streamed-too-large", streamedTooLarge},
    };
    for (const auto& row : rows) {
        const QString path = QString::fromLatin1(row.path);
        SCOPED_TRACE(row.path);
        server.setResponse(path, row.response);
        // The second attempt uses the same destination. Had the first stored anything there, the
        // second would end at once without reaching the server or logging an error.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            CapturedLog log;
            const auto heard = fetch(path, destination());
            EXPECT_EQ(std::count(heard.begin(), heard.end(), 1.0), 1);
            EXPECT_TRUE(log.contains(QStringLiteral("asset download error: "))) << log.lines().join('\n').toStdString();
            EXPECT_TRUE(folderEntries().isEmpty()) << folderEntries().join(' ').toStdString();
            EXPECT_FALSE(cache.isLoadingURL(server.url(path)));
        }
        // At least two rather than exactly two, since a redirect back to the same path asks for it
        // several times per attempt.
        EXPECT_GE(server.requestCount(path), 2);
    }
}

namespace {

// The process's resident memory in kilobytes: now ("VmRSS") or at its peak
// since the last resetPeakMemory() ("VmHWM").
qint64 memoryKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A line has the form "VmRSS:   1234 kB". The field is passed with its colon; what follows is
    // trimmed and its first word is the number. A field that is not found gives -1.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// On Linux, writing 5 to this file sets the peak back to the memory resident now. False means the
// file could not be opened or written.
bool resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// A server on 127.0.0.1, on a thread of its own, that answers one request
// with a body of the given size and no length, as fast as the connection
// takes it, and notes how much it has sent.
class LengthlessBodyServer {
public:
    explicit LengthlessBodyServer(qint64 bodySize)
    {
        // Port 0 lets the system choose a free port, which getsockname then reads back. The socket
        // already listens when the thread starts, so a client can connect as soon as it knows the
        // URL. If a step fails, no thread is started and the port stays 0.
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listener, 1) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this, bodySize] { serve(bodySize); });
    }
    ~LengthlessBodyServer()
    {
        // The order matters: the flag ends the sending loop, the shutdown wakes a thread still
        // waiting in accept4, and the socket is closed only after the join, when the thread can no
        // longer use it.
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        // There is no thread to join when the constructor returned early.
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/big.png").arg(m_port)); }
    qint64 sent() const { return m_sent; }
    bool finished() const { return m_finished; }

private:
    void serve(qint64 bodySize)
    {
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return;
        // A bounded wait per send, so that the test can always end.
        const timeval timeout{0, 100'000};
        ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        QByteArray request;
        char buffer[4096];
        // Reads up to the blank line that ends the request's head; what was asked for makes no
        // difference to the answer.
        while (!request.contains("\r\n\r\n")) {
            const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
            if (count <= 0)
                break;
            request.append(buffer, qsizetype(count));
        }
        // With neither a length nor chunks announced, only closing the connection marks the end of
        // the body.
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
        ::send(connection, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
        const QByteArray chunk(1024 * 1024, 'z');
        while (!m_stop && m_sent < bodySize) {
            // The last piece is cut to what remains. MSG_NOSIGNAL turns a connection closed by the
            // client into an error instead of a signal that would end the process. A send that
            // timed out after 100 ms is merely tried again, which lets the loop look at m_stop.
            const ssize_t count = ::send(connection, chunk.constData(), size_t(std::min<qint64>(chunk.size(), bodySize - m_sent)), MSG_NOSIGNAL);
            if (count > 0)
                m_sent += count;
            else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                break;
        }
        // Set after a broken connection as well, so finished() does not mean that the whole body
        // was sent.
        m_finished = true;
        ::close(connection);
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    // The flag and the two values below are shared between the serving thread and the test thread,
    // hence atomic.
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
    std::atomic<bool> m_finished{false};
};

} // namespace

TEST_F(WebAssetCacheTest, ALargeBodyWithoutALengthIsHeldNeitherInMemoryNorPastTheLimit)
{
    if (!resetPeakMemory() || memoryKilobytes("VmHWM:") < 0)
        GTEST_SKIP() << "this kernel keeps no resettable peak of the memory used";
    // The three sizes belong together: the body of 384 MiB is far over the cache's limit of 64
    // MiB, and the growth allowed at the end, 48 MB, is below that limit, so even a body kept in
    // memory only up to the limit would fail.
    constexpr qint64 bodySize = qint64(384) * 1024 * 1024;
    cache.setMaximumSize(qint64(64) * 1024 * 1024);
    LengthlessBodyServer big(bodySize);
    // Taken just before the peak is reset, so the growth measured later leaves out what the
    // process used already.
    const qint64 before = memoryKilobytes("VmRSS:");
    ASSERT_TRUE(resetPeakMemory());

    std::vector<double> heard;
    cache.cacheItemAtURL(big.url(), destination(), [&](double p) { heard.push_back(p); });
    // The download must be under way before the pause, or the loop below would find a server that
    // never had a client.
    ASSERT_TRUE(waitUntil([&] { return big.sent() > 0; }));
    // The program is busy elsewhere meanwhile (drawing, say) and reads
    // nothing: until the server has sent everything, or has been held up
    // for a while because nobody takes more.
    qint64 lastSent = -1;
    QElapsedTimer heldUp;
    heldUp.start();
    // Each progress restarts the clock, so the loop ends once the server is done or has been stuck
    // for half a second. It must not run the event loop, as that would let the cache read.
    while (!big.finished() && heldUp.elapsed() < 500) {
        if (big.sent() != lastSent) {
            lastSent = big.sent();
            heldUp.restart();
        }
        std::this_thread::yield();
    }
    // Some bytes always fit into the buffers between the two ends, so the bound is half the body,
    // 192 MiB, and not zero.
    EXPECT_LT(big.sent(), bodySize / 2) << "the whole body was taken while nothing was read";

    ASSERT_TRUE(waitUntil([&] { return !heard.empty() && heard.back() == 1.0; }, 20'000));
    // The failure has to come from the size limit; a time-out or a lost connection would also
    // leave the folder empty.
    EXPECT_TRUE(cache.failureForURL(big.url()).startsWith(QLatin1String("body larger than"))) << cache.failureForURL(big.url()).toStdString();
    EXPECT_TRUE(folderEntries().isEmpty()) << folderEntries().join(QLatin1Char(' ')).toStdString();
    const qint64 grownMegabytes = (memoryKilobytes("VmHWM:") - before) / 1024;
    EXPECT_LT(grownMegabytes, 48) << "peak memory grew by " << grownMegabytes << " MB";
}

TEST_F(WebAssetCacheTest, AtMostFourDownloadsRunAtOnceAndTheRestFollow)
{
    // Every one of these downloads ends by this time-out, so the first four hold their places
    // until then.
    cache.setTransferTimeout(300);
    ScriptedResponse silent;
    silent.body = QByteArray(100, 'x');
    silent.stallAfter = 0; // headers, then nothing until the time-out
    constexpr int count = 6;
    int ended = 0;
    // Stays -1 until a download ends, so it cannot be mistaken for a real count.
    int connectionsAtFirstEnd = -1;
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("/slow-%1.png").arg(i);
        server.setResponse(path, silent);
        cache.cacheItemAtURL(server.url(path), destination(QStringLiteral("slow-%1.png").arg(i)), [&](double p) {
            // Fractions below 1.0 are no end and must not be counted.
            if (p < 1.0)
                return;
            // The next download starts only after this one has ended.
            if (ended++ == 0)
                connectionsAtFirstEnd = server.connectionCount();
        });
    }
    // The two requests that are still waiting for a place count as loading, just like the four
    // that run.
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(cache.isLoadingURL(server.url(QStringLiteral("/slow-%1.png").arg(i))));
    ASSERT_TRUE(waitUntil([&] { return ended == count; }));
    EXPECT_EQ(connectionsAtFirstEnd, WebAssetCache::maximumConcurrentDownloads);
    // All six were connected in the end, so the waiting two were started and not dropped.
    EXPECT_EQ(server.connectionCount(), count);
}
