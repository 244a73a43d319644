// Inputs made of one construct repeated many times, each built so that a
// naive engine would search from every repetition to the end of the text
// (or, for footnotes, render exponentially many times). Every callback is
// set and writes a small token, as the object layer does, so that every
// handler runs.

#include "markdown/engine/Markdown.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace sm;

// Measures how rendering time grows with the length of hostile Markdown. Each benchmark function
// names a prefix, a unit to repeat and sometimes a closing unit. These are expanded into one text
// before timing starts, then parsed and rendered repeatedly with a fresh parser and output buffer
// each time. Two callback tables drive the engine: one accepts every span it is given, the other
// turns down emphasis and links so that their bytes are parsed again. The registrations at the end
// run each input at two sizes, and the growth between those is the result to read.
int token(buf* ob)
{
    bufputs(ob, "1,");
    return 1;
}

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// returned by value. Block handlers return nothing; span handlers pass on token's 1, which reports
// the span as handled.
sd_callbacks token_callbacks()
{
    // The braces clear the whole table first, so a handler not assigned below is null rather than
    // indeterminate.
    sd_callbacks cb{};
    cb.code_block = [](buf* ob, const buf*, const buf*, void*) { token(ob); };
    cb.quote_block = [](buf* ob, const buf*, void*) { token(ob); };
    cb.html_block = [](buf* ob, const buf*, void*) { token(ob); };
    cb.header = [](buf* ob, const buf*, int, void*) { token(ob); };
    cb.horizontal_rule = [](buf* ob, void*, size_t) { token(ob); };
    cb.list = [](buf* ob, const buf*, int, void*) { token(ob); };
    cb.list_item = [](buf* ob, const buf*, int, void*) { token(ob); };
    cb.paragraph = [](buf* ob, const buf*, void*, size_t) { token(ob); };
    cb.table = [](buf* ob, const buf*, const buf*, void*) { token(ob); };
    cb.table_row = [](buf* ob, const buf*, void*) { token(ob); };
    cb.table_cell = [](buf* ob, const buf*, int, void*) { token(ob); };
    cb.autolink = [](buf* ob, const buf*, int, void*) { return token(ob); };
    cb.code_span = [](buf* ob, const buf*, void*) { return token(ob); };
    cb.strong = [](buf* ob, const buf*, void*) { return token(ob); };
    cb.emphasis = [](buf* ob, const buf*, void*) { return token(ob); };
    cb.emoji = [](buf* ob, const buf*, void*) { return token(ob); };
    cb.image = [](buf* ob, const buf*, const buf*, const buf*, void*) { return token(ob); };
    cb.link = [](buf* ob, const buf*, const buf*, const buf*, void*) { return token(ob); };
    cb.footnote_reference = [](buf* ob, const buf*, const buf*, void*) { return token(ob); };
    // Besides writing its token, this handler has to fill an out parameter: it sets parse_content
    // to 1 on every call.
    cb.raw_tag = [](buf* ob, const buf*, int* parse_content, void*) {
        *parse_content = 1;
        return token(ob);
    };
    cb.tag_with_content = [](buf* ob, const buf*, const buf*, void*) { return token(ob); };
    cb.strikethrough = [](buf* ob, const buf*, void*) { return token(ob); };
    cb.math = [](buf* ob, const buf*, void*) { return token(ob); };
    cb.entity = [](buf* ob, const buf*, void*) { token(ob); };
    cb.plain_text = [](buf* ob, const buf*, void*) { token(ob); };
    cb.metadata = [](buf* ob, const buf*, const buf*, void*) { return token(ob); };
    cb.command_with_value = [](buf* ob, const buf*, const buf*, void*) { return token(ob); };
    cb.command = [](buf* ob, const buf*, void*) { return token(ob); };
    return cb;
}

// Writes before returning 0, so a refused span costs as much handler work as an accepted one.
int refuse(buf* ob)
{
    token(ob);
    return 0;
}

// The same, except that every emphasis and link is refused: its bytes are
// then parsed again as part of the text around it.
sd_callbacks refusing_callbacks()
{
    // Starts from the accepting table, so handlers not replaced below, such as image and
    // code_span, still accept.
    sd_callbacks cb = token_callbacks();
    cb.strong = [](buf* ob, const buf*, void*) { return refuse(ob); };
    cb.emphasis = [](buf* ob, const buf*, void*) { return refuse(ob); };
    cb.strong_emphasis = [](buf* ob, const buf*, void*) { return refuse(ob); };
    cb.strikethrough = [](buf* ob, const buf*, void*) { return refuse(ob); };
    cb.link = [](buf* ob, const buf*, const buf*, const buf*, void*) { return refuse(ob); };
    return cb;
}

// Shared by all the benchmarks so that their figures compare. The inputs with ~~, [^ and $$ depend
// on the strikethrough, footnote and math flags.
constexpr uint32_t kExtensions = EXT_FENCED_CODE | EXT_STRIKETHROUGH | EXT_METADATA | EXT_FOOTNOTES | EXT_MATH |
                                 EXT_TABLES | EXT_SLIDE_COMMANDS | EXT_WHOLE_FENCE_INFO;

// The program's nesting limit.
constexpr size_t kMaxNesting = 32;

// The default cb is a temporary that lives until this call returns. That is long enough for the
// parser holding its address, because each parser is freed within its own iteration.
void render_text(benchmark::State& state, const std::string& text, const sd_callbacks& cb = token_callbacks())
{
    // Creating and freeing the parser and buffer is inside the timed loop, so no state carries
    // over between iterations, and that cost is part of the result.
    for (auto _ : state) {
        sd_markdown* md = sd_markdown_new(kExtensions, kMaxNesting, &cb, nullptr);
        buf* ob = bufnew(64 * 1024);
        sd_markdown_render(ob, reinterpret_cast<const uint8_t*>(text.data()), text.size(), md);
        // Makes the output size count as used, so the optimiser can't treat the result as dead.
        benchmark::DoNotOptimize(ob->size);
        bufrelease(ob);
        sd_markdown_free(md);
    }
    // Gives a throughput figure. With linear work, bytes per second stay about level when the
    // input doubles; with quadratic work they halve.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// All the units come first and then all the closing units, never interleaved: "[" and "]" with a
// range of 3 give "[[[]]]" after the prefix. Without a closing unit the second loop adds nothing.
void render(benchmark::State& state, const std::string& prefix, const std::string& unit,
            const std::string& closing_unit = {}, const sd_callbacks& cb = token_callbacks())
{
    std::string text = prefix;
    for (int64_t i = 0; i < state.range(0); ++i)
        text += unit;
    for (int64_t i = 0; i < state.range(0); ++i)
        text += closing_unit;
    render_text(state, text, cb);
}

// A blank first line keeps the metadata header out of the way.
void BM_OpenBrackets(benchmark::State& s) { render(s, "\n", "["); }
void BM_UnclosedInlineLinks(benchmark::State& s) { render(s, "\n", "[a]("); }
void BM_UnclosedLinkTitles(benchmark::State& s) { render(s, "\n", "[a](b '"); }
// The prefix defines only r, a name the repeated text never uses, so the document has a definition
// but no label here matches it.
void BM_ReferenceLinkOpeners(benchmark::State& s) { render(s, "[r]: /u\n\n", "[a]["); }
void BM_NestedBrackets(benchmark::State& s) { render(s, "[r]: /u\n\n", "[["); }
// "[[[...a...]]]": every level is a shortcut reference named by nearly the whole text.
void BM_NestedMatchedBrackets(benchmark::State& s) { render(s, "[r]: /u\n\n", "[", "]"); }
// Many openers, then as many "](" that each end a link text and open a destination.
void BM_BracketsThenDestinations(benchmark::State& s) { render(s, "\n", "[", "]("); }
void BM_BracketsThenTitles(benchmark::State& s) { render(s, "\n", "[", "](a \""); }
void BM_BracketsThenReferences(benchmark::State& s) { render(s, "[r]: /u\n\n", "[", "]["); }
void BM_ImagesThenDestinations(benchmark::State& s) { render(s, "\n", "![", "]("); }
void BM_FootnoteOpenersThenClosers(benchmark::State& s) { render(s, "[^a]: x\n\n", "[^", "]"); }
void BM_LongBacktickRun(benchmark::State& s) { render(s, "\n", "`"); }
void BM_TextThenLongBacktickRun(benchmark::State& s) { render(s, "\na ", "`"); }
void BM_BacktickRunsOfGrowingLength(benchmark::State& s) { render(s, "\n", "a`"); }
void BM_BacktickOpenersThenClosers(benchmark::State& s) { render(s, "\n", "``a", "`a"); }
void BM_UnclosedTags(benchmark::State& s) { render(s, "\n", "<a"); }
void BM_UnclosedSchemeTags(benchmark::State& s) { render(s, "\n", "<ab:"); }
void BM_NestedTags(benchmark::State& s) { render(s, "\n", "<sup>", "</sup>"); }
void BM_UnclosedEmphasis(benchmark::State& s) { render(s, "\n", "*a "); }
void BM_UnclosedStrong(benchmark::State& s) { render(s, "\n", "**a "); }
// For a range of 2 the text is "*a *a b* b* ": the first opener pairs with the last closer, and
// nesting goes far beyond kMaxNesting.
void BM_EmphasisOpenersThenClosers(benchmark::State& s) { render(s, "\n", "*a ", "b* "); }
void BM_UnderscoreOpenersThenClosers(benchmark::State& s) { render(s, "\n", "_a ", "b_ "); }
// Each marker has a space before it and a letter after it, so it can open but not close. With five
// kinds mixed, a failed search for one kind says nothing about the others.
void BM_AlternatingDelimiters(benchmark::State& s) { render(s, "\n", "*a _b **c __d ~~e "); }
void BM_StrikethroughOpenersThenClosers(benchmark::State& s) { render(s, "\n", "~~a ", "b~~ "); }
// Refused spans, each closed as far away as its nesting makes it.
void BM_RefusedOpenersThenClosers(benchmark::State& s)
{
    // The closing unit mirrors the opening one, ~~ first and * last, so the spans nest properly
    // however often both are repeated. Changing the order in one string means changing it in the
    // other.
    render(s, "\n", "*a _a **a __a ~~a ", "b~~ b__ b** b_ b* ", refusing_callbacks());
}
void BM_RefusedNestedLinks(benchmark::State& s) { render(s, "\n", "[", "](u)", refusing_callbacks()); }
void BM_UnclosedEmoji(benchmark::State& s) { render(s, "\n", ":[a "); }
// The note refers to itself and the body refers to it once per repetition, so expanding the note
// at every reference would never end.
void BM_SelfReferencingFootnote(benchmark::State& s) { render(s, "[^a]: x[^a]\n\n", "x[^a]"); }
void BM_UnclosedFormulas(benchmark::State& s) { render(s, "\n", "$$a $"); }
void BM_UnclosedHtmlBlocks(benchmark::State& s) { render(s, "\n", "<div>\n\n"); }
void BM_UnclosedComments(benchmark::State& s) { render(s, "\n", "<!--\n\n"); }
// A range of 3 gives ">>> a" followed by two lines of " a": one line opens every quote level, and
// the rest are plain continuation lines.
void BM_NestedQuotes(benchmark::State& s) { render(s, "", ">", " a\n"); }
// Numbered names (r0, r1 and so on) keep every definition distinct. render repeats one fixed unit,
// so the text is built here instead.
void BM_ReferenceDefinitions(benchmark::State& s)
{
    std::string text;
    for (int64_t i = 0; i < s.range(0); ++i)
        text += "[r" + std::to_string(i) + "]: /u \"t\"\n";
    render_text(s, text);
}
void BM_Images(benchmark::State& s) { render(s, "\n", "![a](b.png) "); }
// A baseline of everyday constructs. The unit is 87 bytes, so 1000 repetitions make about 87 KB,
// close to the 100 KB of the one-character inputs.
void BM_OrdinaryText(benchmark::State& s)
{
    render(s, "\n", "# Slide\n\nSome *text* with `code`, a [link](http://x.y) and :smile:.\n\n- one\n- two\n\n---\n\n");
}

// The second size is double the first, so linear work takes about twice as long and quadratic work
// about four times.
#define PATHOLOGICAL(name) BENCHMARK(name)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)
// A benchmark runs only if it is registered, so a new function above needs its own line here.
PATHOLOGICAL(BM_OpenBrackets);
PATHOLOGICAL(BM_UnclosedInlineLinks);
PATHOLOGICAL(BM_UnclosedLinkTitles);
PATHOLOGICAL(BM_ReferenceLinkOpeners);
PATHOLOGICAL(BM_NestedBrackets);
PATHOLOGICAL(BM_NestedMatchedBrackets);
PATHOLOGICAL(BM_BracketsThenDestinations);
PATHOLOGICAL(BM_BracketsThenTitles);
PATHOLOGICAL(BM_BracketsThenReferences);
PATHOLOGICAL(BM_ImagesThenDestinations);
PATHOLOGICAL(BM_FootnoteOpenersThenClosers);
PATHOLOGICAL(BM_LongBacktickRun);
PATHOLOGICAL(BM_TextThenLongBacktickRun);
PATHOLOGICAL(BM_BacktickRunsOfGrowingLength);
PATHOLOGICAL(BM_BacktickOpenersThenClosers);
PATHOLOGICAL(BM_UnclosedTags);
PATHOLOGICAL(BM_UnclosedSchemeTags);
PATHOLOGICAL(BM_NestedTags);
PATHOLOGICAL(BM_UnclosedEmphasis);
PATHOLOGICAL(BM_UnclosedStrong);
PATHOLOGICAL(BM_EmphasisOpenersThenClosers);
PATHOLOGICAL(BM_UnderscoreOpenersThenClosers);
PATHOLOGICAL(BM_AlternatingDelimiters);
PATHOLOGICAL(BM_StrikethroughOpenersThenClosers);
PATHOLOGICAL(BM_RefusedOpenersThenClosers);
PATHOLOGICAL(BM_RefusedNestedLinks);
PATHOLOGICAL(BM_UnclosedEmoji);
PATHOLOGICAL(BM_SelfReferencingFootnote);
PATHOLOGICAL(BM_UnclosedFormulas);
PATHOLOGICAL(BM_UnclosedHtmlBlocks);
PATHOLOGICAL(BM_UnclosedComments);
PATHOLOGICAL(BM_NestedQuotes);
PATHOLOGICAL(BM_ReferenceDefinitions);
PATHOLOGICAL(BM_Images);
BENCHMARK(BM_OrdinaryText)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

// Stands outside the unnamed namespace because it defines main, which must be a global function.
BENCHMARK_MAIN();
