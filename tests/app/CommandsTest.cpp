#include "app/Commands.h"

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
        EXPECT_TRUE(command.run);
        // Opening files, presenting and rehearsing may start the program.
        const bool windowed = command.name.isEmpty() || command.name == QLatin1String("present") || command.name == QLatin1String("rehearse");
        EXPECT_EQ(command.application, windowed ? CommandApplication::Windowed : CommandApplication::Headless);
    }
    ASSERT_FALSE(commands().empty());
    EXPECT_TRUE(commands().front().name.isEmpty()) << "the default comes first";
}

TEST(Commands, UsageListsEveryCommand)
{
    QString usage;
    QTextStream out(&usage);
    writeUsage(out);
    out.flush();
    for (const Command& command : commands()) {
        if (!command.name.isEmpty()) {
            EXPECT_TRUE(usage.contains(command.name + QStringLiteral("  ") + command.summary)) << usage.toStdString();
        }
    }
}

} // namespace
