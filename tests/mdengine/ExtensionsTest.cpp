// The presentation extensions: emoji, formulas, footnotes, slide command
// lines; and the bounds that keep short inputs from producing unbounded
// output.

#include "TraceRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace sm::test {
namespace {

// In the expected traces p@N is a paragraph at offset N of the preprocessed text, each quoted run
// is one plain-text call, and names such as fn or cmd stand for the callback that was given the
// construct.
struct ExtensionCase {
    const char* name;
    const char* input;
    const char* expected;
};

void checkExtensions(const ExtensionCase* cases, size_t count, const TraceOptions& options)
{
    for (size_t i = 0; i < count; ++i) {
        // Names the table row in a failure message; the EXPECT below lets the remaining rows run.
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(trace(cases[i].input, options), cases[i].expected) << "input: " << cases[i].input;
    }
}

// The program's extensions without the metadata header, which would take
// every first line holding a colon.
TraceOptions program()
{
    TraceOptions options;
    options.extensions = kProgramExtensions & ~EXT_METADATA;
    return options;
}

TEST(EngineEmoji, ShortcodesBetweenColons)
{
    // An opening colon must not be followed by a space and a closing one must not be preceded by
    // one. The text between may hold spaces itself: in "at 10:30 or 11:00" the first two colons
    // pair up and "30 or 11" goes to the callback. Colons inside a code span are passed over when
    // looking for the closer.
    const ExtensionCase cases[] = {
        {"a shortcode", ":smile:", R"t(p@0{""emoji(smile)})t"},
        {"between words", "a:b:c", R"t(p@0{"a"emoji(b)"c"})t"},
        {"a colon before a space joins the next run", "Note: see :x:", R"t(p@0{"Note"": see "emoji(x)})t"},
        {"a closing colon after a space closes nothing", ":a :b", R"t(p@0{""":a "":b"})t"},
        {"colons inside a code span are skipped", ":a `:` b:", R"t(p@0{""emoji(a `:` b)})t"},
        {"a time is no shortcode", "at 10:30 or 11:00", R"t(p@0{"at 10"emoji(30 or 11)"00"})t"},
        {"an escaped colon", "\\:a:", R"t(p@0{""":""a"":"})t"},
    };
    checkExtensions(cases, std::size(cases), program());
}

TEST(EngineEmoji, RefusedShortcodeIsPlainText)
{
    TraceOptions options = program();
    // The callback declines, so the opening colon becomes text and parsing goes on right after it;
    // the second colon, followed by a space, opens nothing.
    options.refused = {"emoji"};
    EXPECT_EQ(trace(":nope: x", options), R"t(p@0{""":nope"": x"})t");
}

TEST(EngineMath, FormulasBetweenDoubledDollars)
{
    // A pair of dollars opens a formula only if no other pair follows directly. In "$$$$ $$" the
    // first two dollars therefore go out as text one by one, the third and fourth open, and the
    // formula is the single space before the last pair. In "$$$x$$$" one dollar is left over on
    // each side.
    const ExtensionCase cases[] = {
        {"a formula", "$$x^2$$", R"t(p@0{""math{x^2}})t"},
        {"a single dollar inside", "$$a$b$$", R"t(p@0{""math{a$b}})t"},
        {"an escaped dollar", "\\$$", R"t(p@0{"""$""""$"})t"},
        {"tripled dollars open with the second", "$$$x$$$", R"t(p@0{"""$"math{x}"""$"})t"},
        {"four dollars: no pair opens with a pair after it", "$$$$", R"t(p@0{"""$""$""$""$"})t"},
        {"empty formula", "$$$$ $$", R"t(p@0{"""$""$"math{ }})t"},
        {"nothing is interpreted inside", "$$*a* \\b$$", R"t(p@0{""math{*a* \b}})t"},
        {"unclosed", "$$x", R"t(p@0{"""$""$x"})t"},
        {"a single dollar opens nothing", "$x$", R"t(p@0{"""$x""$"})t"},
    };
    checkExtensions(cases, std::size(cases), program());

    TraceOptions without = program();
    // With the bit off a dollar no longer interrupts plain text, so the whole input arrives as one
    // run instead of several.
    without.extensions &= ~EXT_MATH;
    EXPECT_EQ(trace("$$x$$", without), R"t(p@0{"$$x$$"})t");
}

TEST(EngineFootnotes, ReferencesRenderTheDefinitionAsOneParagraph)
{
    // Definitions are taken out before blocks are parsed, so a reference may stand before its
    // definition. The footnote text is rendered as a paragraph of its own, at offset 0 in these
    // traces wherever the definition stood. A definition ends at a blank line, at a header or at a
    // line that starts another definition; a marker in the middle of a line does not end it.
    const ExtensionCase cases[] = {
        {"two lines up to the blank line", "[^1]: First\nsecond line\n\nx[^1]",
         R"t(p@0{"x"fn(1){p@0{"First\nsecond line"}}})t"},
        {"any case, twice; undefined stays text", "[^a]: Note\n\n[^A] and [^a] and [^x]",
         R"t(p@0{""fn(a){p@0{"Note"}}" and "fn(a){p@0{"Note"}}" and ""[^x]"})t"},
        {"the later definition wins", "[^a]: one\n\n[^a]: two\n\n[^a]", R"t(p@0{""fn(a){p@0{"two"}}})t"},
        {"an empty text", "x[^e]\n\n[^e]:", R"t(p@0{"x"fn(e){p@0{}}})t"},
        {"a header ends the footnote's paragraph", "[^h]: a\n# b\n\n[^h]", R"t(p@0{""fn(h){p@0{"a"}}})t"},
        {"the text may start on the next line", "[^n]:\n  b\n\n[^n]", R"t(p@0{""fn(n){p@0{"b"}}})t"},
        {"an image mark before a reference stays", "![^n]\n\n[^n]: t", R"t(p@0{"!"fn(n){p@0{"t"}}})t"},
        {"definitions on consecutive lines stay apart", "[^1]: First.\n[^2]: Second.\n\nx[^1] y[^2]",
         R"t(p@0{"x"fn(1){p@0{"First."}}" y"fn(2){p@0{"Second."}}})t"},
        {"an indented definition line starts its own", "[^1]: a\n   [^2]: b\n\n[^2]", R"t(p@0{""fn(2){p@0{"b"}}})t"},
        {"a reference inside a line is no definition", "[^1]: a\nsee [^2]: b\n\n[^1]",
         R"t(p@0{""fn(1){p@0{"a\nsee ""[^2]"": b"}}})t"},
    };
    checkExtensions(cases, std::size(cases), program());
}

TEST(EngineFootnotes, WithoutTheSlotReferencesArePlain)
{
    TraceOptions options = program();
    // The definition is still removed without the callback: the paragraph starts at offset 0 and
    // holds only the reference, as text.
    options.disabled = {"footnote_reference"};
    EXPECT_EQ(trace("[^a]: n\n\n[^a]", options), R"t(p@0{"""[^a]"})t");
}

TEST(EngineFootnotes, ACitationInsideItsOwnTextStaysText)
{
    // A footnote counts as cited within itself only while its text is being rendered; leaving that
    // citation as text is what ends the recursion. In the last case the first citation of b is
    // finished before the second begins, so both are rendered.
    const ExtensionCase cases[] = {
        {"directly", "[^a]: x[^a]\n\ny[^a]", R"t(p@0{"y"fn(a){p@0{"x""[^a]"}}})t"},
        {"through another footnote", "[^a]: x[^b]\n\n[^b]: z[^a]\n\ny[^a]",
         R"t(p@0{"y"fn(a){p@0{"x"fn(b){p@0{"z""[^a]"}}}}})t"},
        {"a footnote cited twice in another is no cycle", "[^a]: [^b][^b]\n\n[^b]: z\n\n[^a]",
         R"t(p@0{""fn(a){p@0{""fn(b){p@0{"z"}}""fn(b){p@0{"z"}}}}})t"},
    };
    checkExtensions(cases, std::size(cases), program());
}

size_t count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    // Moves on by one byte after each hit, so overlapping matches would be counted as well.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(EngineFootnotes, RenderingWorkIsBoundedByTheInput)
{
    // Ten footnotes, each citing the next eight times, would hand out 8^10
    // footnote texts. The expansion budget stops that: citations beyond it
    // stay literal text, and the output stays proportional to the input.
    std::string input = "[^f0]\n\n";
    for (int i = 0; i < 10; ++i) {
        input += "[^f" + std::to_string(i) + "]: " + std::string(200, 'x');
        for (int k = 0; k < 8; ++k)
            input += "[^f" + std::to_string(i + 1) + "]";
        input += "\n\n";
    }
    TraceOptions options = program();
    // Leaves room for the chain of ten footnotes, so that the expansion budget is what ends the
    // growth and not the nesting limit.
    options.maxNesting = 32;
    std::string out = trace(input, options);
    EXPECT_LT(out.size(), 16u * 1024 * 1024);
    // The innermost footnote has to be reached many times: the budget must cut off the excess, not
    // refuse deep footnotes from the start.
    EXPECT_GE(count(out, "fn(f9)"), 64u);
    EXPECT_GT(count(out, "\"[^f"), 0u); // what the budget left as text
}

TEST(EngineFootnotes, AnOrdinaryDeckKeepsEveryCitationOfALongFootnote)
{
    // About 7 KB of slides citing one 2 KB footnote on each of 150 slides.
    std::string input = "[^src]: " + std::string(2000, 's') + "\n\n";
    for (int i = 0; i < 150; ++i)
        input += "# Slide\n\nA claim[^src].\n\n---\n\n";
    const std::string out = trace(input, program());
    // 150 copies of a 2000-byte text make about 300 KB of output from about 6.5 KB of input, so
    // the budget cannot be a small multiple of the input size alone.
    EXPECT_EQ(count(out, "fn(src)"), 150u);
    EXPECT_EQ(count(out, "[^src]"), 0u);
}

TEST(EngineFootnotes, CitationsOfOneFootnoteShowTheSameText)
{
    // Later citations reuse the first one's rendering.
    TraceOptions options = program();
    // The emphasis has to appear in the reused renderings too, not just in the first.
    const std::string out = trace("[^a]: *x*\n\n[^a] [^a] [^a]", options);
    EXPECT_EQ(out, R"t(p@0{""fn(a){p@0{""em{"x"}}}" "fn(a){p@0{""em{"x"}}}" "fn(a){p@0{""em{"x"}}}})t");
}

TEST(EngineReferenceLinks, HandingOutALongDestinationManyTimesIsBounded)
{
    // A 64 KiB destination used 20,000 times would hand the callbacks
    // 1.25 GiB of links; the expansion budget turns the uses beyond a
    // multiple of the input into plain text.
    std::string input = "[a]: /" + std::string(64 * 1024, 'x') + "\n\n";
    for (int i = 0; i < 20000; ++i)
        input += "[a] ";
    std::string out = trace(input, program());
    // The input is about 145 KB, so the limit is about 2.3 MB, which leaves room for some 35
    // copies of the destination out of 20,000 uses.
    EXPECT_LT(out.size(), 16u * input.size());
    // Both outcomes must occur: early uses still become links, and later ones stay as literal
    // text.
    EXPECT_GT(count(out, "link("), 5u);
    EXPECT_GT(count(out, "\"[a] "), 0u);
}

TEST(EngineSlideCommands, LinesWithAndWithoutValue)
{
    // A command has to start in the first column. With a value the whole line is consumed, so in
    // "[.k: v] rest" the word rest is lost and the next block starts at 13, after the line feed. A
    // bare key consumes only the bytes through its bracket, so " rest" starts a paragraph at 4.
    // The value keeps the space after its colon.
    const ExtensionCase cases[] = {
        {"without a value", "[.hide-footer]\n", "cmd(hide-footer)"},
        {"with a value", "[.footer: **A** and B]\n", "cmdv(footer| **A** and B)"},
        {"brackets inside the value", "[.a: [b]]\n", "cmdv(a| [b])"},
        {"an empty key", "[.]\n", "cmd()"},
        {"text after a value is dropped", "[.k: v] rest\nnext\n", R"t(cmdv(k| v)p@13{"next"})t"},
        {"text after a bare key is the next block", "[.k] rest\n", R"t(cmd(k)p@4{" rest"})t"},
        {"no closing bracket: a paragraph", "[.k\n", R"t(p@0{"""[.k"})t"},
        {"indented: a paragraph", " [.k]\n", R"t(p@0{" ""[.k]"})t"},
    };
    checkExtensions(cases, std::size(cases), program());
}

TEST(EngineSlideCommands, RefusedCommands)
{
    TraceOptions options = program();
    options.refused = {"command"};
    EXPECT_EQ(trace("[.k]\n", options), "cmdv(k|)"); // offered again with an empty value, whole line

    // When both callbacks decline, neither line is consumed and the two join into one paragraph.
    options.refused = {"command", "command_with_value"};
    EXPECT_EQ(trace("[.k]\n[.k: v]\n", options), R"t(p@0{"""[.k]\n""[.k"": v]"})t");

    options.refused.clear();
    options.disabled = {"command", "command_with_value"};
    // A null command slot takes the bytes through "]"; the rest, and the
    // lines below it, are a paragraph.
    EXPECT_EQ(trace("[.k] x\n[.k: v]\nafter\n", options), R"t(p@4{" x\n""[.k"": v]\nafter"})t");

    TraceOptions off;
    // The metadata extension stays on here, but the input has no colon and so is not taken for a
    // header.
    off.extensions = kProgramExtensions & ~EXT_SLIDE_COMMANDS;
    EXPECT_EQ(trace("[.k]\n", off), R"t(p@0{"""[.k]"})t");
}

} // namespace
} // namespace sm::test
