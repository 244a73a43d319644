#include "app/InstanceCommands.h"

#include "app/AppDelegate.h"
#include "commands/InstanceServer.h"
#include "commands/RequestCommands.h"
#include "themes/ThemeResources.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTextStream>
#include <QTimer>

namespace sm::app {

namespace {

// Runs as the one program: listens for later starts, launches, does what
// the request asks, and runs until the user quits.
int runAsFirstInstance(const InstanceRequest& request, const QByteArray& requestLine)
{
    AppDelegate delegate;
    InstanceServer server([&delegate](const InstanceRequest& later) { return delegate.instanceRequests().handle(later); });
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
            delegate.applicationActivated();
    });
    return QCoreApplication::exec();
}

} // namespace

int openFilesCommand(const QStringList& arguments) { return sendRequest(QStringLiteral("open"), arguments, runAsFirstInstance); }
int presentCommand(const QStringList& arguments) { return sendRequest(QStringLiteral("present"), arguments, runAsFirstInstance); }
int rehearseCommand(const QStringList& arguments) { return sendRequest(QStringLiteral("rehearse"), arguments, runAsFirstInstance); }

std::function<int(const QStringList& arguments)> windowCommand(const Command& command)
{
    if (command.name == QLatin1String("present"))
        return presentCommand;
    if (command.name == QLatin1String("rehearse"))
        return rehearseCommand;
    return openFilesCommand;
}

} // namespace sm::app
