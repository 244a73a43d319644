#include "DumpCommands.h"

#include "MarkdownDump.h"

#include <QTextStream>

namespace sm::dump {

namespace {
int notBuiltYet(const QString& what)
{
    QTextStream(stderr) << "slidemill-dump: " << what << " is not built yet\n";
    return 3;
}
} // namespace

const std::vector<Command>& commands()
{
    static const std::vector<Command> list = {
        {QStringLiteral("markdown"), QStringLiteral("FILE [--base-url URL]   the Markdown element tree"),
         &runMarkdownDump},
        {QStringLiteral("deck"), QStringLiteral("FILE [--base-url URL]   the slide deck as JSON"),
         [](const QStringList&) { return notBuiltYet(QStringLiteral("the deck dump")); }},
    };
    return list;
}

} // namespace sm::dump
