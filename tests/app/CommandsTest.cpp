/*
 * Checks that the command table, the launcher's separate choice of program and the usage text
 * agree with each other. A command is looked up from the first argument, and the arguments it runs
 * with are worked out from the command found. The launcher sees just that first argument and must
 * still pick the same kind of application as the table. Most checks walk the table itself, so a
 * command added there is covered without a new row here.
 */
#include "commands/Commands.h"
#include "app/InstanceCommands.h"
#include "commands/ProgramChoice.h"

#include <gtest/gtest.h>

using namespace sm::app;

namespace {

TEST(Commands, FirstArgumentChoosesTheCommandAndAnyOtherOpensFiles)
{
    struct Row {
        QStringList arguments;
        const char* command; // nullptr: unknown option
        QStringList runsWith;
    } rows[] = {
        {{}, "", {}},
        {{"talk.md"}, "", {"talk.md"}},
        {{"talk.md", "--version"}, "", {"talk.md", "--version"}},
        {{"--version"}, "--version", {}},
        {{"--help", "extra"}, "--help", {"extra"}},
        {{"-h"}, "--help", {}},
        {{"help"}, "--help", {}},
        {{"--frobnicate"}, nullptr, {}},
        {{"-"}, nullptr, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        const Command* command = findCommand(row.arguments);
        if (!row.command) {
            EXPECT_EQ(command, nullptr);
            continue;
        }
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->name, QLatin1String(row.command));
        EXPECT_EQ(commandArguments(*command, row.arguments), row.runsWith);
    }
}

TEST(Commands, OnlyCommandsThatOpenWindowsNeedWidgets)
{
    for (const Command& command : commands()) {
        SCOPED_TRACE(command.name.toStdString());
        // Opening files, presenting and rehearsing may start the program;
        // the window program alone runs them.
        const bool windowed = command.name.isEmpty() || command.name == QLatin1String("present") || command.name == QLatin1String("rehearse");
        EXPECT_EQ(command.application, windowed ? CommandApplication::Windowed : CommandApplication::Headless);
        // A windowed command has no run function in the table and must be found through
        // windowCommand instead. Having neither would leave it with nothing to run it.
        EXPECT_EQ(bool(command.run), !windowed);
        EXPECT_TRUE(command.run || windowCommand(command));
    }
    // Stops here on an empty table, since front() needs an element.
    ASSERT_FALSE(commands().empty());
    EXPECT_TRUE(commands().front().name.isEmpty()) << "the default comes first";
}

TEST(Commands, TheLauncherStartsTheProgramThatRunsEachCommand)
{
    // The launcher decides from its own list, without the table: the two
    // must agree on every command, on files and on unknown options.
    for (const Command& command : commands()) {
        if (command.name.isEmpty())
            continue;
        SCOPED_TRACE(command.name.toStdString());
        EXPECT_EQ(applicationForFirstArgument(command.name.toLocal8Bit().constData()), command.application);
    }
    // The null pointer stands for a start without arguments. "present.md" begins like a command
    // but is a file name, so comparing prefixes would go wrong. Unknown options count as headless.
    for (const char* first : std::initializer_list<const char*>{"talk.md", "export.md", "present.md", "-", "--frobnicate", "help", "-h", nullptr}) {
        SCOPED_TRACE(first ? first : "(none)");
        const QStringList arguments = first ? QStringList{QString::fromLocal8Bit(first)} : QStringList{};
        const Command* command = findCommand(arguments);
        EXPECT_EQ(applicationForFirstArgument(first), command ? command->application : CommandApplication::Headless);
    }
}

TEST(Commands, UsageListsEveryCommand)
{
    QString usage;
    QTextStream out(&usage);
    writeUsage(out);
    // The stream may hold text back, so it is flushed before the string is read.
    out.flush();
    for (const Command& command : commands()) {
        if (!command.name.isEmpty()) {
            EXPECT_TRUE(usage.contains(command.name + QStringLiteral("  ") + command.summary)) << usage.toStdString();
        }
    }
}

} // namespace
