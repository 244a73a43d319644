#include "app/Commands.h"

#include "app/ExportCommand.h"
#include "app/RegressionTestExport.h"

#include "foundation/RezovadorIdeConfiguration.h"
#include "foundation/SandboxURLAccess.h"
#include "rendering/Highlighter.h"
#include "rendering/HighlighterCodeHighlighting.h"
#include "themes/CustomThemePackages.h"
#include "themes/ThemeManager.h"
#include "toolkit/FolderAccessPanel.h"
#include "windows/FloatingWindowManager.h"
#include "windows/OpenDocuments.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace sm::app {

namespace {

int openFiles(const QStringList& files)
{
    RezovadorIdeConfiguration().registerStandardUserDefaults();
    SandboxURLAccess::sharedInstance().setFolderAccessPanel(showFolderAccessPanel);
    // Code blocks are highlighted wherever a deck is read; the script engine
    // starts loading now, so that code typed later is coloured at once.
    HighlighterCodeHighlighting::registerSharedHighlighter();
    Highlighter::sharedHighlighter().startLoading();
    // The user's own theme packages join the registry, and are watched.
    CustomThemePackages::loadInstalledCustomThemes(ThemeManager::sharedManager());

    QTextStream err(stderr);
    if (files.isEmpty()) {
        err << "slidemill: name the presentation files to open: slidemill FILE...\n";
        return 1;
    }
    OpenDocuments documents;
    // Shows the floating window beside the focused slides window while the
    // user's switch is on.
    FloatingWindowManager floatingWindowManager;
    for (const QString& file : files) {
        QString error;
        if (!documents.openDocumentWithContentsOfURL(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()), &error))
            err << "slidemill: " << error << "\n";
    }
    if (documents.documents().empty()) {
        err << "slidemill: no presentation could be opened\n";
        return 1;
    }
    err.flush();
    // The program ends with its last window.
    QObject::connect(&documents, &OpenDocuments::allDocumentsClosed, qApp, &QCoreApplication::quit);
    return QCoreApplication::exec();
}

int printVersion(const QStringList&)
{
    QTextStream(stdout) << "Slidemill " << QCoreApplication::applicationVersion() << "\n";
    return 0;
}

// What this build of the program can do, one name a line, for scripts
// that choose between opening a window and exporting.
int printFeatures(const QStringList&)
{
    QTextStream out(stdout);
    // Opening files (the default command) shows them in slides windows.
    out << "slides-window\n";
    for (const Command& command : commands())
        if (!command.name.isEmpty() && !command.name.startsWith(QLatin1Char('-')))
            out << command.name << "\n";
    return 0;
}

int printHelp(const QStringList&)
{
    QTextStream out(stdout);
    writeUsage(out);
    return 0;
}

} // namespace

const std::vector<Command>& commands()
{
    static const std::vector<Command> table = {
        {QString(), QStringLiteral("[FILE...]  open the files"), CommandApplication::Windowed, openFiles},
        {QStringLiteral("--help"), QStringLiteral("show this list"), CommandApplication::Headless, printHelp},
        {QStringLiteral("--version"), QStringLiteral("print the version"), CommandApplication::Headless, printVersion},
        {QStringLiteral("--features"), QStringLiteral("list what this build can do"), CommandApplication::Headless, printFeatures},
        {QStringLiteral("export"), QStringLiteral("FILE [-o OUT] [options]  write the slides as a PDF or images (export --help)"),
         CommandApplication::Headless, exportCommand},
        {QStringLiteral("regression-export"), QStringLiteral("FILE [-o DIR]  draw the talk in every theme the environment names"),
         CommandApplication::Headless, regressionExportCommand},
    };
    return table;
}

const Command* findCommand(const QStringList& arguments)
{
    const std::vector<Command>& table = commands();
    if (arguments.isEmpty())
        return &table.front();
    for (const Command& command : table)
        if (!command.name.isEmpty() && command.name == arguments.first())
            return &command;
    if (arguments.first().startsWith(QLatin1Char('-')))
        return nullptr;
    return &table.front();
}

QStringList commandArguments(const Command& command, const QStringList& arguments)
{
    return command.name.isEmpty() ? arguments : arguments.mid(1);
}

void writeUsage(QTextStream& out)
{
    out << "usage: slidemill [COMMAND] [arguments]\n\ncommands:\n";
    for (const Command& command : commands())
        out << "  " << (command.name.isEmpty() ? QStringLiteral("(none)") : command.name) << "  " << command.summary << "\n";
}

} // namespace sm::app
