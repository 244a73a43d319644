/*
 * Holds the table of commands and finds the entry that a command line calls for. findCommand()
 * picks the entry, commandArguments() cuts the name off, and the caller runs the entry's function
 * with the rest. Help and the feature list are printed from the same table, so a new row shows up
 * in both without further work, unless its name starts with a dash, which keeps it out of the
 * features.
 */
#include "commands/Commands.h"

#include "commands/ExportCommand.h"
#include "commands/RegressionTestExport.h"

#include "commands/RequestCommands.h"
#include "commands/ScriptCommands.h"

#include <QCoreApplication>

namespace sm::app {

namespace {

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
    // The default command has no name, hence its own line above; options such as --help are left
    // out.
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

// The table is built once and lives until the program ends, so the pointers findCommand() gives
// out stay valid. The default has to stay first, because findCommand() returns the front entry for
// it. Rows with an empty function open windows and get theirs from the window program.
const std::vector<Command>& commands()
{
    static const std::vector<Command> table = {
        {QString(), QStringLiteral("[FILE...]  open the files (in the running program when there is one); no file: the library"), CommandApplication::Windowed, {}},
        {QStringLiteral("--help"), QStringLiteral("show this list (also -h and help)"), CommandApplication::Headless, printHelp},
        {QStringLiteral("--version"), QStringLiteral("print the version"), CommandApplication::Headless, printVersion},
        {QStringLiteral("--features"), QStringLiteral("list what this build can do"), CommandApplication::Headless, printFeatures},
        {QStringLiteral("export"), QStringLiteral("FILE [-o OUT] [options]  write the slides as a PDF or images (export --help)"),
         CommandApplication::Headless, exportCommand},
        {QStringLiteral("regression-export"), QStringLiteral("FILE [-o DIR]  draw the talk in every theme the environment names"),
         CommandApplication::Headless, regressionExportCommand},
        {QStringLiteral("present"), QStringLiteral("FILE  present the talk"), CommandApplication::Windowed, {}},
        {QStringLiteral("rehearse"), QStringLiteral("FILE  rehearse the talk"), CommandApplication::Windowed, {}},
        {QStringLiteral("slide"), QStringLiteral("FILE [INDEX]  print (or select) the selected slide of the running program, from 0"),
         CommandApplication::Headless, slideCommand},
        {QStringLiteral("position"), QStringLiteral("FILE OFFSET  select the slide holding that character of the file (UTF-16, from 0)"),
         CommandApplication::Headless, positionCommand},
        {QStringLiteral("floating-window"), QStringLiteral("[on|off]  print (or set) the floating-window switch of the running program"),
         CommandApplication::Headless, floatingWindowCommand},
        {QStringLiteral("notes"), QStringLiteral("FILE  print each slide's presenter notes"), CommandApplication::Headless, notesCommand},
        {QStringLiteral("slide-pdf"), QStringLiteral("FILE INDEX -o OUT|-  write one slide as a PDF page"), CommandApplication::Headless,
         slidePdfCommand},
    };
    return table;
}

const Command* findCommand(const QStringList& arguments)
{
    const std::vector<Command>& table = commands();
    if (arguments.isEmpty())
        return &table.front();
    // Other ways of asking for the list that people type.
    const QString& first = arguments.first();
    // Mapped to the table's name before the search, so these spellings need no rows of their own.
    const QString name = first == QLatin1String("-h") || first == QLatin1String("help") ? QStringLiteral("--help") : first;
    for (const Command& command : table)
        if (!command.name.isEmpty() && command.name == name)
            return &command;
    // Checked after the search, so known options are already found. A file whose name starts with
    // a dash has to be given with a path, as ./-talk.md.
    if (arguments.first().startsWith(QLatin1Char('-')))
        return nullptr;
    // No command has this name, so it is taken as a file. A file called export is opened as
    // ./export, since the bare word is the command.
    return &table.front();
}

QStringList commandArguments(const Command& command, const QStringList& arguments)
{
    // For "present talk.md" this leaves talk.md; for "a.md b.md", the default, both stay.
    return command.name.isEmpty() ? arguments : arguments.mid(1);
}

void writeUsage(QTextStream& out)
{
    out << "usage: slidemill [COMMAND] [arguments]\n\ncommands:\n";
    for (const Command& command : commands())
        out << "  " << (command.name.isEmpty() ? QStringLiteral("(none)") : command.name) << "  " << command.summary << "\n";
}

} // namespace sm::app
