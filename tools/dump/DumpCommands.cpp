#include "DumpCommands.h"

#include "DeckDump.h"
#include "MarkdownDump.h"

#include <QTextStream>

namespace sm::dump {

const std::vector<Command>& commands()
{
    static const std::vector<Command> list = {
        {QStringLiteral("markdown"), QStringLiteral("FILE [--base-url URL]   the Markdown element tree"),
         &runMarkdownDump},
        {QStringLiteral("deck"), QStringLiteral("FILE [--base-url URL]   the slide deck as JSON"), &runDeckDump},
        {QStringLiteral("diff"), QStringLiteral("OLD NEW                  what changed between two versions (OLD may be -)"),
         &runDiffDump},
    };
    return list;
}

} // namespace sm::dump
