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
        enum class Kind { Status, ResetMidAnswer, Silence, Hold };
        Kind kind = Kind::Status;
        int status = 200;

        static Response withStatus(int status) { return {Kind::Status, status}; }
        static Response resetMidAnswer() { return {Kind::ResetMidAnswer, 200}; }
        static Response silence() { return {Kind::Silence, 0}; }
        // Answered with the status once release() is called.
        static Response held(int status = 200) { return {Kind::Hold, status}; }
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
        int status;
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Response& response);
    static void writeStatus(QTcpSocket* socket, int status);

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
