#pragma once
// One running program per user: the first start listens on a local socket
// in the user's runtime folder ($XDG_RUNTIME_DIR), readable and writable by
// the user only; every later start hands its request to it over that socket
// (sendToRunningInstance) and exits. A socket file that nobody answers on
// (left by a program that crashed) is replaced.
//
// Each connection carries one request line of at most
// InstanceRequest::MaximumSize bytes and gets one reply line. A request that
// does not parse, is too long or does not arrive within the time-out is
// dropped and logged; the sender is answered with status 2 when it can be.

#include "commands/InstanceRequest.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace sm {

class InstanceServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<InstanceReply(const InstanceRequest&)>;

    // "$XDG_RUNTIME_DIR/slidemill.socket" (Qt's per-user runtime folder
    // when the variable is unset).
    static QString defaultSocketPath();

    explicit InstanceServer(Handler handler, QObject* parent = nullptr);
    ~InstanceServer() override;

    // Listens at the path; false when another program answers there (or the
    // socket cannot be made, which is logged). Starts that race each other
    // take turns (a lock file beside the socket), so that none removes the
    // socket another has just made.
    bool listen(const QString& socketPath = defaultSocketPath());
    QString socketPath() const;

    void setRequestTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    // Requests refused so far.
    std::size_t droppedRequestCount() const { return m_dropped; }

private:
    void acceptConnection();
    void readRequest(QLocalSocket* socket);
    void drop(QLocalSocket* socket, const QString& reason);

    Handler m_handler;
    QLocalServer* m_server;
    std::chrono::milliseconds m_timeout{5000};
    std::size_t m_dropped = 0;
};

// Sends the request line to the program listening at the path and waits for
// its reply; nothing when no program answers there. *reached tells a program
// that took the request but gave no reply in time (busy, or stuck) from no
// program at all: the first may still act on it, so a start must not take
// over then.
std::optional<InstanceReply> sendToRunningInstance(const QByteArray& requestLine, const QString& socketPath = InstanceServer::defaultSocketPath(),
                                                   std::chrono::milliseconds timeout = std::chrono::milliseconds(10000),
                                                   bool* reached = nullptr);

} // namespace sm
