#include "DumpCommands.h"

#include "AnalyticsDump.h"
#include "AssetDump.h"
#include "DeckDump.h"
#include "HighlightDump.h"
#include "MarkdownDump.h"
#include "RenderDump.h"
#include "SlideDump.h"
#include "TextDump.h"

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
        {QStringLiteral("text"),
         QStringLiteral("FILE --slide N -o OUT.png [--theme THEME[:SCHEME]|PACKAGE] [--aspect 16:9|4:3] [--step N]\n"
                        "            a picture of slide N's text (counted from 1), laid out and drawn, with debug frames"),
         &runTextDump},
        {QStringLiteral("slide"),
         QStringLiteral("FILE --slide N -o OUT.png [--theme THEME[:SCHEME]|PACKAGE] [--aspect 16:9|4:3] [--step N]\n"
                        "            a picture of slide N (counted from 1), laid out and painted at the reference size"),
         &runSlideDump},
        {QStringLiteral("render"),
         QStringLiteral("FILE -o OUT [--slide N | --all] [--step N] [--theme THEME[:SCHEME]|PACKAGE] [--aspect 16:9|4:3]\n"
                        "            [--size WxH] [--thumbnail]   slides drawn off screen: OUT.pdf, one page per slide;\n"
                        "            otherwise a PNG of slide N, or with --all a folder of slide-NN.png"),
         &runRenderDump},
        {QStringLiteral("diff"), QStringLiteral("OLD NEW                  what changed between two versions (OLD may be -)"),
         &runDiffDump},
        {QStringLiteral("highlight"), QStringLiteral("FILE                   each code block's language and its highlighted runs with their colour buckets"),
         &runHighlightDump},
        {QStringLiteral("assets"),
         QStringLiteral("FILE [--load]          each slide's assets with their formats, cache files and availability;\n"
                        "            --load loads them, prints the progress notifications and fails when one is missing"),
         &runAssetDump},
        {QStringLiteral("analytics"),
         QStringLiteral("                        which analytics services this build makes (never a key), the device\n"
                        "            identifier, and the record each usage operation makes"),
         &runAnalyticsDump},
    };
    return list;
}

} // namespace sm::dump
