/*
 * Accepts connections on the loopback address, collects each request's head and plays back the
 * response stored for its path, or a 404 when there is none. Control goes from accept to
 * readRequest to respond, and then to sendBody, which calls itself through a timer until its part
 * of the body is sent. Progress on a request is kept in properties of its socket, so several
 * connections can be served side by side. Everything runs from Qt signals and timers, so the
 * owning thread's event loop must be turning.
 */
#include "rendering/ScriptedHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace sm::test {

ScriptedHttpServer::ScriptedHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedHttpServer::accept);
}

ScriptedHttpServer::~ScriptedHttpServer() { m_server.close(); }

// Port 0 lets the system pick a free port. url() reads that port, so it is useful only after this
// has succeeded.
bool ScriptedHttpServer::listen() { return m_server.listen(QHostAddress::LocalHost, 0); }

QUrl ScriptedHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void ScriptedHttpServer::accept()
{
    // One signal can stand for several waiting connections, so the loop takes them until none is
    // left.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        ++m_connections;
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void ScriptedHttpServer::readRequest(QTcpSocket* socket)
{
    // A request can arrive in several pieces, so the bytes are gathered on the socket until the
    // blank line that ends the head. The answered flag keeps later bytes from starting a second
    // response.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    if (!head.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    // "GET /a HTTP/1.1" gives "/a". A query stays part of the path, so it must be in the key given
    // to setResponse as well.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
    ++m_requests[path];
    ScriptedResponse notFound;
    notFound.status = 404;
    notFound.body = "not found";
    respond(socket, m_responses.value(path, notFound));
}

void ScriptedHttpServer::respond(QTcpSocket* socket, const ScriptedResponse& response)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Scripted\r\nConnection: close\r\n";
    if (!response.location.isEmpty())
        head += "Location: " + response.location + "\r\n";
    switch (response.framing) {
    case ScriptedResponse::Framing::Length:
        // An announced length may differ from the body: 100 announced for 10 bytes leaves the
        // client waiting for 90 more.
        head += "Content-Length: "
                + QByteArray::number(response.announcedLength >= 0 ? response.announcedLength : response.body.size()) + "\r\n";
        break;
    case ScriptedResponse::Framing::Chunked:
        head += "Transfer-Encoding: chunked\r\n";
        break;
    case ScriptedResponse::Framing::Close:
        break;
    }
    socket->write(head + "\r\n");
    sendBody(socket, response, 0);
}

void ScriptedHttpServer::sendBody(QTcpSocket* socket, const ScriptedResponse& response, qint64 offset)
{
    // Sends the piece at offset and schedules the next. A body of 10 bytes with a piece size of 4
    // goes out as 4, 4 and 2. A stall or drop limit moves the end forward, and a piece size of 0
    // sends all of it at once.
    qint64 end = response.body.size();
    if (response.stallAfter >= 0)
        end = std::min(end, response.stallAfter);
    if (response.dropAfter >= 0)
        end = std::min(end, response.dropAfter);
    const qint64 piece = response.pieceSize > 0 ? std::min(response.pieceSize, end - offset) : end - offset;
    // An empty piece must not be written, because a chunk of size zero ends a chunked body. Chunk
    // sizes are hexadecimal: 26 bytes are announced as 1a.
    if (piece > 0) {
        const QByteArray data = response.body.mid(offset, piece);
        if (response.framing == ScriptedResponse::Framing::Chunked)
            socket->write(QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n");
        else
            socket->write(data);
        offset += piece;
    }
    if (offset < end) {
        socket->flush();
        // The socket is the timer's context, so a client that disconnects cancels the remaining
        // pieces. The response is captured by value because the caller's object is gone when the
        // timer fires.
        QTimer::singleShot(response.pieceInterval, socket, [this, socket, response, offset] { sendBody(socket, response, offset); });
        return;
    }
    if (response.stallAfter >= 0) {
        socket->flush();
        return; // keep the connection open and silent
    }
    if (response.dropAfter >= 0) {
        socket->abort();
        return;
    }
    if (response.framing == ScriptedResponse::Framing::Chunked)
        socket->write("0\r\n\r\n");
    // Closes only after the pending bytes are written; for Close framing this is what marks the
    // end of the body.
    socket->disconnectFromHost();
}

} // namespace sm::test
