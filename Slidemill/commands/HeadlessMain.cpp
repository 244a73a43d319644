// slidemill-headless: the commands that never open a window, on a
// QGuiApplication without a display. It links neither the widgets nor the
// web engine; a command that opens windows is handed to the window program.
#include "commands/Commands.h"
#include "commands/SiblingProgram.h"
#include "foundation/Services.h"
#include "foundation/SystemErrors.h"
#include "themes/builtin/BuiltInThemes.h"

#include <QGuiApplication>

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
    if (!command->run)
        return sm::app::becomeSiblingProgram(sm::app::WindowProgramName, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's shared services, made before the application so that
    // they go after it, as the jobs they run need the application's own
    // services until it is gone.
    sm::Services services;
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Slidemill"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SLIDEMILL_VERSION));
    sm::registerBuiltInThemes();
    return command->run(sm::app::commandArguments(*command, arguments));
}
