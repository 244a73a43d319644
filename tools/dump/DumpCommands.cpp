#include "DumpCommands.h"

#include "AnalyticsDump.h"
#include "DeckDump.h"
#include "MarkdownDump.h"

#include <QTextStream>

namespace sm::dump {

const std::vector<Command>& commands()
{
    static const std::vector<Command> list = {
        {QStringLiteral("markdown"), QStringLiteral("FILE [--base-url URL]   the Markdown element tree"),
         &runMarkdownDump},
        {QStringLiteral("deck"),
         QStringLiteral("FILE [--base-url URL] [--styles [--theme THEME[:SCHEME]|PACKAGE] [--aspect 16:9|4:3] [--step N]]\n"
                        "            the slide deck as JSON; --styles adds each slide's stylesheet and styled text\n"
                        "            (--step: what build step N of each slide hides; default the last, nothing hidden)"),
         &runDeckDump},
        {QStringLiteral("diff"), QStringLiteral("OLD NEW                  what changed between two versions (OLD may be -)"),
         &runDiffDump},
        {QStringLiteral("analytics"),
         QStringLiteral("                        which analytics services this build makes (never a key), the device\n"
                        "            identifier, and the record each usage operation makes"),
         &runAnalyticsDump},
    };
    return list;
}

} // namespace sm::dump
