// slidemill-dump: shows what Slidemill makes of a presentation, for users and
// developers. Each sub-command prints one stage of the road from Markdown to
// slides.
#include "DumpCommands.h"

#include "foundation/Services.h"
#include "foundation/SystemErrors.h"
#include "rendering/scripting/HighlighterCodeHighlighting.h"
#include "themes/builtin/BuiltInThemes.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    sm::reportFileSizeLimitAsWriteErrors();
    // Styled text needs the fonts, and so a GUI application; the tool never
    // shows a window, so it needs no display either.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's shared services, made before the application so that
    // they go after it, as the jobs they run need the application's own
    // services until it is gone.
    sm::Services services;
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("slidemill-dump"));
    sm::registerBuiltInThemes();
    QStringList args = QCoreApplication::arguments().mid(1);
    // Code blocks are highlighted as in the program.
    sm::HighlighterCodeHighlighting::registerSharedHighlighter();

    QTextStream err(stderr);
    const auto& commands = sm::dump::commands();
    const auto usage = [&] {
        err << "usage: slidemill-dump COMMAND FILE [options]\n\ncommands:\n";
        for (const auto& c : commands)
            err << "  " << c.name << "  " << c.summary << "\n";
        err.flush();
    };
    if (args.isEmpty() || args.first() == QLatin1String("-h") || args.first() == QLatin1String("--help")) {
        usage();
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    for (const auto& c : commands)
        if (c.name == name)
            return c.run(args);
    err << "slidemill-dump: unknown command \"" << name << "\"\n";
    usage();
    return 2;
}
