// Block parsing, read as input -> call trace (see TraceRenderer.h).

#include "TraceRenderer.h"

#include <gtest/gtest.h>

namespace sm::test {
namespace {

struct Case {
    const char* name;
    const char* input;
    const char* expected;
    uint32_t extensions = 0;
};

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
    const Case cases[] = {
        {"setext dashes make a level-2 header, not a rule", "Title\n---\n", R"(h2{"Title"})"},
        {"dashes after an empty line are a rule", "Title\n\n---\n", R"(p@0{"Title"}hr@7)"},
        {"setext equals", "Title\n===", R"(h1{"Title"})"},
        {"underline alone gives an empty header", "===\n", "h1{}"},
        {"two dashes alone give an empty header", "--\n", "h2{}"},
        {"lines before the underline stay a paragraph", "a\nb\n---\n", R"(p@0{"a"}h2{"b"})"},
        {"closing hashes and spaces go", "# Title #\n", R"(h1{"Title"})"},
        {"closing hash without space", "# Step#\n", R"(h1{"Step"})"},
        {"hashes only give no call", "####\n", ""},
        {"seventh hash is text", "####### x\n", R"(h6{"# x"})"},
        {"no space needed", "#Title\n", R"(h1{"Title"})"},
        {"a number after the hash is a header", "#1 priority\n", R"(h1{"1 priority"})"},
        {"space headers need the space", "#Title\n", R"(p@0{"#Title"})", EXT_SPACE_HEADERS},
        {"space headers accept the space", "## Title\n", R"(h2{"Title"})", EXT_SPACE_HEADERS},
        {"rules", "* * *\n___\n   - - -\n", "hr@0hr@6hr@10"},
        {"block offsets", "a\n\n***\n\nb\n", R"(p@0{"a"}hr@3p@8{"b"})"},
    };
    check(cases, std::size(cases));
}

TEST(BlockParsing, MixedRuleCharactersAreNoRule)
{
    TraceOptions options;
    options.disabled = {"emphasis", "strong", "strong_emphasis"};
    EXPECT_EQ(trace("*-*\n", options), R"(p@0{"*-*"})");
}

TEST(BlockParsing, ParagraphsStopAtOtherBlocks)
{
    const Case cases[] = {
        {"a list line does not interrupt a paragraph", "text\n- item\n", R"(p@0{"text\n- item"})"},
        {"unless lax spacing is on", "text\n- item\n", R"(p@0{"text"}list(0){li(0){"item\n"}})", EXT_LAX_SPACING},
        {"a quote line does", "text\n> quote\n", R"(p@0{"text"}quote{p@0{"quote"}})"},
        {"a header line does", "text\n# h\n", R"(p@0{"text"}h1{"h"})"},
        {"a command line below text is text", "text\n[.x]\n", R"(p@0{"text\n""[.x]"})", EXT_SLIDE_COMMANDS},
        {"lax spacing: a fence interrupts", "text\n```\ncode\n```\n", R"(p@0{"text"}code{code\n})",
         EXT_LAX_SPACING | EXT_FENCED_CODE},
    };
    check(cases, std::size(cases));
}

TEST(BlockParsing, Quotes)
{
    const Case cases[] = {
        {"lazy continuation joins the quote", "> a\nb\n", R"(quote{p@0{"a\nb"}})"},
        {"spaces after > belong to the prefix, so no code", ">     code\n", R"(quote{p@0{"code"}})"},
        {"an empty line before a non-quote line ends it", "> a\n\nb\n", R"(quote{p@0{"a"}}p@5{"b"})"},
        {"an empty line between quote lines stays inside", "> a\n\n> b\n", R"(quote{p@0{"a"}p@3{"b"}})"},
        {"nested quote", "> > a\n", R"(quote{quote{p@0{"a"}}})"},
    };
    check(cases, std::size(cases));
}

TEST(BlockParsing, Lists)
{
    const Case cases[] = {
        {"an ordered item continues an unordered list", "- a\n1. b\n", R"(list(0){li(0){"a\n"}li(0){"b\n"}})"},
        {"after an empty line it starts a new list", "- a\n\n1. b\n",
         R"(list(8){li(8){"a\n"}}list(1){li(1){"b\n"}})"},
        {"items around an empty line are block items", "- a\n\n- b\n",
         R"(list(2){li(2){p@0{"a"}}li(2){p@0{"b"}}})"},
        {"text after an empty line ends the list", "- a\n\ntext\n", R"(list(8){li(8){"a\n"}}p@5{"text"})"},
        {"two-space nesting", "- a\n  - b\n", R"(list(0){li(0){"a\n"list(0){li(0){"b\n"}}}})"},
        {"four-space nesting", "- a\n    - b\n", R"(list(0){li(0){"a\n"list(0){li(0){"b\n"}}}})"},
        {"tab nesting", "- a\n\t- b\n", R"(list(0){li(0){"a\n"list(0){li(0){"b\n"}}}})"},
        {"three levels", "- a\n    - b\n        - c\n",
         R"(list(0){li(0){"a\n"list(0){li(0){"b\n"list(0){li(0){"c\n"}}}}}})"},
        {"the space after the marker is not text", "-   item\n", R"(list(0){li(0){"  item\n"}})"},
        {"ordered", "1. one\n2. two\n", R"(list(1){li(1){"one\n"}li(1){"two\n"}})"},
        {"continuation lines", "- a\n  more\n", R"(list(0){li(0){"a\nmore\n"}})"},
        {"a setext underline makes the line no item", "- a\n---\n", R"(h2{"- a"})"},
        {"a fence inside an item hides item lines", "- a\n  ```\n  - b\n  ```\n",
         R"(list(0){li(0){"a\n"cs{\n- b\n}"\n"}})", EXT_FENCED_CODE},
    };
    check(cases, std::size(cases));
}

TEST(BlockParsing, CodeBlocks)
{
    const Case cases[] = {
        {"indented", "    a\n\n    b\n\n\nc\n", R"(code{a\n\nb\n}p@15{"c"})"},
        {"four spaces before a definition-like line", "    [a]: /u\n", R"(code{[a]: /u\n})"},
        {"backticks closed by tildes", "```\ncode\n~~~\nafter\n", R"(code{code\n}p@13{"after"})",
         EXT_FENCED_CODE},
        {"a fence with info inside does not close", "```\n```swift\n```\n", R"(code{```swift\n})",
         EXT_FENCED_CODE},
        {"unclosed fence takes the rest", "```js\na\n\nb", R"(code[js]{a\n\nb\n})", EXT_FENCED_CODE},
        {"spaces-only lines become empty", "```\n   \nx\n```\n", R"(code{\nx\n})", EXT_FENCED_CODE},
        {"brace info is trimmed", "``` { js } \nx\n```\n", R"(code[js]{x\n})", EXT_FENCED_CODE},
        {"text after the info makes no fence", "```swift, [.highlight: 2]\nx\n```\n",
         R"(p@0{""cs{swift, [.highlight: 2]\nx\n}})", EXT_FENCED_CODE},
        {"whole fence info", "```swift, [.highlight: 2]\nx\n```\n", R"(code[swift, [.highlight: 2]]{x\n})",
         EXT_FENCED_CODE | EXT_WHOLE_FENCE_INFO},
        {"whole fence info after a brace", "```{js} more\nx\n```\n", R"(code[js]{x\n})",
         EXT_FENCED_CODE | EXT_WHOLE_FENCE_INFO},
        {"two backticks are no fence", "``\nx\n", R"(p@0{"""`""`\nx"})", EXT_FENCED_CODE},
    };
    check(cases, std::size(cases));
}

TEST(BlockParsing, Tables)
{
    const Case cases[] = {
        {"two columns, the second centred", "| a | b |\n|---|:-:|\n| 1 | 2 |\n",
         R"(table{tr{td(4){"a"}td(7){"b"}}}{tr{td(0){"1"}td(3){"2"}}})"},
        {"short rows get empty cells, long rows lose theirs", "a | b\n---|---\n1 |\n1 | 2 | 3\n",
         R"(table{tr{td(4){"a"}td(4){"b"}}}{tr{td(0){"1"}td(0){}}tr{td(0){"1"}td(0){"2"}}})"},
        {"alignment", "a|b|c\n:--|--:|---\n", R"(table{tr{td(5){"a"}td(6){"b"}td(4){"c"}}}{})"},
        {"fewer than three dashes is no table", "a | b\n--|---\n", R"(p@0{"a | b\n--|---"})"},
        {"a line without a pipe ends the table", "a|b\n---|---\nx|y\nplain\n",
         R"(table{tr{td(4){"a"}td(4){"b"}}}{tr{td(0){"x"}td(0){"y"}}}p@16{"plain"})"},
    };
    for (Case c : cases) {
        c.extensions = EXT_TABLES;
        check(&c, 1);
    }
}

TEST(BlockParsing, WideHeaderIsNoTable)
{
    std::string header, separator;
    for (int i = 0; i < 129; ++i) {
        header += "|a";
        separator += "|---";
    }
    TraceOptions options;
    options.extensions = EXT_TABLES;
    EXPECT_EQ(trace(header + "\n" + separator + "\n", options).substr(0, 4), "p@0{");

    header.erase(0, 2);
    separator.erase(0, 4);
    EXPECT_EQ(trace(header + "\n" + separator + "\n", options).substr(0, 6), "table{");
}

TEST(BlockParsing, HtmlBlocks)
{
    const Case cases[] = {
        {"closing tag with text after it closes nothing", "<div>\nx\n</div> y\n", R"(p@0{"""<div>\nx\n""</div> y"})"},
        {"a block tag up to its closing tag", "<div>\nx\n</div>\n\nafter\n", R"(html{<div>\nx\n</div>\n\n}p@16{"after"})"},
        {"closing tag on the opening line", "<p>x</p>\n", R"(html{<p>x</p>\n})"},
        {"lax search finds a closing tag inside a line", "<div>\na </div>\n", R"(html{<div>\na </div>\n})"},
        {"ins and del only search strictly", "<ins>\na </ins>\n", R"(p@0{"""<ins>\na ""</ins>"})"},
        {"comment", "<!-- note -->\n", R"(html{<!-- note -->\n})"},
        {"hr", "<hr>\n<HR/>\n", R"(html{<hr>\n}html{<HR/>\n})"},
        {"other tags are no block", "<span>x</span>\n", R"(p@0{"""<span>x""</span>"})"},
    };
    check(cases, std::size(cases));
}

TEST(BlockParsing, HtmlBlocksNeedTheirCallback)
{
    TraceOptions options;
    options.disabled = {"html_block"};
    EXPECT_EQ(trace("<div>\nx\n</div>\n", options), R"(p@0{"""<div>\nx\n""</div>"})");
}

TEST(BlockParsing, EmptySlotsStillConsumeTheirBlocks)
{
    TraceOptions options;
    options.extensions = EXT_FENCED_CODE;
    options.disabled = {"code_block", "quote_block", "header", "horizontal_rule", "list", "list_item"};
    // Each block is consumed; what its content rendered goes nowhere.
    EXPECT_EQ(trace("```\nx\n```\n> q\n# h\n---\n- a\n\np\n", options), R"(p@27{"p"})");
}

TEST(BlockParsing, NestingLimitDropsDeepContent)
{
    TraceOptions options;
    options.maxNesting = 2;
    // Each quote level borrows a block buffer; parsing inside the third
    // would exceed the limit, so its content vanishes, but the quote itself
    // is still reported, empty.
    EXPECT_EQ(trace("> > > deep\n\nafter\n", options), R"(quote{quote{quote{}}}p@12{"after"})");
}

} // namespace
} // namespace sm::test
