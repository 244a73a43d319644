/*
 * Takes one request per connection, passes it to the handler and writes back the reply; the
 * sender's half of the exchange is here too. Once listen() has claimed the path, the event loop
 * drives acceptConnection() and readRequest(), which ends in the handler or in drop(). They share
 * the socket's "answered" property: once it is set, later data and the time-out leave the
 * connection alone. The sender uses blocking waits instead.
 */
#include "commands/InstanceServer.h"

#include "platform/Log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

namespace sm {

QString InstanceServer::defaultSocketPath()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A relative folder would give a different socket for each working folder, and starts would
    // not find each other.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(folder).filePath(QStringLiteral("slidemill.socket"));
}

InstanceServer::InstanceServer(Handler handler, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler))
    , m_server(new QLocalServer(this))
{
    // Has to be set before listen(), which creates the socket with these access rights.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::acceptConnection);
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::listen(const QString& socketPath)
{
    // Held until the function returns, so probing, removing the old socket and listening form one
    // step for competing starts. Waits up to 5 seconds for its turn.
    QLockFile turn(socketPath + QStringLiteral(".lock"));
    if (!turn.tryLock(5000)) {
        logError(QStringLiteral("Could not listen on %1: another start holds %1.lock").arg(socketPath));
        return false;
    }
    {
        QLocalSocket probe;
        probe.connectToServer(socketPath);
        // A connection means that another program is listening; this is the one failure that is
        // not logged.
        if (probe.waitForConnected(500)) {
            probe.disconnectFromServer();
            return false;
        }
    }
    // Nobody answers: whatever lies there is left from an earlier run.
    QLocalServer::removeServer(socketPath);
    if (!m_server->listen(socketPath)) {
        logError(QStringLiteral("Could not listen on %1: %2").arg(socketPath, m_server->errorString()));
        return false;
    }
    return true;
}

QString InstanceServer::socketPath() const { return m_server->fullServerName(); }

void InstanceServer::acceptConnection()
{
    // Empties the queue, as several connections may be waiting by the time the signal is handled.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        // A child of the socket, so it goes with it and cannot fire for a connection that is
        // already deleted.
        auto* timer = new QTimer(socket);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, socket] {
            if (!socket->property("answered").toBool())
                drop(socket, QStringLiteral("no request within the time-out"));
        });
        timer->start(m_timeout);
        // Data that came in before readyRead was connected may not raise the signal again.
        if (socket->bytesAvailable() > 0)
            readRequest(socket);
    }
}

void InstanceServer::readRequest(QLocalSocket* socket)
{
    if (socket->property("answered").toBool())
        return;
    // Part of a line stays buffered until more arrives, unless it is already over the limit
    // without a newline.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > InstanceRequest::MaximumSize)
            drop(socket, QStringLiteral("a request of more than %1 bytes").arg(InstanceRequest::MaximumSize));
        return;
    }
    // A request of the full 65536 bytes and its newline make 65537, which fits. A longer one comes
    // back without its newline or is refused by parse().
    QByteArray line = socket->readLine(InstanceRequest::MaximumSize + 2);
    if (!line.endsWith('\n')) {
        drop(socket, QStringLiteral("a request of more than %1 bytes").arg(InstanceRequest::MaximumSize));
        return;
    }
    // The newline must not count towards the size that parse() checks.
    line.chop(1);
    QString error;
    const std::optional<InstanceRequest> request = InstanceRequest::parse(line, &error);
    if (!request) {
        drop(socket, error);
        return;
    }
    // Set before the handler runs: should it spin an event loop, neither new data nor the time-out
    // can answer this socket a second time.
    socket->setProperty("answered", true);
    const InstanceReply reply = m_handler ? m_handler(*request) : InstanceReply{};
    socket->write(reply.encode());
    socket->flush();
    // Closes after pending bytes are written; the disconnected signal then deletes the socket.
    socket->disconnectFromServer();
}

void InstanceServer::drop(QLocalSocket* socket, const QString& reason)
{
    ++m_dropped;
    logWarning(QStringLiteral("Dropped a request from another start of the program: %1").arg(reason));
    // Keeps the timer and any later data from dropping the same connection twice.
    socket->setProperty("answered", true);
    socket->write(InstanceReply{2, QStringLiteral("slidemill: %1").arg(reason)}.encode());
    socket->flush();
    socket->disconnectFromServer();
}

std::optional<InstanceReply> sendToRunningInstance(const QByteArray& requestLine, const QString& socketPath, std::chrono::milliseconds timeout,
                                                   bool* reached)
{
    if (reached)
        *reached = false;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(500))
        return std::nullopt;
    if (reached)
        *reached = true;
    socket.write(requestLine);
    if (!socket.waitForBytesWritten(int(timeout.count())))
        return std::nullopt;
    // Starts after the write, so the reply has the whole time-out to itself.
    QElapsedTimer clock;
    clock.start();
    while (!socket.canReadLine()) {
        // Data may come in pieces, so each wait gets only what remains: 4000 ms into 10000, at
        // most 6000. A negative value must not reach waitForReadyRead(), where -1 means no limit.
        const qint64 left = timeout.count() - clock.elapsed();
        if (left <= 0 || !socket.waitForReadyRead(int(left)))
            break;
    }
    // Whatever arrived before the other side closed.
    const QByteArray line = socket.canReadLine() ? socket.readLine() : socket.readAll();
    // An empty or cut-off reply is no JSON object and gives nothing, while *reached stays true.
    return InstanceReply::parse(line.trimmed());
}

} // namespace sm
