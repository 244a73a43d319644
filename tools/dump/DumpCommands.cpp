/*
 * Holds the table that ties each command name of the dump tool to its help text and to the
 * function that runs it. The functions live in the files included above and share one signature:
 * they take the arguments after the command name and return the exit code, so the table needs to
 * know nothing about their options. A new command needs its header included here and an entry in
 * the list. The help text is separate from the parsers, so a changed option has to be changed in
 * both places.
 */
#include "DumpCommands.h"

#include "AnalyticsDump.h"
#include "AssetDump.h"
#include "DeckDump.h"
#include "FormulaDump.h"
#include "HighlightDump.h"
#include "MarkdownDump.h"
#include "PosterDump.h"
#include "RenderDump.h"
#include "SlideDump.h"
#include "TextDump.h"
#include "VideoURLDump.h"
#include "WatchDump.h"

#include <QTextStream>

namespace sm::dump {

// The list is built on the first call and lives until the program ends, so callers may keep
// references to its entries. It is const, and its order is the order in which a caller going
// through it meets the commands. Names are distinct, and a new one should stay so, otherwise a
// search by name could not tell two entries apart.
const std::vector<Command>& commands()
{
    // A summary starts with the command's arguments, followed by spaces and the description. Each
    // further line is part of the same string, after a newline and twelve spaces of indent, so
    // that it stands in from the left when printed as it is. The analytics entry begins with
    // spaces because that command takes no arguments.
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
        {QStringLiteral("formula"),
         QStringLiteral("'TEX' [--color RRGGBB] [--size PT] -o OUT.png|OUT.svg\n"
                        "            one formula typeset as the program does: its size and offset at 100 pt and at\n"
                        "            PT points of text, and the time taken; writes MathJax's SVG or a PNG at PT points"),
         &runFormulaDump},
        {QStringLiteral("poster"),
         QStringLiteral("MOVIE -o OUT.png         the movie's poster made as the asset cache makes it (its first frame):\n"
                        "            the natural size recorded in it and the time taken"),
         &runPosterDump},
        {QStringLiteral("video-url"),
         QStringLiteral("LINK [--loop] [--autoplay]\n"
                        "            an online-video link's id and start time, and the player page a slide loads for it"),
         &runVideoURLDump},
        {QStringLiteral("assets"),
         QStringLiteral("FILE [--load]          each slide's assets with their formats, cache files and availability;\n"
                        "            --load loads them, prints the progress notifications and fails when one is missing"),
         &runAssetDump},
        {QStringLiteral("analytics"),
         QStringLiteral("                        which analytics services this build makes (never a key), the device\n"
                        "            identifier, and the record each usage operation makes"),
         &runAnalyticsDump},
        {QStringLiteral("watch"),
         QStringLiteral("FILE [--count N]       follows the file as an open presentation does: one JSON line per deck\n"
                        "            applied (slides inserted and deleted, options and theme changed, ms since the save)\n"
                        "            and per read problem; until interrupted, or N lines"),
         &runWatchDump},
    };
    return list;
}

} // namespace sm::dump
