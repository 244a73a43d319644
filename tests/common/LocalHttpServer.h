#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests that send requests: it
// records every request (method, path, headers, body, connection) and
// answers each from a script of responses, falling back to a default. It
// can answer with any status, reset the connection half-way through an
// answer, stay silent, or hold an answer back until released. Never listens
// on anything but the loopback address.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace sm::test {

class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names lower-cased
        QByteArray body;
        int connection = 0; // 1 for the first connection, 2 for the next …
    };

    struct Response {
        enum class Kind { Status,
                          ResetMidAnswer,
                          Silence,
                          Hold };
        Kind kind = Kind::Status;
        int status = 200;
        // Sent instead of "{}" when set, with its content type.
        QByteArray body;
        QByteArray contentType;

        static Response make(Kind kind, int status, QByteArray body = {}, QByteArray contentType = {})
        {
            Response response;
            response.kind = kind;
            response.status = status;
            response.body = std::move(body);
            response.contentType = std::move(contentType);
            return response;
        }
        static Response withStatus(int status) { return make(Kind::Status, status); }
        static Response resetMidAnswer() { return make(Kind::ResetMidAnswer, 200); }
        static Response silence() { return make(Kind::Silence, 0); }
        // Answered with the status once release() is called.
        static Response held(int status = 200) { return make(Kind::Hold, status); }
        static Response withBody(QByteArray body, QByteArray contentType, int status = 200)
        {
            return make(Kind::Status, status, std::move(body), std::move(contentType));
        }
        static Response heldWithBody(QByteArray body, QByteArray contentType, int status = 200)
        {
            return make(Kind::Hold, status, std::move(body), std::move(contentType));
        }
    };

    explicit LocalHttpServer(QObject* parent = nullptr);
    ~LocalHttpServer() override;

    bool listen(quint16 port = 0);
    void close();
    quint16 port() const { return m_server.serverPort(); }
    QUrl url() const;

    // Answers for the next requests, in order; then the default.
    void enqueue(const Response& response) { m_script.append(response); }
    void setDefaultResponse(const Response& response) { m_default = response; }
    // Answers every held request.
    void release();

    const QList<Request>& requests() const { return m_requests; }
    int connectionCount() const { return m_connections; }

    // Turns the event loop until that many requests arrived or the time ran out.
    bool waitForRequests(int count, int timeoutMs = 5000);

private:
    struct Pending {
        QPointer<QTcpSocket> socket;
        Response response;
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Response& response);
    static void writeStatus(QTcpSocket* socket, int status);
    static void writeResponse(QTcpSocket* socket, const Response& response);

    QTcpServer m_server;
    QList<Request> m_requests;
    QList<Response> m_script;
    Response m_default;
    QList<Pending> m_held;
    QMap<QTcpSocket*, QByteArray> m_buffers;
    QMap<QTcpSocket*, int> m_connectionNumbers;
    int m_connections = 0;
};

} // namespace sm::test
