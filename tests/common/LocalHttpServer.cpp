/*
 * Gathers the bytes of each connection in a buffer of its own until a whole request is there,
 * records the request and answers it with the next scripted response, or with the default once the
 * script is used up. An answer is written at once, broken off, left out, or put in a list that
 * release() works through. Everything happens in slots, so connections and requests come in only
 * while the event loop turns, as it does in waitForRequests().
 */
#include "common/LocalHttpServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>

namespace sm::test {

LocalHttpServer::LocalHttpServer(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::onNewConnection);
}

LocalHttpServer::~LocalHttpServer() { close(); }

bool LocalHttpServer::listen(quint16 port) { return m_server.listen(QHostAddress::LocalHost, port); }

void LocalHttpServer::close()
{
    m_server.close();
    // abort() makes a connected socket emit disconnected, and that handler takes the socket out of
    // m_buffers. keys() is a separate list, so the loop does not walk a map that shrinks under it.
    for (QTcpSocket* socket : m_buffers.keys())
        socket->abort();
}

// Holds the real port only after listen() has succeeded; with port 0 the system picks a free one.
QUrl LocalHttpServer::url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port())); }

void LocalHttpServer::onNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        m_connectionNumbers.insert(socket, ++m_connections);
        m_buffers.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            // The socket is still inside its own signal here, and onReadyRead() looks at its state
            // after an abort, so the deletion waits for the event loop.
            socket->deleteLater();
        });
    }
}

void LocalHttpServer::onReadyRead(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer.append(socket->readAll());
    // A connection may carry several requests one after another.
    for (;;) {
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        Request request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length").toLongLong();
        // With the blank line found at byte 60 and a length of 5, the request is whole at 60 + 4 +
        // 5 = 69 bytes. Until then the buffer stays as it is and is parsed anew on the next
        // readyRead. Without a length header the value is empty and converts to 0.
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        request.connection = m_connectionNumbers.value(socket);
        buffer.remove(0, headerEnd + 4 + length);
        m_requests.append(request);
        answer(socket, m_script.isEmpty() ? m_default : m_script.takeFirst());
        // After a reset the disconnected handler has already removed this socket's entry from
        // m_buffers, so `buffer` refers to nothing and must not be used for another round.
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
}

void LocalHttpServer::writeStatus(QTcpSocket* socket, int status)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " Test\r\nContent-Length: 2\r\n";
    if (status >= 300 && status < 400)
        head += "Location: /elsewhere\r\n";
    socket->write(head + "Content-Type: application/json\r\n\r\n{}");
}

void LocalHttpServer::writeResponse(QTcpSocket* socket, const Response& response)
{
    // Null and empty differ here: a body never set gives the "{}" answer, while an empty one that
    // is not null is sent with length 0.
    if (response.body.isNull()) {
        writeStatus(socket, response.status);
        return;
    }
    socket->write("HTTP/1.1 " + QByteArray::number(response.status) + " Test\r\nContent-Length: " + QByteArray::number(response.body.size())
                  + "\r\nContent-Type: " + response.contentType + "\r\n\r\n" + response.body);
}

void LocalHttpServer::answer(QTcpSocket* socket, const Response& response)
{
    switch (response.kind) {
    case Response::Kind::Status:
        writeResponse(socket, response);
        break;
    case Response::Kind::ResetMidAnswer:
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{\"partial\":");
        // abort() throws away what is still waiting to be written, so the 11 bytes of the
        // announced 1000 are flushed first.
        socket->flush();
        socket->abort();
        break;
    case Response::Kind::Silence:
        break;
    case Response::Kind::Hold:
        m_held.append({socket, response});
        break;
    }
}

void LocalHttpServer::release()
{
    const QList<Pending> held = std::exchange(m_held, {});
    for (const Pending& pending : held) {
        // The pointer is null when the client hung up while its answer was held and the socket has
        // been deleted.
        if (pending.socket)
            writeResponse(pending.socket, pending.response);
    }
}

bool LocalHttpServer::waitForRequests(int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // Counts the requests since the server was made, not since this call: after two requests,
    // waiting for one more takes a count of 3.
    while (m_requests.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return m_requests.size() >= count;
}

} // namespace sm::test
