#include "app/InstanceCommands.h"

#include "app/AppDelegate.h"
#include "app/InstanceServer.h"
#include "themes/ThemeResources.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTextStream>
#include <QTimer>

namespace sm::app {

namespace {

void printReply(const InstanceReply& reply)
{
    if (reply.output.isEmpty())
        return;
    QTextStream(reply.status == 0 ? stdout : stderr) << reply.output << "\n";
}

// Runs as the one program: listens for later starts, launches, does what
// the request asks, and runs until the user quits.
int runAsFirstInstance(const InstanceRequest& request, const QByteArray& requestLine)
{
    AppDelegate delegate;
    InstanceServer server([&delegate](const InstanceRequest& later) { return delegate.handleRequest(later); });
    if (!server.listen()) {
        // Another start may have won the race: it is the one program, and
        // the request goes to it as from any later start.
        bool reached = false;
        if (const std::optional<InstanceReply> reply = sendToRunningInstance(requestLine, InstanceServer::defaultSocketPath(),
                                                                             std::chrono::milliseconds(10000), &reached)) {
            printReply(*reply);
            return reply->status;
        }
        if (reached) {
            QTextStream(stderr) << "slidemill: the running Slidemill did not answer\n";
            return 1;
        }
        QTextStream(stderr) << "slidemill: could not listen for later starts; this one runs alone\n";
    }
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        application->setQuitOnLastWindowClosed(false);
        application->setWindowIcon(QIcon::fromTheme(QStringLiteral("vov.brackenworks.slidemill"),
                                                    QIcon(ThemeResources::resourcePath(QStringLiteral("icons/vov.brackenworks.slidemill.svg")))));
    }
    const InstanceReply reply = delegate.launch(request);
    printReply(reply);
    if (reply.status != 0 && !delegate.documentController().hasOpenDocuments() && !request.files.isEmpty())
        return reply.status;
    // Nothing becomes active without a window that takes the focus: the
    // first turn of the event loop counts as the first activation.
    QTimer::singleShot(0, &delegate, [&delegate] {
        if (!delegate.libraryWindowRules().applicationIsStarted())
            delegate.applicationDidBecomeActive();
    });
    return QCoreApplication::exec();
}

int runRequest(const QString& verb, const QStringList& arguments, bool startWhenNoneRuns)
{
    QTextStream err(stderr);
    const QByteArray line = InstanceRequest::encode(verb, QDir::currentPath(), arguments);
    QString problem;
    const std::optional<InstanceRequest> request = InstanceRequest::parse(line.chopped(1), &problem);
    if (!request) {
        err << "slidemill: " << problem << "\n";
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
    if (!startWhenNoneRuns) {
        err << "slidemill: no running Slidemill to ask; start it with slidemill FILE\n";
        return 1;
    }
    return runAsFirstInstance(*request, line);
}

} // namespace

int openFilesCommand(const QStringList& arguments) { return runRequest(QStringLiteral("open"), arguments, true); }
int presentCommand(const QStringList& arguments) { return runRequest(QStringLiteral("present"), arguments, true); }
int rehearseCommand(const QStringList& arguments) { return runRequest(QStringLiteral("rehearse"), arguments, true); }
int slideCommand(const QStringList& arguments) { return runRequest(QStringLiteral("slide"), arguments, false); }
int positionCommand(const QStringList& arguments) { return runRequest(QStringLiteral("position"), arguments, false); }
int floatingWindowCommand(const QStringList& arguments) { return runRequest(QStringLiteral("floating-window"), arguments, false); }

} // namespace sm::app
