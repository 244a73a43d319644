// slidemill-windows, the window program: finds the command, makes the
// application it runs on, hands the built-in themes to the theme engine, and
// runs it. The launcher `slidemill` starts it for the commands that may open
// windows; it runs the headless ones as well.
#include "app/DisplayCheck.h"
#include "app/InstanceCommands.h"
#include "commands/Commands.h"
#include "foundation/Services.h"
#include "foundation/SystemErrors.h"
#include "themes/builtin/BuiltInThemes.h"

#include <QApplication>
#include <QGuiApplication>

#include <memory>

int main(int argc, char** argv)
{
    sm::reportFileSizeLimitAsWriteErrors();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const sm::app::Command* command = sm::app::findCommand(arguments);
    if (!command) {
        QTextStream err(stderr);
        err << "slidemill: unknown option \"" << arguments.first() << "\"\n";
        sm::app::writeUsage(err);
        return 2;
    }

    // The online-video player's web engine shares its OpenGL contexts with
    // the windows; that must be said before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The program's shared services, made before the application so that
    // they go after it, as the jobs they run need the application's own
    // services until it is gone.
    sm::Services services;
    std::unique_ptr<QGuiApplication> app;
    if (command->application == sm::app::CommandApplication::Windowed) {
        if (sm::app::environmentLacksDisplay(QProcessEnvironment::systemEnvironment())) {
            QTextStream(stderr) << sm::app::noDisplayMessage() << "\n";
            return sm::app::NoDisplayExitStatus;
        }
        const sm::app::PlatformStartGuard guard;
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        // Headless commands never show a window, so they need no display.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Slidemill"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SLIDEMILL_VERSION));
    sm::registerBuiltInThemes();
    const auto run = command->run ? command->run : sm::app::windowCommand(*command);
    return run(sm::app::commandArguments(*command, arguments));
}
