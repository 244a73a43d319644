// Block parsing, read as input -> call trace (see TraceRenderer.h).

#include "TraceRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace sm::test {
namespace {

// One row of a test table. In the expected trace, the number after @ is the offset at which a
// paragraph or rule starts, and each quoted string is one text call, so "a""b" means two calls,
// not one. An empty "" appears where an inline construct stands at the very start of the text.
struct Case {
    const char* name;
    const char* input;
    // Written as raw strings with the delimiter t because a trace can contain )" itself, as in
    // tag(<ins>)"x", which would end a plain raw string early. A line feed in the input shows up
    // in the trace as a backslash and an n.
    const char* expected;
    // Rows that leave this out run with no extension at all.
    uint32_t extensions = 0;
};

// Renders every case with fresh options. A mismatch does not stop the loop, and the scoped trace
// names the row that failed.
void check(const Case* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        TraceOptions options;
        options.extensions = c.extensions;
        EXPECT_EQ(trace(c.input, options), c.expected) << "input: " << c.input;
    }
}

TEST(BlockParsing, HeadersAndRules)
{
    // Only the line directly above an underline becomes the header; earlier lines stay a
    // paragraph. Offsets count from the start of the line, indent included: the rules in "* *
    // *\n___\n   - - -\n" start at 0, 6 and 10.
    const Case cases[] = {
        {"setext dashes make a level-2 header, not a rule", "Title\n---\n", R"t(h2{"Title"})t"},
        {"dashes after an empty line are a rule", "Title\n\n---\n", R"t(p@0{"Title"}hr@7)t"},
        {"setext equals", "Title\n===", R"t(h1{"Title"})t"},
        {"underline alone gives an empty header", "===\n", "h1{}"},
        {"two dashes alone give an empty header", "--\n", "h2{}"},
        {"lines before the underline stay a paragraph", "a\nb\n---\n", R"t(p@0{"a"}h2{"b"})t"},
        {"closing hashes and spaces go", "# Title #\n", R"t(h1{"Title"})t"},
        {"closing hash without space", "# Step#\n", R"t(h1{"Step"})t"},
        {"hashes only give no call", "####\n", ""},
        {"seventh hash is text", "####### x\n", R"t(h6{"# x"})t"},
        {"no space needed", "#Title\n", R"t(h1{"Title"})t"},
        {"a number after the hash is a header", "#1 priority\n", R"t(h1{"1 priority"})t"},
        {"space headers need the space", "#Title\n", R"t(p@0{"#Title"})t", EXT_SPACE_HEADERS},
        {"space headers accept the space", "## Title\n", R"t(h2{"Title"})t", EXT_SPACE_HEADERS},
        {"rules", "* * *\n___\n   - - -\n", "hr@0hr@6hr@10"},
        {"block offsets", "a\n\n***\n\nb\n", R"t(p@0{"a"}hr@3p@8{"b"})t"},
    };
    check(cases, std::size(cases));
}

TEST(BlockParsing, MixedRuleCharactersAreNoRule)
{
    TraceOptions options;
    // With emphasis on, the asterisks would be taken as markers around the dash. Switching it off
    // leaves the line as one plain text, which shows that no rule was made of it.
    options.disabled = {"emphasis", "strong", "strong_emphasis"};
    EXPECT_EQ(trace("*-*\n", options), R"t(p@0{"*-*"})t");
}

TEST(BlockParsing, ParagraphsStopAtOtherBlocks)
{
    // Quotes and headers interrupt a paragraph without any extension, while lists and fences need
    // lax spacing. In the command row the text arrives in two calls because the inline parser
    // stops at the bracket.
    const Case cases[] = {
        {"a list line does not interrupt a paragraph", "text\n- item\n", R"t(p@0{"text\n- item"})t"},
        {"unless lax spacing is on", "text\n- item\n", R"t(p@0{"text"}list(0){li(0){"item\n"}})t", EXT_LAX_SPACING},
        {"a quote line does", "text\n> quote\n", R"t(p@0{"text"}quote{p@0{"quote"}})t"},
        {"a header line does", "text\n# h\n", R"t(p@0{"text"}h1{"h"})t"},
        {"a command line below text is text", "text\n[.x]\n", R"t(p@0{"text\n""[.x]"})t", EXT_SLIDE_COMMANDS},
        {"lax spacing: a fence interrupts", "text\n```\ncode\n```\n", R"t(p@0{"text"}code{code\n})t",
         EXT_LAX_SPACING | EXT_FENCED_CODE},
    };
    check(cases, std::size(cases));
}

TEST(BlockParsing, Quotes)
{
    // Offsets inside a quote count in the quote's own text, after its prefixes are gone: "> a\n\n>
    // b\n" leaves "a\n\nb\n", so the second paragraph is at 3. Blocks after the quote count in the
    // outer text again, as hr@4 after "> a\n" shows.
    const Case cases[] = {
        {"lazy continuation joins the quote", "> a\nb\n", R"t(quote{p@0{"a\nb"}})t"},
        {"a rule is no lazy line: it ends the quote", "> a\n---\n# B\n", R"t(quote{p@0{"a"}}hr@4h1{"B"})t"},
        {"a rule after a lazy line ends the quote", "> a\nb\n***\n", R"t(quote{p@0{"a\nb"}}hr@6)t"},
        {"spaces after > belong to the prefix, so no code", ">     code\n", R"t(quote{p@0{"code"}})t"},
        {"an empty line before a non-quote line ends it", "> a\n\nb\n", R"t(quote{p@0{"a"}}p@5{"b"})t"},
        {"an empty line between quote lines stays inside", "> a\n\n> b\n", R"t(quote{p@0{"a"}p@3{"b"}})t"},
        {"nested quote", "> > a\n", R"t(quote{quote{p@0{"a"}}})t"},
    };
    check(cases, std::size(cases));
}

TEST(BlockParsing, Lists)
{
    // The number in list() and li() is a sum of bits: 1 for an ordered list, 2 for items that hold
    // blocks, 8 where a following block or a new list ended this one. So 9 is an ordered list that
    // was ended. Without the 2, an item's own text is parsed as inline text, which is why a fence
    // in such an item appears as a code span, cs, instead of a code block.
    const Case cases[] = {
        {"an ordered item continues an unordered list", "- a\n1. b\n", R"t(list(0){li(0){"a\n"}li(0){"b\n"}})t"},
        {"after an empty line it starts a new list", "- a\n\n1. b\n",
         R"t(list(8){li(8){"a\n"}}list(1){li(1){"b\n"}})t"},
        {"items around an empty line are block items", "- a\n\n- b\n",
         R"t(list(2){li(2){p@0{"a"}}li(2){p@0{"b"}}})t"},
        {"text after an empty line ends the list", "- a\n\ntext\n", R"t(list(8){li(8){"a\n"}}p@5{"text"})t"},
        {"two-space nesting", "- a\n  - b\n", R"t(list(0){li(0){"a\n"list(0){li(0){"b\n"}}}})t"},
        {"four-space nesting", "- a\n    - b\n", R"t(list(0){li(0){"a\n"list(0){li(0){"b\n"}}}})t"},
        {"tab nesting", "- a\n\t- b\n", R"t(list(0){li(0){"a\n"list(0){li(0){"b\n"}}}})t"},
        {"three levels", "- a\n    - b\n        - c\n",
         R"t(list(0){li(0){"a\n"list(0){li(0){"b\n"list(0){li(0){"c\n"}}}}}})t"},
        {"three levels by two spaces", "- a\n  - b\n    - c\n",
         R"t(list(0){li(0){"a\n"list(0){li(0){"b\n"list(0){li(0){"c\n"}}}}}})t"},
        {"three levels by two spaces, then back", "- a\n  - b\n    - c\n  - e\n",
         R"t(list(0){li(0){"a\n"list(0){li(0){"b\n"list(0){li(0){"c\n"}}}li(0){"e\n"}}}})t"},
        {"three levels by tabs", "- a\n\t- b\n\t\t- c\n",
         R"t(list(0){li(0){"a\n"list(0){li(0){"b\n"list(0){li(0){"c\n"}}}}}})t"},
        {"ordered by three spaces", "1. a\n   1. b\n      1. c\n",
         R"t(list(1){li(1){"a\n"list(1){li(1){"b\n"list(1){li(1){"c\n"}}}}}})t"},
        {"a continuation line of a nested item", "- a\n  - b\n    more\n",
         R"t(list(0){li(0){"a\n"list(0){li(0){"b\nmore\n"}}}})t"},
        {"the space after the marker is not text", "-   item\n", R"t(list(0){li(0){"  item\n"}})t"},
        {"ordered", "1. one\n2. two\n", R"t(list(1){li(1){"one\n"}li(1){"two\n"}})t"},
        {"continuation lines", "- a\n  more\n", R"t(list(0){li(0){"a\nmore\n"}})t"},
        {"an underline of = makes the line no item", "- a\n===\n", R"t(h1{"- a"})t"},
        // A rule below a list ends it instead of joining the last item as a lazy line.
        {"a rule of dashes under an item ends the list", "- a\n---\n", R"t(list(8){li(8){"a\n"}}hr@4)t"},
        {"a rule under the last item ends the list", "- a\n- b\n---\n# B\n",
         R"t(list(8){li(0){"a\n"}li(8){"b\n"}}hr@8h1{"B"})t"},
        {"a rule under an ordered item", "1. a\n***\n", R"t(list(9){li(9){"a\n"}}hr@5)t"},
        {"a rule under a nested item ends every level", "- a\n  - b\n---\n",
         R"t(list(8){li(8){"a\n"list(0){li(0){"b\n"}}}}hr@10)t"},
        {"an indented rule after an empty line stays in the item", "- a\n\n  ---\n", R"t(list(2){li(2){p@0{"a"}hr@3}})t"},
        {"a fence inside an item hides item lines", "- a\n  ```\n  - b\n  ```\n",
         R"t(list(0){li(0){"a\n"cs{\n- b\n}"\n"}})t", EXT_FENCED_CODE},
    };
    check(cases, std::size(cases));
}

TEST(BlockParsing, CodeBlocks)
{
    // Empty lines between indented code lines stay, trailing ones go. An unclosed fence still gets
    // a final line feed. Where a line fails to open a fence, its backticks fall to the inline
    // parser: they form a code span if a matching run follows, and plain text otherwise.
    const Case cases[] = {
        {"indented", "    a\n\n    b\n\n\nc\n", R"t(code{a\n\nb\n}p@15{"c"})t"},
        {"four spaces before a definition-like line", "    [a]: /u\n", R"t(code{[a]: /u\n})t"},
        {"backticks closed by tildes", "```\ncode\n~~~\nafter\n", R"t(code{code\n}p@13{"after"})t",
         EXT_FENCED_CODE},
        {"a fence with info inside does not close", "```\n```swift\n```\n", R"t(code{```swift\n})t",
         EXT_FENCED_CODE},
        {"unclosed fence takes the rest", "```js\na\n\nb", R"t(code[js]{a\n\nb\n})t", EXT_FENCED_CODE},
        {"spaces-only lines become empty", "```\n   \nx\n```\n", R"t(code{\nx\n})t", EXT_FENCED_CODE},
        {"brace info is trimmed", "``` { js } \nx\n```\n", R"t(code[js]{x\n})t", EXT_FENCED_CODE},
        {"text after the info makes no fence", "```swift, [.highlight: 2]\nx\n```\n",
         R"t(p@0{""cs{swift, [.highlight: 2]\nx\n}})t", EXT_FENCED_CODE},
        {"whole fence info", "```swift, [.highlight: 2]\nx\n```\n", R"t(code[swift, [.highlight: 2]]{x\n})t",
         EXT_FENCED_CODE | EXT_WHOLE_FENCE_INFO},
        {"whole fence info after a brace", "```{js} more\nx\n```\n", R"t(code[js]{x\n})t",
         EXT_FENCED_CODE | EXT_WHOLE_FENCE_INFO},
        {"two backticks are no fence", "``\nx\n", R"t(p@0{"""``""\nx"})t", EXT_FENCED_CODE},
    };
    check(cases, std::size(cases));
}

TEST(BlockParsing, Tables)
{
    // The number in td() is 4 for a header cell plus the alignment: 1 left, 2 right, 3 centred. A
    // centred header is therefore 7 and a centred body cell 3. Colons count towards the three
    // characters a separator column needs, so :-: is enough and -- is not. The header row fixes
    // the number of columns for every row below it.
    const Case cases[] = {
        {"two columns, the second centred", "| a | b |\n|---|:-:|\n| 1 | 2 |\n",
         R"t(table{tr{td(4){"a"}td(7){"b"}}}{tr{td(0){"1"}td(3){"2"}}})t"},
        {"short rows get empty cells, long rows lose theirs", "a | b\n---|---\n1 |\n1 | 2 | 3\n",
         R"t(table{tr{td(4){"a"}td(4){"b"}}}{tr{td(0){"1"}td(0){}}tr{td(0){"1"}td(0){"2"}}})t"},
        {"alignment", "a|b|c\n:--|--:|---\n", R"t(table{tr{td(5){"a"}td(6){"b"}td(4){"c"}}}{})t"},
        {"fewer than three dashes is no table", "a | b\n--|---\n", R"t(p@0{"a | b\n--|---"})t"},
        {"a line without a pipe ends the table", "a|b\n---|---\nx|y\nplain\n",
         R"t(table{tr{td(4){"a"}td(4){"b"}}}{tr{td(0){"x"}td(0){"y"}}}p@16{"plain"})t"},
    };
    // Each case is copied because the table is const, and the copy gets the extension that all of
    // them need.
    for (Case c : cases) {
        c.extensions = EXT_TABLES;
        check(&c, 1);
    }
}

TEST(BlockParsing, WideHeaderIsNoTable)
{
    std::string header, separator;
    // Builds 129 columns, one more than a table may have, so the lines must come out as a
    // paragraph.
    for (int i = 0; i < 129; ++i) {
        header += "|a";
        separator += "|---";
    }
    TraceOptions options;
    options.extensions = EXT_TABLES;
    EXPECT_EQ(trace(header + "\n" + separator + "\n", options).substr(0, 4), "p@0{");

    // Takes one column, "|a" and "|---", off the front of each line. The remaining 128 are
    // accepted, which pins the limit from both sides. Both lines must shrink together to keep
    // their column counts equal.
    header.erase(0, 2);
    separator.erase(0, 4);
    EXPECT_EQ(trace(header + "\n" + separator + "\n", options).substr(0, 6), "table{");
}

TEST(BlockParsing, HtmlBlocks)
{
    // A closing tag ends the block only if nothing follows it on its line. The empty line after
    // the block belongs to it, so the next paragraph in the second row starts at 16. When no block
    // is found, the same text becomes a paragraph with inline tags.
    const Case cases[] = {
        {"closing tag with text after it closes nothing", "<div>\nx\n</div> y\n", R"t(p@0{""tag(<div>)"\nx\n"tag(</div>)" y"})t"},
        {"a block tag up to its closing tag", "<div>\nx\n</div>\n\nafter\n", R"t(html{<div>\nx\n</div>\n\n}p@16{"after"})t"},
        {"closing tag on the opening line", "<p>x</p>\n", R"t(html{<p>x</p>\n})t"},
        {"lax search finds a closing tag inside a line", "<div>\na </div>\n", R"t(html{<div>\na </div>\n})t"},
        {"ins and del only search strictly", "<ins>\na </ins>\n", R"t(p@0{""tag(<ins>)"\na "tag(</ins>)})t"},
        {"comment", "<!-- note -->\n", R"t(html{<!-- note -->\n})t"},
        {"hr", "<hr>\n<HR/>\n", R"t(html{<hr>\n}html{<HR/>\n})t"},
        {"other tags are no block", "<span>x</span>\n", R"t(p@0{""tag(<span>)"x"tag(</span>)})t"},
    };
    check(cases, std::size(cases));
}

TEST(BlockParsing, HtmlBlockSearchesRememberOnlyWhatHolds)
{
    // The strict search from the first "<ins>" fails: the only closing tag
    // stands inside a later line. The second "<ins>" has it on its own
    // line, where any closing tag counts.
    EXPECT_EQ(trace("<ins>\n\n<ins>x</ins>\n"), R"t(p@0{""tag(<ins>)}html{<ins>x</ins>\n})t");

    // Many blocks that fail the same way before one that holds.
    std::string input;
    // Each of these openings fails its strict search; a result remembered from them must not be
    // applied to the last one, which closes on its own line.
    for (int i = 0; i < 50; ++i)
        input += "<ins>\n\n";
    input += "<ins>x</ins>\n";
    std::string out = trace(input);
    // The expected tail is 20 characters long, with the line feed written as two.
    EXPECT_EQ(out.substr(out.size() - 20), R"t(html{<ins>x</ins>\n})t");
    // The first "html" is also the one at the end, so none of the fifty openings before it became
    // a block.
    EXPECT_EQ(out.find("html"), out.size() - 20);
}

TEST(BlockParsing, HtmlBlocksNeedTheirCallback)
{
    TraceOptions options;
    // Without this callback the engine does not look for blocks of HTML, and the tags are handled
    // inline within a paragraph.
    options.disabled = {"html_block"};
    EXPECT_EQ(trace("<div>\nx\n</div>\n", options), R"t(p@0{""tag(<div>)"\nx\n"tag(</div>)})t");
}

TEST(BlockParsing, EmptySlotsStillConsumeTheirBlocks)
{
    TraceOptions options;
    options.extensions = EXT_FENCED_CODE;
    // The offset of the last paragraph proves that everything before it was consumed: 10 bytes of
    // fence, 4 each for quote, header, rule and item, and 1 for the empty line make 27.
    options.disabled = {"code_block", "quote_block", "header", "horizontal_rule", "list", "list_item"};
    // Each block is consumed; what its content rendered goes nowhere.
    EXPECT_EQ(trace("```\nx\n```\n> q\n# h\n---\n- a\n\np\n", options), R"t(p@27{"p"})t");
}

TEST(BlockParsing, ListsDeeperThanTheLimitKeepTheirTextAsPlainText)
{
    // Three buffers per list level: with a limit of 10, three levels are lists and the deeper
    // lines stay as text of the third level's item, markers and all.
    TraceOptions options;
    // Three levels take 9 buffers and fit; a fourth would need 12. The kept text has lost the
    // indent of the outer levels, so "- 5" still has four of its sixteen spaces.
    options.maxNesting = 10;
    EXPECT_EQ(trace("- 1\n    - 2\n        - 3\n            - 4\n                - 5\n", options),
              R"t(list(0){li(0){"1\n"list(0){li(0){"2\n"list(0){li(0){"3\n- 4\n    - 5\n"}}}}}})t");
    // Four levels need exactly 12 buffers, so reaching the limit is still allowed.
    options.maxNesting = 12;
    EXPECT_EQ(trace("- 1\n  - 2\n    - 3\n      - 4\n", options),
              R"t(list(0){li(0){"1\n"list(0){li(0){"2\n"list(0){li(0){"3\n"list(0){li(0){"4\n"}}}}}}}})t");
}

TEST(BlockParsing, NestingLimitDropsDeepContent)
{
    TraceOptions options;
    // The paragraph after the quotes is parsed as usual at offset 12, so hitting the limit does
    // not stop the rest of the document.
    options.maxNesting = 2;
    // Each quote level borrows a block buffer; parsing inside the third
    // would exceed the limit, so its content vanishes, but the quote itself
    // is still reported, empty.
    EXPECT_EQ(trace("> > > deep\n\nafter\n", options), R"t(quote{quote{quote{}}}p@12{"after"})t");
}

// The caller treats the texts of table cells apart; it asks while a text
// is handed out, so the answer must hold for the header and body cells and
// for nothing before or after the table.
TEST(EngineTables, TellWhetherTheInlineTextIsInACell)
{
    // Passed to the callbacks as their context. The parser pointer is filled in only after the
    // parser is created, because creating it already needs the address of this object; the
    // callbacks read it only during the render.
    struct Seen {
        sd_markdown* md = nullptr;
        std::vector<std::pair<std::string, bool>> texts;
    } seen;
    // Zeroed first, so that every slot not set below is null.
    sd_callbacks cb{};
    // The lambda captures nothing, as it must to become a plain function pointer, so all state
    // comes through the context. The text is copied, so the record does not depend on the engine's
    // buffer after the call.
    cb.plain_text = [](buf*, const buf* t, void* context) {
        auto* s = static_cast<Seen*>(context);
        s->texts.emplace_back(std::string(reinterpret_cast<const char*>(t->data), t->size),
                              sd_markdown_in_table_cell(s->md));
    };
    // These write nothing to the output; what counts is which texts were reported and the answer
    // given at that moment.
    cb.table_cell = [](buf*, const buf*, int, void*) {};
    cb.table_row = [](buf*, const buf*, void*) {};
    cb.table = [](buf*, const buf*, const buf*, void*) {};
    cb.paragraph = [](buf*, const buf*, void*, size_t) {};
    seen.md = sd_markdown_new(EXT_TABLES, 10, &cb, &seen);
    buf* ob = bufnew(64);
    // The last row is one cell short. The cell filled in for it has no text, so it adds no entry
    // to the record.
    const std::string input = "a\n\n| h | i |\n|---|---|\n| x |\n\nb\n";
    sd_markdown_render(ob, reinterpret_cast<const uint8_t*>(input.data()), input.size(), seen.md);
    const std::vector<std::pair<std::string, bool>> expected = {
        {"a", false}, {"h", true}, {"i", true}, {"x", true}, {"b", false}};
    // A failed EXPECT carries on, so the buffer and the parser below are released either way.
    EXPECT_EQ(seen.texts, expected);
    bufrelease(ob);
    sd_markdown_free(seen.md);
}

} // namespace
} // namespace sm::test
