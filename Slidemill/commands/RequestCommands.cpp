/*
 * Sends a command to the running program as one encoded line, after parsing that line back so that
 * a bad request is refused before any contact. An answer is printed and its status returned. start
 * runs only when no running program was reached.
 */
#include "commands/RequestCommands.h"

#include "commands/InstanceServer.h"

#include <QDir>
#include <QTextStream>

namespace sm::app {

void printReply(const InstanceReply& reply)
{
    if (reply.output.isEmpty())
        return;
    QTextStream(reply.status == 0 ? stdout : stderr) << reply.output << "\n";
}

int sendRequest(const QString& verb, const QStringList& arguments, const StartProgram& start)
{
    QTextStream err(stderr);
    const QByteArray line = InstanceRequest::encode(verb, QDir::currentPath(), arguments);
    QString problem;
    // parse gets the line without its last byte, while the running program is sent the whole line.
    const std::optional<InstanceRequest> request = InstanceRequest::parse(line.chopped(1), &problem);
    if (!request) {
        err << "slidemill: " << problem << "\n";
        // The status hangs on the wording: a message that begins with "usage" gives 2, so
        // rewording one in parse can change the exit status.
        return problem.startsWith(QLatin1String("usage")) ? 2 : 1;
    }
    bool reached = false;
    if (const std::optional<InstanceReply> reply = sendToRunningInstance(line, InstanceServer::defaultSocketPath(), std::chrono::milliseconds(10000), &reached)) {
        printReply(*reply);
        return reply->status;
    }
    // A program that took the request may still act on it: starting a
    // second one would open the file twice.
    if (reached) {
        err << "slidemill: the running Slidemill did not answer\n";
        return 1;
    }
    if (!start) {
        err << "slidemill: no running Slidemill to ask; start it with slidemill FILE\n";
        return 1;
    }
    return start(*request, line);
}

int slideCommand(const QStringList& arguments) { return sendRequest(QStringLiteral("slide"), arguments); }
int positionCommand(const QStringList& arguments) { return sendRequest(QStringLiteral("position"), arguments); }
int floatingWindowCommand(const QStringList& arguments) { return sendRequest(QStringLiteral("floating-window"), arguments); }

} // namespace sm::app
