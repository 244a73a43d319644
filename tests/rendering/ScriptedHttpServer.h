#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for download tests: each path plays a
// scripted response (with or without a length, chunked, any status, a
// redirect, a body that stalls or whose connection drops) and the server
// counts connections and requests. One request per connection.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace sm::test {

struct ScriptedResponse {
    enum class Framing { Length,
                         Close,
                         Chunked };
    int status = 200;
    QByteArray body;
    Framing framing = Framing::Length;
    QByteArray location;         // a Location header when not empty
    qint64 announcedLength = -1; // Content-Length to send instead of the body's own
    qint64 stallAfter = -1;      // send this much of the body, then nothing more
    qint64 dropAfter = -1;       // send this much of the body, then close
    qint64 pieceSize = 0;        // send the body in pieces this large
    int pieceInterval = 2;       // milliseconds between pieces
};

class ScriptedHttpServer : public QObject {
    Q_OBJECT
public:
    ScriptedHttpServer();
    ~ScriptedHttpServer() override;

    // Listens on 127.0.0.1 at a free port.
    bool listen();
    QUrl url(const QString& path) const;
    void setResponse(const QString& path, const ScriptedResponse& response) { m_responses[path] = response; }

    int connectionCount() const { return m_connections; }
    int requestCount(const QString& path) const { return m_requests.value(path); }

private:
    void accept();
    void readRequest(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const ScriptedResponse& response);
    void sendBody(QTcpSocket* socket, const ScriptedResponse& response, qint64 offset);

    QTcpServer m_server;
    QHash<QString, ScriptedResponse> m_responses;
    QHash<QString, int> m_requests;
    int m_connections = 0;
};

} // namespace sm::test
